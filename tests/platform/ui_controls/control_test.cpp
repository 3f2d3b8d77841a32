/*
 * Sends touches to a plain control and checks the events it sends, the flags it keeps and how its
 * actions are added, run and removed. ControlTest puts one control in the fixture's window and
 * records its events by name in `log`. Touches enter through the window, so hit testing and
 * tracking take part as they would on screen. The clock moves only when a test or the fixture's
 * tap() advances it; tap() adds a second, so tests about quick taps call down and up themselves.
 */
#include "platform/ui/controls/control.h"

#include <gtest/gtest.h>

#include <memory>

#include "controls_test_support.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"

namespace {

using controlstest::ScreenFixture;
using ui::Control;
using ui::ControlEvent;

// A control at (100, 100, 100, 40) in a window.
class ControlTest : public ::testing::Test, protected ScreenFixture {
 protected:
  void SetUp() override {
    control = ui::View::create<Control>(QRectF(100, 100, 100, 40));
    // The fixture's constructor has already run by now, so the window exists.
    window->addSubview(control);
    controlstest::recordEvents(*control, log);
  }

  std::shared_ptr<Control> control;
  // The recording actions hold a reference to this list, and names arrive in the order the events
  // are sent.
  QStringList log;
};

// One run of the parameterised test. The path needs at least one point, as its first and last are
// read without a check; with two points there are no moves.
struct TouchSequenceCase {
  const char* name;
  // Points of the finger: the first goes down, the middle ones move, the last lifts.
  std::vector<QPointF> path;
  // When true, the last point cancels the touch instead of lifting the finger.
  bool cancelled;
  QStringList events;
};

class TouchSequenceTest : public ControlTest,
                          public ::testing::WithParamInterface<TouchSequenceCase> {};

// In "dragOutAndLift" the finger moves to y 300, past the limit of 140 + 70 = 210, so that one
// move sends "exit" and then "dragOut", and the lift sends "upOut". In "dragWithinTheSlop" y 200
// and 205 are below the control but under 210, so they still count as inside.
TEST_P(TouchSequenceTest, SendsTheEventsOfTheSequence) {
  const auto& path = GetParam().path;
  down(path.front());
  // Skips the first and the last point: a path of three points gives one move.
  for (std::size_t i = 1; i + 1 < path.size(); ++i)
    move(path[i]);
  if (GetParam().cancelled) {
    cancel(path.back());
  } else {
    up(path.back());
  }
  EXPECT_EQ(log, GetParam().events);
  // However the touch ends, inside, outside or cancelled, neither flag may stay set.
  EXPECT_FALSE(control->isHighlighted());
  EXPECT_FALSE(control->isTracking());
}

// The control spans x 100..200, y 100..140; the slop reaches 70 points further.
INSTANTIATE_TEST_SUITE_P(
    Sequences, TouchSequenceTest,
    ::testing::Values(TouchSequenceCase{"tap", {{150, 120}, {150, 120}}, false, {"down", "upIn"}},
                      TouchSequenceCase{"dragWithinTheSlop",
                                        {{150, 120}, {150, 200}, {150, 205}},
                                        false,
                                        {"down", "dragIn", "upIn"}},
                      TouchSequenceCase{"dragOutAndLift",
                                        {{150, 120}, {150, 300}, {150, 320}},
                                        false,
                                        {"down", "exit", "dragOut", "upOut"}},
                      TouchSequenceCase{"dragOutAndBack",
                                        {{150, 120}, {300, 120}, {150, 130}, {150, 130}},
                                        false,
                                        {"down", "exit", "dragOut", "enter", "dragIn", "upIn"}},
                      TouchSequenceCase{
                          "cancelled", {{150, 120}, {160, 120}}, true, {"down", "cancel"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlTest, IsHighlightedOnlyWhileTheFingerIsInside) {
  down({150, 120});
  EXPECT_TRUE(control->isHighlighted());
  EXPECT_TRUE(control->isTracking());
  move({150, 209});  // 69 below the bottom edge: still inside
  EXPECT_TRUE(control->isHighlighted());
  // 211 is 71 points below the bottom edge, one more than the slop allows, so the highlight goes
  // while the finger is still down.
  move({150, 211});
  EXPECT_FALSE(control->isHighlighted());
  EXPECT_FALSE(control->isTouchInside());
  up({150, 211});
  EXPECT_FALSE(control->isHighlighted());
}

TEST_F(ControlTest, ASecondQuickTapAlsoSendsTouchDownRepeat) {
  down({150, 120});
  up({150, 120});
  // A tenth of a second is short enough for the second press to count as a repeat.
  clock.advance(0.1);
  down({150, 120});
  up({150, 120});
  // The second press sends the plain "down" first and "downRepeat" after it, so an action for
  // TouchDown runs on both presses.
  EXPECT_EQ(log, (QStringList{"down", "upIn", "down", "downRepeat", "upIn"}));
}

TEST_F(ControlTest, ADisabledControlTakesNoTouchesAndLetsThemThrough) {
  bool behindTouched = false;
  struct Behind : ui::View {
    using View::View;
    bool* touched = nullptr;
    void touchesBegan(const ui::TouchSet&, const ui::Event&) override { *touched = true; }
  };
  auto behind = ui::View::create<Behind>(QRectF(0, 0, 375, 667));
  // touchesBegan writes through this pointer without a check, so it has to be set before the first
  // touch.
  behind->touched = &behindTouched;
  // Index 0 puts the view below the control, so it is touched at this point only if the control
  // lets the touch pass.
  window->insertSubview(behind, 0);

  control->setEnabled(false);
  EXPECT_EQ(control->state(), ui::ControlState::Disabled);
  tap({150, 120});
  EXPECT_TRUE(log.isEmpty());
  EXPECT_TRUE(behindTouched);
  EXPECT_FALSE(control->isHighlighted());
}

TEST_F(ControlTest, StateCombinesTheFlags) {
  control->setSelected(true);
  control->setHighlighted(true);
  EXPECT_EQ(control->state(), ui::ControlState::Selected | ui::ControlState::Highlighted);
  control->setEnabled(false);
  // Asks for two flags instead of comparing the whole state, which leaves open whether disabling
  // also ends the highlight.
  EXPECT_TRUE(ui::stateContains(control->state(), ui::ControlState::Disabled));
  EXPECT_TRUE(ui::stateContains(control->state(), ui::ControlState::Selected));
}

TEST_F(ControlTest, ActionsOfAGoneOwnerAreDroppedAndOwnersCanRemoveTheirs) {
  // The owner is only a lifetime token: its value is never used, so a plain int will do.
  auto owner = std::make_shared<int>(0);
  int ownedCalls = 0;
  int otherOwnerCalls = 0;
  auto otherOwner = std::make_shared<int>(0);
  control->addTarget(owner, ControlEvent::TouchUpInside,
                     [&](Control&, const ui::Event*) { ++ownedCalls; });
  control->addTarget(otherOwner, ControlEvent::TouchUpInside | ControlEvent::TouchDown,
                     [&](Control&, const ui::Event*) { ++otherOwnerCalls; });

  tap({150, 120});
  EXPECT_EQ(ownedCalls, 1);
  // One tap sends TouchDown and TouchUpInside, and this action is registered for both, so it runs
  // twice.
  EXPECT_EQ(otherOwnerCalls, 2);

  // This was the test's only pointer to the owner. If the control kept a strong one, the action
  // would outlive the reset and run again.
  owner.reset();
  // Takes away the TouchDown half alone, so the next tap adds one call and makes 3. The later call
  // without an event removes the rest.
  control->removeTargets(otherOwner.get(), ControlEvent::TouchDown);
  tap({150, 120});
  EXPECT_EQ(ownedCalls, 1);
  EXPECT_EQ(otherOwnerCalls, 3);

  control->removeTargets(otherOwner.get());
  tap({150, 120});
  EXPECT_EQ(otherOwnerCalls, 3);
}

TEST_F(ControlTest, SendActionsRunsTheActionsOfTheEventsInOrderWithoutATouchEvent) {
  QStringList order;
  // Starts as a dummy that is not null and is never dereferenced, so a null afterwards shows that
  // the action really received a null event.
  const ui::Event* seen = reinterpret_cast<const ui::Event*>(1);
  control->addTarget(ControlEvent::ValueChanged, [&](Control&, const ui::Event* event) {
    order << "first";
    seen = event;
  });
  const auto id = control->addTarget(ControlEvent::ValueChanged | ControlEvent::EditingChanged,
                                     [&](Control&, const ui::Event*) { order << "second"; });
  control->sendActionsForControlEvents(ControlEvent::ValueChanged);
  EXPECT_EQ(order, (QStringList{"first", "second"}));
  EXPECT_EQ(seen, nullptr);

  // The id stands for the whole registration, so the action is gone for EditingChanged too, an
  // event not sent until now.
  control->removeTarget(id);
  order.clear();
  control->sendActionsForControlEvents(ControlEvent::EditingChanged);
  EXPECT_TRUE(order.isEmpty());
}

TEST_F(ControlTest, AnActionMayRemoveAndReleaseItsControl) {
  int later = 0;
  // Leaving the superview and resetting the fixture's pointer drop the owners this test knows of
  // while actions are still being sent. `sender` must not be used after that.
  control->addTarget(ControlEvent::TouchUpInside, [&](Control& sender, const ui::Event*) {
    sender.removeFromSuperview();
    control.reset();
  });
  control->addTarget(ControlEvent::TouchUpInside, [&](Control&, const ui::Event*) { ++later; });
  tap({150, 120});
  EXPECT_EQ(control, nullptr);
  // The second action still runs, so sending must survive the loss of the control halfway.
  EXPECT_EQ(later, 1);
}

TEST_F(ControlTest, AnActionRemovedByAnEarlierOneDoesNotRun) {
  int secondCalls = 0;
  // Declared ahead of the first action, which captures it by reference and reads it at the tap,
  // when the real id is in place.
  Control::TargetId second = 0;
  control->addTarget(ControlEvent::TouchUpInside,
                     [&](Control& sender, const ui::Event*) { sender.removeTarget(second); });
  second = control->addTarget(ControlEvent::TouchUpInside,
                              [&](Control&, const ui::Event*) { ++secondCalls; });
  tap({150, 120});
  // Both actions were registered when the event was sent, so each must be looked up again before
  // it runs.
  EXPECT_EQ(secondCalls, 0);
}

TEST(ControlGestureTest, AButtonKeepsItsTapFromASingleTapRecognizerAbove) {
  ScreenFixture screen;
  auto container = ui::View::create<ui::View>(QRectF(0, 0, 375, 667));
  screen.window->addSubview(container);
  int backgroundTaps = 0;
  auto recognizer = std::make_shared<ui::TapGestureRecognizer>();
  recognizer->addTarget([&](ui::GestureRecognizer&) { ++backgroundTaps; });
  container->addGestureRecognizer(recognizer);
  auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom, QRectF(100, 100, 100, 40));
  container->addSubview(button);
  QStringList log;
  controlstest::recordEvents(*button, log);

  screen.tap({150, 120});
  EXPECT_EQ(log, (QStringList{"down", "upIn"}));
  EXPECT_EQ(backgroundTaps, 0);

  // This point is below the button but inside the container. The count of 1 proves that the
  // recognizer works, so the 0 above is due to the button.
  screen.tap({150, 400});
  EXPECT_EQ(backgroundTaps, 1);
}

}  // namespace
