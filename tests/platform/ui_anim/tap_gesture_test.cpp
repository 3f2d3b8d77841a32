/*
 * Checks tap and long-press recognizers, alone and in competition on one view, against scripted
 * finger samples. Time passes only through the fixture's wait() and tap(), so the limits on the
 * gap between taps and on the length of a press run out exactly where a script says. Where nothing
 * should be recognised, the clock usually runs on before the check, so that a late recognition
 * would show as well.
 */
#include <gtest/gtest.h>

#include "platform/ui/gestures/long_press_gesture_recognizer.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "tests/platform/ui_anim/gesture_test_support.h"

namespace {

using animtest::States;
using State = ui::GestureRecognizer::State;

class TapGestureTest : public animtest::GestureTest {};

TEST_F(TapGestureTest, ATapRecognisesWhenTheFingerLifts) {
  States states;
  auto tap = attach<ui::TapGestureRecognizer>(*view, states);
  down({100, 100});
  EXPECT_TRUE(states.empty());
  // About 11 points of drift is still a tap, and the location reported afterwards is that of the
  // lift, not of the first touch.
  move({110, 105});
  up({110, 105});
  EXPECT_EQ(states, States{State::Ended});
  EXPECT_EQ(tap->locationInView(view.get()), QPointF(110, 105));
  // Ended is seen only inside the action; by the time the lift has been handled, the state has
  // been reset.
  EXPECT_EQ(tap->state(), State::Possible) << "ready for the next gesture";
  tap->requireGestureRecognizerToFail(nullptr);  // ignored
  // The local variable tap hides the fixture's method of the same name, so this-> is needed to
  // reach it.
  this->tap({50, 50});
  EXPECT_EQ(states.size(), 2u);
}

TEST_F(TapGestureTest, TapsThatDoNotFitFail) {
  struct Case {
    const char* name;
    int taps;
    int fingers;
    std::function<void(TapGestureTest&)> gesture;
  };
  const Case cases[] = {
      {"moved too far", 1, 1,
       [](TapGestureTest& t) {
         t.down({100, 100});
         t.move({100, 146});
         t.up({100, 146});
       }},
      {"two fingers for a one-finger tap", 1, 1,
       [](TapGestureTest& t) {
         t.down({100, 100}, 0);
         t.down({150, 100}, 1);
         t.up({100, 100}, 0);
         t.up({150, 100}, 1);
       }},
      {"one finger for a two-finger tap", 1, 2,
       [](TapGestureTest& t) {
         t.tap({100, 100});
       }},
      {"cancelled", 1, 1,
       [](TapGestureTest& t) {
         t.down({100, 100});
         t.cancel({100, 100});
       }},
      {"second tap too late", 2, 1,
       [](TapGestureTest& t) {
         t.tap({100, 100});
         t.wait(0.4);
         t.tap({100, 100});
       }},
      {"second tap too far away", 2, 1,
       [](TapGestureTest& t) {
         t.tap({100, 100});
         t.wait(0.1);
         t.tap({200, 100});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    States states;
    auto tap = attach<ui::TapGestureRecognizer>(*view, states);
    tap->setNumberOfTapsRequired(c.taps);
    tap->setNumberOfTouchesRequired(c.fingers);
    c.gesture(*this);
    // Lets a recognizer that is still waiting for another tap run out of time before the check.
    wait(1);
    EXPECT_TRUE(states.empty());
    // The recognizer's action refers to this round's states, so it has to be removed before they
    // go out of scope.
    view->removeGestureRecognizer(tap.get());
  }
}

TEST_F(TapGestureTest, TwoFingerDoubleTap) {
  States states;
  auto tap = attach<ui::TapGestureRecognizer>(*view, states);
  tap->setNumberOfTapsRequired(2);
  tap->setNumberOfTouchesRequired(2);
  for (int i = 0; i < 2; ++i) {
    down({100, 100}, 0);
    down({140, 100}, 1);
    wait(0.05);
    // Both fingers lift in one batch, which up() cannot do as it sends a single finger. The
    // location is the centroid of the two, (120, 100).
    window->handleTouches(
        {{0, ui::TouchPhase::Ended, {100, 100}}, {1, ui::TouchPhase::Ended, {140, 100}}});
    wait(0.1);
  }
  EXPECT_EQ(states, States{State::Ended});
  EXPECT_EQ(tap->locationInView(nullptr), QPointF(120, 100));
}

// Puts a single-tap and a double-tap recognizer on the same view without linking them. Whether the
// single tap waits for the other is left to each test.
class SingleAndDoubleTapTest : public TapGestureTest {
 protected:
  void SetUp() override {
    TapGestureTest::SetUp();
    single = attach<ui::TapGestureRecognizer>(*view, singles);
    twice = attach<ui::TapGestureRecognizer>(*view, doubles);
    twice->setNumberOfTapsRequired(2);
  }
  States singles, doubles;
  std::shared_ptr<ui::TapGestureRecognizer> single, twice;
};

TEST_F(SingleAndDoubleTapTest, ASingleTapThatWaitsForTheDoubleTapToFail) {
  single->requireGestureRecognizerToFail(twice);
  tap({100, 100});
  wait(0.3);
  EXPECT_TRUE(singles.empty()) << "the double tap may still come";
  // 0.4 s after the lift the double tap has given up, which releases the single tap. It fires late
  // but still reports where the finger was.
  wait(0.1);
  EXPECT_EQ(singles, States{State::Ended});
  EXPECT_EQ(single->locationInView(view.get()), QPointF(100, 100));
  EXPECT_TRUE(doubles.empty());

  singles.clear();
  tap({100, 100});
  wait(0.1);
  // Near enough to the first tap, in time and in distance, to count as its second half.
  tap({102, 101});
  wait(1);
  EXPECT_EQ(doubles, States{State::Ended});
  EXPECT_TRUE(singles.empty()) << "a double tap makes the waiting single tap fail";
}

TEST_F(SingleAndDoubleTapTest, WithoutWaitingBothRecogniseOnADoubleTap) {
  tap({100, 100});
  EXPECT_EQ(singles, States{State::Ended}) << "at once, on the first lift";
  wait(0.1);
  tap({100, 100});
  wait(1);
  EXPECT_EQ(doubles, States{State::Ended});
  EXPECT_EQ(singles, States{State::Ended}) << "the second tap belongs to the double tap";
}

TEST_F(TapGestureTest, LongPressBeginsAfterTheMinimumDurationOnTheClock) {
  States states;
  auto press = attach<ui::LongPressGestureRecognizer>(*view, states);
  down({100, 100});
  wait(0.45);
  EXPECT_TRUE(states.empty());
  // Brings the press to 0.55 s. The default minimum therefore lies between the 0.45 s checked
  // above and this, and the press begins while the finger is still down.
  wait(0.1);
  EXPECT_EQ(states, States{State::Began});
  move({140, 100});  // movement after it began is part of the gesture
  wait(2);
  up({140, 100});
  EXPECT_EQ(states, (States{State::Began, State::Changed, State::Ended}));
  EXPECT_EQ(press->locationInView(nullptr), QPointF(140, 100));

  struct Case {
    const char* name;
    std::function<void(TapGestureTest&)> gesture;
  };
  const Case failing[] = {
      {"lifted early",
       [](TapGestureTest& t) {
         t.down({100, 100});
         t.wait(0.3);
         t.up({100, 100});
       }},
      {"moved beyond the allowable movement",
       [](TapGestureTest& t) {
         t.down({100, 100});
         t.wait(0.2);
         // 11 points is just too far, whereas the 9 points used at the end of this test are still
         // allowed. The limit applies only before the press begins, as the 40-point move above
         // shows.
         t.move({100, 111});
         t.wait(0.5);
         t.up({100, 111});
       }},
      {"a second finger",
       [](TapGestureTest& t) {
         t.down({100, 100}, 0);
         t.down({200, 100}, 1);
         t.wait(1);
         t.up({100, 100}, 0);
         t.up({200, 100}, 1);
       }},
  };
  for (const Case& c : failing) {
    SCOPED_TRACE(c.name);
    // One recognizer serves all these cases, so what it recorded earlier is dropped, and each case
    // also shows that it recovered from the failure before.
    states.clear();
    c.gesture(*this);
    wait(1);
    EXPECT_TRUE(states.empty());
  }
  // Within the allowable movement it still begins; a longer minimum is honoured.
  states.clear();
  press->setMinimumPressDuration(1.0);
  down({100, 100});
  move({100, 109});
  wait(0.95);
  EXPECT_TRUE(states.empty());
  // Makes 1.05 s in all, past the new minimum. At 0.95 s the default would have begun long before.
  wait(0.1);
  up({100, 109});
  EXPECT_EQ(states, (States{State::Began, State::Ended}));
}

TEST_F(TapGestureTest, ALongPressMakesATapOnTheSameViewFail) {
  States taps, presses;
  attach<ui::TapGestureRecognizer>(*view, taps);
  attach<ui::LongPressGestureRecognizer>(*view, presses);
  down({100, 100});
  // Long enough for the press to begin. The finger never moves and no failure requirement links
  // the two, so the begun press alone keeps the tap from being recognised on the lift.
  wait(0.6);
  up({100, 100});
  EXPECT_EQ(presses, (States{State::Began, State::Ended}));
  EXPECT_TRUE(taps.empty());
}

}  // namespace
