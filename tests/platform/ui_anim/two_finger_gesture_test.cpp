/*
 * Drives pinch, rotation and swipe recognizers by feeding touches to a window and records what
 * their handlers see. Finger 0 and finger 1 go down first to set the reference spread or angle,
 * later moves are measured against it, and lifting or cancelling one of them closes the gesture.
 * Tests that read velocity or have a time limit advance the clock before each move, so the order
 * of wait and move matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "platform/ui/gestures/pinch_gesture_recognizer.h"
#include "platform/ui/gestures/rotation_gesture_recognizer.h"
#include "platform/ui/gestures/swipe_gesture_recognizer.h"
#include "tests/platform/ui_anim/gesture_test_support.h"

namespace {

using animtest::States;
using State = ui::GestureRecognizer::State;

class TwoFingerGestureTest : public animtest::GestureTest {
 protected:
  // Both fingers move in one delivery, as they do on a screen.
  void moveBoth(QPointF a, QPointF b) {
    // One call carries both touches, so the handler runs once per step. Two separate moves would
    // expose a halfway spread, such as 125 between 100 and 150, and upset the counted states.
    window->handleTouches({{0, ui::TouchPhase::Moved, a}, {1, ui::TouchPhase::Moved, b}});
  }
};

TEST_F(TwoFingerGestureTest, PinchScaleIsTheSpreadRatioAndCanBeReset) {
  States states;
  std::vector<double> scales;
  auto pinch = std::make_shared<ui::PinchGestureRecognizer>([&](ui::GestureRecognizer& r) {
    states.push_back(r.state());
    scales.push_back(static_cast<ui::PinchGestureRecognizer&>(r).scale());
  });
  view->addGestureRecognizer(pinch);
  down({150, 300}, 0);
  down({250, 300}, 1);  // 100 apart
  // The spread grows from 100 to 108, too little to begin a pinch.
  moveBoth({146, 300}, {254, 300});
  EXPECT_TRUE(states.empty()) << "within the hysteresis";
  // The spread is now 150 and the first reported scale is 1.5, so the ratio is taken from the
  // original 100 and not from the point where the hysteresis was passed.
  moveBoth({125, 300}, {275, 300});
  moveBoth({100, 300}, {300, 300});
  EXPECT_EQ(pinch->locationOfTouch(1, nullptr), QPointF(300, 300));
  EXPECT_EQ(pinch->locationInView(nullptr), QPointF(200, 300));
  up({100, 300}, 0);
  EXPECT_EQ(states, (States{State::Began, State::Changed, State::Ended}));
  // Stops the test here if a callback is missing, because the lines below index into the vector.
  ASSERT_EQ(scales.size(), 3u);
  EXPECT_DOUBLE_EQ(scales[0], 1.5);
  EXPECT_DOUBLE_EQ(scales[1], 2.0);
  up({300, 300}, 1);
  EXPECT_EQ(pinch->scale(), 1) << "back to 1 for the next gesture";
}

TEST_F(TwoFingerGestureTest, PinchHandlersResettingTheScaleSeeEachStepsChange) {
  std::vector<double> steps;
  std::vector<double> velocities;
  auto pinch = std::make_shared<ui::PinchGestureRecognizer>([&](ui::GestureRecognizer& r) {
    auto& p = static_cast<ui::PinchGestureRecognizer&>(r);
    steps.push_back(p.scale());
    velocities.push_back(p.velocity());
    // Makes the current spread the new reference, so the next scale is the ratio to the previous
    // step. Scale and velocity are read first because both are relative to the reference in force
    // before the reset.
    p.setScale(1);
  });
  view->addGestureRecognizer(pinch);
  down({100, 300}, 0);
  down({300, 300}, 1);  // 200 apart
  // The reported scales are 300/200, 400/300, 350/400, 300/350 and 250/300.
  for (double spread : {300.0, 400.0, 350.0, 300.0, 250.0}) {
    wait(0.04);
    moveBoth({200 - spread / 2, 300}, {200 + spread / 2, 300});
  }
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_DOUBLE_EQ(steps[0], 1.5);
  EXPECT_NEAR(steps[1], 400.0 / 300, 1e-12);
  EXPECT_NEAR(steps[4], 250.0 / 300, 1e-12);
  EXPECT_GT(velocities[1], 0) << "opening";
  // 400 → 250 in 0.12 s, relative to the spread at the last reset.
  EXPECT_NEAR(velocities[4], (250.0 - 400) / 300 / 0.12, 1e-6) << "closing";
}

TEST_F(TwoFingerGestureTest, PinchNeedsTwoFingersAndIgnoresAThird) {
  States states;
  auto pinch = attach<ui::PinchGestureRecognizer>(*view, states);
  down({100, 300});
  move({50, 300});
  up({50, 300});
  EXPECT_TRUE(states.empty());

  down({100, 300}, 0);
  down({200, 300}, 1);
  down({150, 100}, 2);
  EXPECT_EQ(pinch->numberOfTouches(), 2);
  // The first two fingers go from 100 to 200 apart. The third moves in the same delivery, so
  // counting it would disturb the scale of exactly 2.
  window->handleTouches({{0, ui::TouchPhase::Moved, {50, 300}},
                         {1, ui::TouchPhase::Moved, {250, 300}},
                         {2, ui::TouchPhase::Moved, {150, 0}}});
  EXPECT_EQ(states, States{State::Began});
  EXPECT_DOUBLE_EQ(pinch->scale(), 2);
  // Cancelling one tracked finger cancels the whole pinch, although the other two fingers are
  // still down.
  cancel({50, 300}, 0);
  EXPECT_EQ(states, (States{State::Began, State::Cancelled}));
}

TEST_F(TwoFingerGestureTest, RotationFollowsTheTurnOfTheLineBetweenTheFingers) {
  std::vector<double> rotations;
  auto rotate = std::make_shared<ui::RotationGestureRecognizer>([&](ui::GestureRecognizer& r) {
    rotations.push_back(static_cast<ui::RotationGestureRecognizer&>(r).rotation());
  });
  view->addGestureRecognizer(rotate);
  const QPointF c(200, 300);
  down(c + QPointF(-100, 0), 0);
  down(c + QPointF(100, 0), 1);
  // Turn clockwise on screen in 30° steps through half a turn.
  for (int degrees = 30; degrees <= 180; degrees += 30) {
    const double a = degrees * std::numbers::pi / 180;
    const QPointF arm(100 * std::cos(a), 100 * std::sin(a));
    // Finger 0 sits at the negative end of the arm and finger 1 at the positive end, matching
    // where they went down. As y grows downwards, a rising angle turns clockwise on screen.
    moveBoth(c - arm, c + arm);
  }
  // After half a turn the fingers have swapped sides, so finger 0 lifts on the right.
  up(c + QPointF(100, 0), 0);
  up(c - QPointF(100, 0), 1);
  // Six moves and the end of the gesture make seven callbacks.
  ASSERT_EQ(rotations.size(), 7u);
  EXPECT_NEAR(rotations[0], std::numbers::pi / 6, 1e-9);
  // A plain angle between two points flips sign at half a turn, so the recognizer must add up the
  // steps to report +π here.
  EXPECT_NEAR(rotations[5], std::numbers::pi, 1e-9) << "counted through the half turn";
  EXPECT_NEAR(rotate->rotation(), 0, 1e-12) << "reset after the gesture";
}

TEST_F(TwoFingerGestureTest, RotationVelocityIsTheRecentTurnPerSecond) {
  std::vector<double> velocities;
  auto rotate = std::make_shared<ui::RotationGestureRecognizer>([&](ui::GestureRecognizer& r) {
    velocities.push_back(static_cast<ui::RotationGestureRecognizer&>(r).velocity());
  });
  view->addGestureRecognizer(rotate);
  const QPointF c(200, 300);
  down(c + QPointF(-100, 0), 0);
  down(c + QPointF(100, 0), 1);
  // A slow start, then 0.1 rad every 0.04 s.
  const double turns[] = {0.06, 0.16, 0.26, 0.36, 0.46};
  for (double a : turns) {
    wait(0.04);
    const QPointF arm(100 * std::cos(a), 100 * std::sin(a));
    moveBoth(c - arm, c + arm);
  }
  ASSERT_EQ(velocities.size(), 5u);
  EXPECT_NEAR(velocities[0], 0.06 / 0.04, 1e-6);
  // Measured over the last tenth of a second only.
  EXPECT_NEAR(velocities[4], 0.1 / 0.04, 1e-6);
}

// Both recognisers follow the first two fingers only and end when one of them lifts.
TEST_F(TwoFingerGestureTest, TwoFingerRecognizersIgnoreAThirdFingerAndEndWhenOneLifts) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<ui::GestureRecognizer>(States&)> attach;
    QPointF first, second;  // where fingers 0 and 1 move to from (100, 300) and (300, 300)
  };
  const Case cases[] = {
      {"pinch",
       [this](States& states) { return attach<ui::PinchGestureRecognizer>(*view, states); },
       {50, 300},
       {350, 300}},
      {"rotation",
       [this](States& states) { return attach<ui::RotationGestureRecognizer>(*view, states); },
       {100, 350},
       {300, 250}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    States states;
    auto recognizer = c.attach(states);
    down({100, 300}, 0);
    down({300, 300}, 1);
    down({200, 100}, 2);
    EXPECT_EQ(recognizer->numberOfTouches(), 2);
    window->handleTouches({{0, ui::TouchPhase::Moved, c.first},
                           {1, ui::TouchPhase::Moved, c.second},
                           {2, ui::TouchPhase::Moved, {10, 10}}});
    // Both cases keep the midpoint at (200, 300). Averaging in the third finger at (10, 10) would
    // pull it to about (137, 203).
    EXPECT_EQ(recognizer->locationInView(nullptr), (c.first + c.second) / 2);
    up({10, 10}, 2);
    EXPECT_EQ(states, States{State::Began});
    up(c.first, 0);
    EXPECT_EQ(states, (States{State::Began, State::Ended}));
    up(c.second, 1);
    // Detaches this recognizer so that the touches of the next case reach only the one under test.
    view->removeGestureRecognizer(recognizer.get());
  }
}

TEST_F(TwoFingerGestureTest, SwipeInAnAllowedDirection) {
  using Direction = ui::SwipeGestureRecognizer::Direction;
  struct Case {
    const char* name;
    unsigned directions;
    QPointF to;
    double seconds;
    bool recognised;
  };
  // The rows bracket the limits: 60 points across in 0.2 s is enough, 40 points is too short and
  // 0.6 s too slow. The diagonal moves 70 points both ways and is refused even though both
  // directions are allowed.
  const Case cases[] = {
      {"right", Direction::Right, {260, 310}, 0.2, true},
      {"left, not allowed", Direction::Right, {140, 300}, 0.2, false},
      {"left or up, allowed", Direction::Left | Direction::Up, {200, 230}, 0.2, true},
      {"too slow", Direction::Right, {260, 300}, 0.6, false},
      {"too short", Direction::Right, {240, 300}, 0.2, false},
      {"diagonal", Direction::Right | Direction::Down, {270, 370}, 0.2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    States states;
    auto swipe = attach<ui::SwipeGestureRecognizer>(*view, states);
    swipe->setDirection(c.directions);
    down({200, 300});
    // Splits the path into four equal steps, waiting before each, so the last move lands exactly
    // when the given time has passed. The first row moves 15 points right every 0.05 s.
    for (int i = 1; i <= 4; ++i) {
      wait(c.seconds / 4);
      move(QPointF(200, 300) + (c.to - QPointF(200, 300)) * (i / 4.0));
    }
    up(c.to);
    // A swipe reports a single Ended state, with no Began or Changed before it, and nothing when
    // it is not recognised.
    EXPECT_EQ(states, c.recognised ? States{State::Ended} : States{});
    view->removeGestureRecognizer(swipe.get());
  }
}

}  // namespace
