/*
 * Feeds touches into a window and checks how gesture recognisers share them with the views below
 * and with each other. A touch goes down, moves and lifts through the fixture's helpers;
 * recognisers report their states through actions into a vector, while the view logs the phases it
 * was given. Comparing the two shows who won: a recognised gesture normally turns the view's end
 * into a cancel, and a failed one lets the end through. Once a gesture is over, recognisers return
 * to Possible, so one test can run several in a row.
 */
#include "platform/ui/views/gesture_recognizer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/runtime/clock.h"
#include "platform/ui/views/window.h"
#include "ui_test_support.h"

namespace {

using State = ui::GestureRecognizer::State;
using ui::TouchPhase;
using uitest::RecordingView;
using uitest::TestPanRecognizer;
using uitest::TestTapRecognizer;

// Answers the recogniser's questions from plain fields that a test can change between touches. The
// defaults let a gesture begin and receive its touches but not run beside another.
struct Delegate : ui::GestureRecognizerDelegate {
  bool begin = true;
  bool receive = true;
  bool simultaneous = false;
  bool gestureRecognizerShouldBegin(ui::GestureRecognizer&) override { return begin; }
  bool gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer&, const ui::Touch&) override {
    return receive;
  }
  bool gestureRecognizerShouldRecognizeSimultaneously(ui::GestureRecognizer&,
                                                      ui::GestureRecognizer&) override {
    return simultaneous;
  }
};

// The view lies at the window's origin and covers 200 by 200 points, so the same coordinates serve
// for both.
class GestureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = uitest::visibleWindow();
    view = ui::View::create<RecordingView>(QRectF(0, 0, 200, 200));
    window->addSubview(view);
  }

  // Each helper sends one event with one finger. The shared default id makes a down, move and up
  // in a row the same touch.
  void down(QPointF p, int finger = 1) { window->handleTouches({{finger, TouchPhase::Began, p}}); }
  void move(QPointF p, int finger = 1) { window->handleTouches({{finger, TouchPhase::Moved, p}}); }
  void up(QPointF p, int finger = 1) { window->handleTouches({{finger, TouchPhase::Ended, p}}); }

  // Records the states the recogniser reports through its action.
  template <class R>
  std::shared_ptr<R> attach(std::vector<State>* actions, ui::View* on = nullptr) {
    // Only the pointer to the vector is captured, so the vector must live for as long as touches
    // are sent. Without `on` the recogniser goes on the fixture's view; passing the window makes
    // it an ancestor's recogniser that competes for the same touches.
    auto r =
        std::make_shared<R>([actions](ui::GestureRecognizer& g) { actions->push_back(g.state()); });
    (on ? on : view.get())->addGestureRecognizer(r);
    return r;
  }

  std::shared_ptr<ui::Window> window;
  std::shared_ptr<RecordingView> view;
};

TEST_F(GestureTest, DiscreteRecognitionCancelsTheViewsTouchesAndResets) {
  std::vector<State> actions;
  auto tap = attach<TestTapRecognizer>(&actions);
  down({50, 50});
  up({50, 50});
  EXPECT_EQ(actions, std::vector<State>{State::Recognized});
  EXPECT_EQ(view->log, (std::vector<QString>{"began", "cancelled"}));
  EXPECT_EQ(tap->state(), State::Possible);
  EXPECT_EQ(tap->resets, 1);
  // The location can still be read after the reset.
  EXPECT_EQ(tap->locationInView(view.get()), QPointF(50, 50));
}

TEST_F(GestureTest, ActionsOfAGoneOwnerAreDroppedAndARunningOneKeepsItsOwner) {
  auto tap = std::make_shared<TestTapRecognizer>();
  view->addGestureRecognizer(tap);
  auto owner = std::make_shared<int>(0);
  std::weak_ptr<int> seenOwner = owner;
  int ownerless = 0;
  // The owner is captured by reference and as a raw pointer. A copy of the shared pointer would
  // keep it alive by itself and prove nothing about the recogniser.
  tap->addTarget(owner, [&, raw = owner.get()](ui::GestureRecognizer&) {
    owner.reset();  // the owner's last reference goes while its action runs
    ASSERT_FALSE(seenOwner.expired()) << "kept alive until the action returns";
    ++*raw;
  });
  tap->addTarget([&](ui::GestureRecognizer&) { ++ownerless; });

  down({50, 50});
  up({50, 50});
  EXPECT_TRUE(seenOwner.expired());
  EXPECT_EQ(ownerless, 1);

  // The owner is gone, so this tap runs only the action without one and raises its count from 1 to
  // 2.
  down({50, 50});
  up({50, 50});
  EXPECT_EQ(ownerless, 2) << "an action without an owner stays";
}

TEST_F(GestureTest, WithoutCancellingTheViewSeesTheWholeTouch) {
  std::vector<State> actions;
  auto tap = attach<TestTapRecognizer>(&actions);
  tap->setCancelsTouchesInView(false);
  down({50, 50});
  up({50, 50});
  EXPECT_EQ(actions, std::vector<State>{State::Recognized});
  EXPECT_EQ(view->log, (std::vector<QString>{"began", "ended"}));
}

TEST_F(GestureTest, AFailedRecogniserReleasesTheHeldEndAndSendsNoAction) {
  std::vector<State> actions;
  attach<TestTapRecognizer>(&actions);
  down({50, 50});
  // Moving 40 points is too far for this tap, so it fails before the finger lifts.
  move({90, 50});
  up({90, 50});
  EXPECT_TRUE(actions.empty());
  EXPECT_EQ(view->log, (std::vector<QString>{"began", "moved", "ended"}));
}

TEST_F(GestureTest, ShouldBeginAndShouldReceiveTouchAreAsked) {
  std::vector<State> actions;
  auto tap = attach<TestTapRecognizer>(&actions);
  auto delegate = std::make_shared<Delegate>();
  tap->setDelegate(delegate);

  // The two refusals differ: here the recogniser gets the touch but may not recognise it, while
  // below it is not given the touch at all. The view sees a full touch either way.
  delegate->begin = false;
  uitest::tapAt(*window, {50, 50});
  EXPECT_TRUE(actions.empty());
  EXPECT_EQ(view->log, (std::vector<QString>{"began", "ended"}));

  delegate->begin = true;
  delegate->receive = false;
  view->log.clear();
  uitest::tapAt(*window, {50, 50});
  EXPECT_TRUE(actions.empty());
  EXPECT_EQ(view->log, (std::vector<QString>{"began", "ended"}));
}

TEST_F(GestureTest, TheTouchedViewCanRefuseARecogniserOfItsAncestor) {
  struct Refusing : RecordingView {
    using RecordingView::RecordingView;
    bool gestureRecognizerShouldBegin(ui::GestureRecognizer&) override { return false; }
  };
  std::vector<State> actions;
  attach<TestTapRecognizer>(&actions, window.get());
  auto child = ui::View::create<Refusing>(QRectF(0, 0, 20, 20));
  view->addSubview(child);
  // This point lies in the 20 by 20 child, which refuses for the window's recogniser. The tap at
  // (100, 100) misses the child, and the same recogniser succeeds.
  uitest::tapAt(*window, {5, 5});
  EXPECT_TRUE(actions.empty());
  uitest::tapAt(*window, {100, 100});
  EXPECT_EQ(actions.size(), 1u);
}

TEST_F(GestureTest, ContinuousStatesAndExclusionOfOthers) {
  std::vector<State> panActions;
  std::vector<State> tapActions;
  auto pan = attach<TestPanRecognizer>(&panActions);
  auto outerTap = attach<TestTapRecognizer>(&tapActions, window.get());
  down({50, 50});
  move({55, 50});  // the pan begins; the window's tap is prevented
  move({60, 50});
  // The loser stays Failed while the finger is down and returns to Possible only when the whole
  // gesture is over.
  EXPECT_EQ(outerTap->state(), State::Failed);
  up({60, 50});
  // The first move begins the pan, the second changes it and the lift ends it.
  EXPECT_EQ(panActions, (std::vector<State>{State::Began, State::Changed, State::Ended}));
  EXPECT_TRUE(tapActions.empty());
  EXPECT_EQ(view->log, (std::vector<QString>{"began", "cancelled"}));
  EXPECT_EQ(pan->state(), State::Possible);
  EXPECT_EQ(outerTap->state(), State::Possible);
}

TEST_F(GestureTest, SimultaneousRecognitionWhenADelegateAllowsIt) {
  std::vector<State> aActions;
  std::vector<State> bActions;
  auto a = attach<TestPanRecognizer>(&aActions);
  auto b = attach<TestPanRecognizer>(&bActions, window.get());
  auto delegate = std::make_shared<Delegate>();
  delegate->simultaneous = true;
  b->setDelegate(delegate);  // one side saying yes is enough
  down({50, 50});
  // One move only, so each pan begins and ends with no Changed between.
  move({60, 50});
  up({60, 50});
  EXPECT_EQ(aActions, (std::vector<State>{State::Began, State::Ended}));
  EXPECT_EQ(bActions, (std::vector<State>{State::Began, State::Ended}));
}

// The same two pans as in the test before, but with no delegate to let them run together: the
// inner view's pan begins first and shuts out the window's.
TEST_F(GestureTest, ALaterRecogniserCannotBeginWhileAnotherRuns) {
  std::vector<State> aActions;
  std::vector<State> bActions;
  attach<TestPanRecognizer>(&aActions);
  attach<TestPanRecognizer>(&bActions, window.get());
  down({50, 50});
  move({60, 50});
  up({60, 50});
  EXPECT_EQ(aActions, (std::vector<State>{State::Began, State::Ended}));
  EXPECT_TRUE(bActions.empty());
}

TEST_F(GestureTest, WaitsForTheFailureOfARequiredRecogniser) {
  std::vector<State> singleActions;
  std::vector<State> doubleActions;
  auto single = attach<TestTapRecognizer>(&singleActions);
  auto twice = attach<TestTapRecognizer>(&doubleActions);
  single->requireGestureRecognizerToFail(twice);
  // The "double tap" decides later: it must not recognise on the first lift.
  struct Later : TestTapRecognizer {
    using TestTapRecognizer::TestTapRecognizer;
    // Doing nothing on the lift leaves it Possible until the test calls failNow or recognizeNow.
    void touchesEnded(const ui::TouchSet&, const ui::Event&) override {}
  };
  // `twice` recognises on the first lift, so it is swapped for one that waits. The requirement on
  // it is not withdrawn, yet the single tap still succeeds below, so a recogniser taken off its
  // view holds nothing up.
  view->removeGestureRecognizer(twice.get());
  auto waiting = std::make_shared<Later>(
      [&](ui::GestureRecognizer& g) { doubleActions.push_back(g.state()); });
  view->addGestureRecognizer(waiting);
  single->requireGestureRecognizerToFail(waiting);

  uitest::tapAt(*window, {50, 50});
  EXPECT_TRUE(singleActions.empty()) << "waits while the other is still possible";
  EXPECT_EQ(view->log, std::vector<QString>{"began"}) << "the end is held back";
  // The failure releases the waiting tap at once, with no further touch, and the end held back
  // from the view turns into a cancel.
  waiting->failNow();
  EXPECT_EQ(singleActions, std::vector<State>{State::Recognized});
  EXPECT_EQ(view->log, (std::vector<QString>{"began", "cancelled"}));

  // The other way round: when the required one recognises, the waiting one fails.
  singleActions.clear();
  uitest::tapAt(*window, {50, 50});
  waiting->recognizeNow();
  EXPECT_EQ(doubleActions, std::vector<State>{State::Recognized});
  EXPECT_TRUE(singleActions.empty());
  EXPECT_EQ(single->state(), State::Possible) << "reset after the gesture";
}

TEST_F(GestureTest, DelaysTouchesBeganHoldsTheViewUntilFailure) {
  std::vector<State> actions;
  auto tap = attach<TestTapRecognizer>(&actions);
  tap->setDelaysTouchesBegan(true);
  down({50, 50});
  EXPECT_TRUE(view->log.empty());
  move({90, 50});  // fails: the held began and the move arrive
  EXPECT_EQ(view->log, (std::vector<QString>{"began", "moved"}));
  up({90, 50});
  EXPECT_EQ(view->log, (std::vector<QString>{"began", "moved", "ended"}));

  view->log.clear();
  uitest::tapAt(*window, {50, 50});  // recognised: the view never hears of it
  EXPECT_TRUE(view->log.empty());
  // Only the second touch was recognised; the first had failed by moving.
  EXPECT_EQ(actions.size(), 1u);
}

TEST_F(GestureTest, DisablingARunningRecogniserCancelsIt) {
  std::vector<State> actions;
  auto pan = attach<TestPanRecognizer>(&actions);
  down({50, 50});
  move({60, 50});
  // Disabling reports Cancelled straight away, and the move and lift that follow add nothing.
  pan->setEnabled(false);
  move({70, 50});
  up({70, 50});
  EXPECT_EQ(actions, (std::vector<State>{State::Began, State::Cancelled}));
  pan->setEnabled(true);
  down({50, 50});
  move({60, 50});
  up({60, 50});
  // The vector still holds the two states of the first gesture, so only the last entry is
  // compared.
  EXPECT_EQ(actions.back(), State::Ended);
}

TEST_F(GestureTest, TouchesKnowTheirViewTapCountAndRecognisers) {
  // With the clock under the test's control, the gap between the taps is exactly 0.2 seconds
  // however slowly the test runs.
  rt::ManualClockScope clock;
  std::vector<State> actions;
  auto tap = attach<TestTapRecognizer>(&actions);
  tap->setCancelsTouchesInView(false);
  down({10, 10});
  const auto touches = window->activeTouches();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0]->view(), view);
  EXPECT_EQ(touches[0]->gestureRecognizers().size(), 1u);
  up({10, 10});
  clock.advance(0.2);
  // Two points away in each direction and 0.2 seconds later still counts as the second tap of a
  // pair. The touch at (150, 150) follows with no time passing, so distance alone starts its count
  // again at 1.
  down({12, 12});
  EXPECT_EQ(window->activeTouches()[0]->tapCount(), 2);
  up({12, 12});
  down({150, 150});
  EXPECT_EQ(window->activeTouches()[0]->tapCount(), 1) << "too far from the last tap";
  up({150, 150});
}

}  // namespace
