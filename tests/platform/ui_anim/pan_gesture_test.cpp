/*
 * Drives pan recognizers, and the variant that starts at a screen edge, with raw finger samples
 * and checks the states, translations and velocities they report. The samples enter through the
 * window, and the recognizers' actions write what they see into variables of the test. Recognizers
 * are set up before the finger goes down, and the outcome is compared once it has lifted. Small
 * helper classes play the view or delegate that may veto a pan, allow two at once or receive the
 * touches.
 */
#include <gtest/gtest.h>

#include "platform/ui/gestures/pan_gesture_recognizer.h"
#include "platform/ui/gestures/screen_edge_pan_gesture_recognizer.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "tests/platform/ui_anim/gesture_test_support.h"

namespace {

using animtest::States;
using State = ui::GestureRecognizer::State;

class PanGestureTest : public animtest::GestureTest {};

TEST_F(PanGestureTest, BeginsBeyondTheHysteresisAndReportsTheWholeTranslation) {
  std::vector<QPointF> translations;
  States states;
  auto pan = std::make_shared<ui::PanGestureRecognizer>();
  pan->addTarget([&](ui::GestureRecognizer& r) {
    states.push_back(r.state());
    // The action is given the base class. The cast holds because this lambda is added to a pan
    // recognizer only.
    translations.push_back(static_cast<ui::PanGestureRecognizer&>(r).translationInView(view.get()));
  });
  view->addGestureRecognizer(pan);
  down({100, 100});
  // Six points on each axis is about 8.5 points along the diagonal, still too little to begin.
  move({106, 106});
  EXPECT_TRUE(states.empty()) << "within the hysteresis";
  // The first report is the full 20 points from the touch down, so the distance used up by the
  // hysteresis is not lost.
  move({120, 100});
  move({150, 90});
  up({150, 90});
  EXPECT_EQ(states, (States{State::Began, State::Changed, State::Ended}));
  EXPECT_EQ(translations, (std::vector<QPointF>{{20, 0}, {50, -10}, {50, -10}}));
}

TEST_F(PanGestureTest, SetTranslationMakesEachStepIncremental) {
  std::vector<QPointF> steps;
  auto pan = std::make_shared<ui::PanGestureRecognizer>([&](ui::GestureRecognizer& r) {
    auto& p = static_cast<ui::PanGestureRecognizer&>(r);
    steps.push_back(p.translationInView(view.get()));
    // Setting zero inside the action makes the next translation count from the current finger
    // position. The moves to 115, 125 and 130 thus give 15, 10 and 5, and the lift, which adds no
    // movement, gives 0.
    p.setTranslation({0, 0}, view.get());
  });
  view->addGestureRecognizer(pan);
  down({100, 100});
  for (double x : {115.0, 125.0, 130.0})
    move({x, 100});
  up({130, 100});
  EXPECT_EQ(steps, (std::vector<QPointF>{{15, 0}, {10, 0}, {5, 0}, {0, 0}}));
}

TEST_F(PanGestureTest, TranslationAndVelocityFollowTheViewsTransform) {
  auto inner = ui::View::create(QRectF(0, 0, 100, 100));
  // At twice the size, one point of the view covers two of the window. The finger's 100 points of
  // travel are therefore 50 in the view, and 500 points a second become 250.
  inner->setTransform(ui::AffineTransform::makeScale(2, 2));
  view->addSubview(inner);
  QPointF translation, velocity, windowVelocity;
  auto pan = std::make_shared<ui::PanGestureRecognizer>([&](ui::GestureRecognizer& r) {
    auto& p = static_cast<ui::PanGestureRecognizer&>(r);
    translation = p.translationInView(inner.get());
    velocity = p.velocityInView(inner.get());
    // Passing no view asks for window coordinates, which the scaling does not touch.
    windowVelocity = p.velocityInView(nullptr);
  });
  inner->addGestureRecognizer(pan);
  down({60, 60});
  for (int i = 1; i <= 10; ++i) {
    wait(0.02);
    move({60.0 + 10 * i, 60});  // 500 points a second
  }
  up({160, 60});
  EXPECT_EQ(translation, QPointF(50, 0)) << "in the view's own, doubled, coordinates";
  EXPECT_NEAR(windowVelocity.x(), 500, 1e-6);
  EXPECT_NEAR(velocity.x(), 250, 1e-6);
  EXPECT_NEAR(velocity.y(), 0, 1e-6);
}

TEST_F(PanGestureTest, VelocityFadesWhenTheFingerRestsBeforeLifting) {
  // Starts at a value the test does not expect, so the zero below must have been written by the
  // action.
  QPointF velocity{-1, -1};
  auto pan = std::make_shared<ui::PanGestureRecognizer>([&](ui::GestureRecognizer& r) {
    velocity = static_cast<ui::PanGestureRecognizer&>(r).velocityInView(nullptr);
  });
  view->addGestureRecognizer(pan);
  down({100, 100});
  wait(0.05);
  move({150, 100});
  // The finger had covered 50 points in 0.05 s, but after this rest that movement no longer
  // counts, and the action for the lift reads zero.
  wait(0.3);
  up({150, 100});
  EXPECT_EQ(velocity, QPointF(0, 0));
}

TEST_F(PanGestureTest, FingersJoiningOrLeavingDoNotMakeTheTranslationJump) {
  std::vector<QPointF> translations;
  auto pan = std::make_shared<ui::PanGestureRecognizer>([&](ui::GestureRecognizer& r) {
    translations.push_back(static_cast<ui::PanGestureRecognizer&>(r).translationInView(nullptr));
  });
  view->addGestureRecognizer(pan);
  down({100, 100}, 0);
  move({120, 100}, 0);
  down({200, 200}, 1);  // the centroid jumps to (160, 150)
  // The centroid goes from (160, 150) to (165, 150), so 5 is added to the earlier 20 and the jump
  // caused by the second finger is left out.
  move({130, 100}, 0);  // the centroid moves 5
  up({200, 200}, 1);
  // With one finger left the centroid is that finger again, so its 10 points count in full: 25
  // becomes 35. Neither the joining nor the leaving finger fires an action, hence four entries for
  // six samples after the first touch.
  move({140, 100}, 0);
  up({140, 100}, 0);
  EXPECT_EQ(translations, (std::vector<QPointF>{{20, 0}, {25, 0}, {35, 0}, {35, 0}}));
}

TEST_F(PanGestureTest, MinimumAndMaximumNumberOfTouches) {
  States states;
  auto pan = attach<ui::PanGestureRecognizer>(*view, states);
  pan->setMinimumNumberOfTouches(2);
  down({100, 100});
  move({150, 100});
  up({150, 100});
  EXPECT_TRUE(states.empty()) << "one finger is too few";

  pan->setMinimumNumberOfTouches(1);
  pan->setMaximumNumberOfTouches(1);
  down({100, 100}, 0);
  down({100, 200}, 1);
  move({150, 100}, 0);
  EXPECT_TRUE(states.empty()) << "two fingers are too many";
  up({100, 200}, 1);
  // The count is back within the limit while the first finger is still down, so the pan can begin
  // without a new touch. As this is the only move left, Ended follows Began with no Changed
  // between.
  move({160, 100}, 0);
  up({160, 100}, 0);
  EXPECT_EQ(states, (States{State::Began, State::Ended}));
}

TEST_F(PanGestureTest, CancelledTouchesCancelABegunPan) {
  States states;
  attach<ui::PanGestureRecognizer>(*view, states);
  down({100, 100});
  move({150, 100});
  cancel({150, 100});
  EXPECT_EQ(states, (States{State::Began, State::Cancelled}));
}

// A view that refuses pans, like a chart with nothing to scroll.
class RefusingView : public ui::View {
 public:
  using View::View;
  // The cast matches the pan class and anything derived from it; every other kind of recognizer
  // may begin.
  bool gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) override {
    return !dynamic_cast<ui::PanGestureRecognizer*>(&recognizer);
  }
};

// Answers from two plain fields, so a test can change its mind between gestures without setting a
// new delegate. By default a recognizer may begin but may not run together with another.
class Delegate : public ui::GestureRecognizerDelegate {
 public:
  bool begin = true;
  bool together = false;
  bool gestureRecognizerShouldBegin(ui::GestureRecognizer&) override { return begin; }
  bool gestureRecognizerShouldRecognizeSimultaneously(ui::GestureRecognizer&,
                                                      ui::GestureRecognizer&) override {
    return together;
  }
};

TEST_F(PanGestureTest, ShouldBeginIsAskedOfTheViewAndTheDelegate) {
  auto refusing = ui::View::create<RefusingView>(QRectF(0, 0, 375, 667));
  view->addSubview(refusing);
  States pans, taps;
  attach<ui::PanGestureRecognizer>(*refusing, pans);
  attach<ui::TapGestureRecognizer>(*refusing, taps);
  down({100, 100});
  move({200, 100});
  up({200, 100});
  EXPECT_TRUE(pans.empty());
  // The refusing view covers the whole of the one below, so it has to go before the next touches
  // can land there.
  refusing->removeFromSuperview();

  auto delegate = std::make_shared<Delegate>();
  delegate->begin = false;
  auto pan = attach<ui::PanGestureRecognizer>(*view, pans);
  pan->setDelegate(delegate);
  down({100, 100});
  move({200, 100});
  up({200, 100});
  EXPECT_TRUE(pans.empty());
  // The answer is asked for anew with each gesture, so the change applies from the next touch on.
  delegate->begin = true;
  down({100, 100});
  move({200, 100});
  up({200, 100});
  EXPECT_EQ(pans, (States{State::Began, State::Ended}));
}

TEST_F(PanGestureTest, APanInsideAScrollingContainerRunsWithItOnlyWhenAllowed) {
  // The container stands for a scroll view with its own pan; the chart inside has another.
  auto container = ui::View::create(QRectF(0, 0, 375, 667));
  // The chart spans y from 100 to 300, so a touch at (100, 150) lands in it and also concerns the
  // recognizer of the container around it.
  auto chart = ui::View::create(QRectF(0, 100, 375, 200));
  view->addSubview(container);
  container->addSubview(chart);
  States outer, inner;
  attach<ui::PanGestureRecognizer>(*container, outer);
  auto chartPan = attach<ui::PanGestureRecognizer>(*chart, inner);
  down({100, 150});
  move({100, 200});
  up({100, 200});
  EXPECT_EQ(inner, (States{State::Began, State::Ended}));
  EXPECT_TRUE(outer.empty()) << "the first to begin wins";

  inner.clear();
  auto delegate = std::make_shared<Delegate>();
  delegate->together = true;
  // Only the chart's pan gets a delegate. Consent from one side is enough for both to run.
  chartPan->setDelegate(delegate);
  down({100, 150});
  move({100, 200});
  up({100, 200});
  EXPECT_EQ(inner, (States{State::Began, State::Ended}));
  EXPECT_EQ(outer, (States{State::Began, State::Ended}));
}

// Records the touch callbacks a view gets.
class TouchLog : public ui::View {
 public:
  using View::View;
  std::vector<std::string> log;
  void touchesBegan(const ui::TouchSet&, const ui::Event&) override { log.push_back("began"); }
  void touchesMoved(const ui::TouchSet&, const ui::Event&) override { log.push_back("moved"); }
  void touchesEnded(const ui::TouchSet&, const ui::Event&) override { log.push_back("ended"); }
  void touchesCancelled(const ui::TouchSet&, const ui::Event&) override {
    log.push_back("cancelled");
  }
};

TEST_F(PanGestureTest, ABegunPanCancelsTheViewsTouchesUnlessToldNotTo) {
  for (bool cancels : {true, false}) {
    auto target = ui::View::create<TouchLog>(QRectF(0, 0, 375, 667));
    view->addSubview(target);
    auto pan = std::make_shared<ui::PanGestureRecognizer>();
    pan->setCancelsTouchesInView(cancels);
    target->addGestureRecognizer(pan);
    down({100, 100});
    move({150, 100});
    move({160, 100});
    up({160, 100});
    if (cancels) {
      // The move that began the pan never reaches the view.
      EXPECT_EQ(target->log, (std::vector<std::string>{"began", "cancelled"}));
    } else {
      // Without cancelling, the view sees the whole sequence, including the move that began the
      // pan.
      EXPECT_EQ(target->log, (std::vector<std::string>{"began", "moved", "moved", "ended"}));
    }
    target->removeFromSuperview();
  }
}

TEST_F(PanGestureTest, ScreenEdgePanStartsOnlyAtAChosenEdgeMovingInwards) {
  // A swipe from one point to another, and whether it should begin. The edges are a bit mask, so
  // several can be joined with |. In the 375 by 667 window, x = 370 lies 5 points from the right
  // edge and y = 660 lies 7 points from the bottom.
  struct Case {
    const char* name;
    unsigned edges;
    QPointF from;
    QPointF to;
    bool begins;
  };
  using Edge = ui::ScreenEdgePanGestureRecognizer::Edge;
  const Case cases[] = {
      {"left edge, inwards", Edge::Left, {5, 300}, {80, 310}, true},
      {"left edge, along it", Edge::Left, {5, 300}, {10, 400}, false},
      {"middle of the screen", Edge::Left, {100, 300}, {200, 300}, false},
      {"right edge not chosen", Edge::Left, {370, 300}, {300, 300}, false},
      {"right edge, inwards", Edge::Left | Edge::Right, {370, 300}, {300, 300}, true},
      {"bottom edge, upwards", Edge::Bottom, {200, 660}, {200, 500}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    States states;
    auto edge = attach<ui::ScreenEdgePanGestureRecognizer>(*view, states);
    edge->setEdges(c.edges);
    down(c.from);
    move(c.to);
    up(c.to);
    EXPECT_EQ(!states.empty(), c.begins);
    // The action holds a reference to this round's states, which end with the loop body, so the
    // recognizer must leave the view first. It would also react to the touches of the next case.
    view->removeGestureRecognizer(edge.get());
  }
}

}  // namespace
