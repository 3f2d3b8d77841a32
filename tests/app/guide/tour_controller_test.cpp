/*
 * Drives the seven-step tour view through its showViewN methods or by taps on its overlays, and
 * checks what each step leaves behind: the overlay, the touch state, the hand-over block and the
 * views on the window. Each test gets its own world, which hands out a tour either fresh or
 * already at a given step. Within a loop the rounds share that world, so a round removes its tour
 * before the next one begins. A step works only from the overlay of the step before, so a test
 * that walks several steps must take them in order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/guide/MarketDetailGuideView.h"
#include "app/guide/MarketGuideView.h"
#include "app/guide/MineGuideView.h"
#include "app/guide/QVGuideAlertView.h"
#include "app/guide/QVRightSelectView.h"
#include "app/guide/TradeDetailGuideView.h"
#include "app/guide/TradeGuideView.h"
#include "guide_test_support.h"

namespace {

using guidetest::TourOverScreen;

using Step = void (QVNewGuideView::*)();
// Order matters: the position in the list is the step number less one.
const std::vector<Step> kSteps = {&QVNewGuideView::showView1, &QVNewGuideView::showView2,
                                  &QVNewGuideView::showView3, &QVNewGuideView::showView4,
                                  &QVNewGuideView::showView5, &QVNewGuideView::showView6,
                                  &QVNewGuideView::showView7};

// Takes steps 1 to 7, counted from one and not range checked: step 3 reads kSteps[2] and calls
// showView3.
void show(QVNewGuideView& tour, int step) {
  (tour.*kSteps[static_cast<std::size_t>(step - 1)])();
}

// Looks at every step's slot rather than the current one, so an overlay that a step failed to take
// down raises the count to 2.
int overlaysOf(const QVNewGuideView& tour) {
  int count = 0;
  for (int step = 1; step <= 7; ++step)
    count += tour.guideView(step) ? 1 : 0;
  return count;
}

class TourControllerTest : public ::testing::Test {
 protected:
  TourOverScreen world;
};

TEST_F(TourControllerTest, EachStepFollowsOnlyTheOneBeforeItAndReplacesIt) {
  // Starts at 2 because the first step has no step before it; the next test covers its repeat.
  for (int step = 2; step <= 7; ++step) {
    SCOPED_TRACE(step);
    // Without the overlay of the step before, nothing happens.
    const auto fresh = world.tour();
    show(*fresh, step);
    // The step number must stay 0 too, or the tour would claim a step that has no overlay.
    EXPECT_EQ(fresh->stepNum(), 0);
    EXPECT_EQ(overlaysOf(*fresh), 0);
    fresh->removeSelf();

    const auto tour = world.tourAt(step - 1);
    show(*tour, step);
    EXPECT_EQ(tour->stepNum(), step);
    EXPECT_EQ(overlaysOf(*tour), 1) << "at most one overlay";
    ASSERT_TRUE(tour->guideView(step));
    EXPECT_EQ(tour->guideView(step)->superview(), tour.get());

    // Again: the step before is gone, so a repeated call does nothing.
    const auto overlay = tour->guideView(step);
    show(*tour, step);
    // Comparing the pointers also catches a call that builds a second overlay of the same step,
    // which the count alone would miss.
    EXPECT_EQ(tour->guideView(step), overlay);
    EXPECT_EQ(overlaysOf(*tour), 1);
    tour->removeSelf();
  }
}

TEST_F(TourControllerTest, TheFirstStepShowsOnceAndEachStepMakesItsOwnOverlay) {
  const auto tour = world.tour();
  tour->showView1();
  const auto first = tour->guideView(1);
  tour->showView1();
  EXPECT_EQ(tour->guideView(1), first) << "a repeated first step does nothing";

  struct Kind {
    int step;
    std::function<bool(const std::shared_ptr<GuideView>&)> is;
  };
  // Steps 1, 4 and 6 all use TradeGuideView, so the class alone cannot tell them apart and the
  // kind (1, 2 or 3) is compared too. The number is captured by value because the returned check
  // outlives this call.
  const auto tradeKind = [](int kind) {
    return [kind](const std::shared_ptr<GuideView>& view) {
      const auto trade = std::dynamic_pointer_cast<TradeGuideView>(view);
      return trade && trade->kind() == kind;
    };
  };
  // The argument only carries a type: callers pass a typed null pointer, which is never
  // dereferenced, and the returned check casts to the class behind it.
  const auto of = [](auto* typed) {
    return [](const std::shared_ptr<GuideView>& view) {
      return std::dynamic_pointer_cast<std::remove_pointer_t<decltype(typed)>>(view) != nullptr;
    };
  };
  const std::vector<Kind> kinds = {
      {1, tradeKind(1)},
      {2, of(static_cast<MarketGuideView*>(nullptr))},
      {3, of(static_cast<MarketDetailGuideView*>(nullptr))},
      {4, tradeKind(2)},
      {5, of(static_cast<TradeDetailGuideView*>(nullptr))},
      {6, tradeKind(3)},
      {7, of(static_cast<MineGuideView*>(nullptr))},
  };
  for (const Kind& kind : kinds) {
    // Step 1 is already up from above. The rows walk one tour, so each row needs the row before it
    // to have run.
    if (kind.step > 1) show(*tour, kind.step);
    EXPECT_TRUE(kind.is(tour->guideView(kind.step))) << kind.step;
    EXPECT_EQ(tour->guideView(kind.step)->frame(), QRectF(0, 0, 375, 667));
  }
}

TEST_F(TourControllerTest, TouchesAreTakenAgainAtStepsThreeSixAndSevenOnly) {
  struct Case {
    int step;
    bool before;  // the tour's touch handling as the step before left it
    bool after;
  };
  // Steps 3 and 6 turn touches on from off, 4 and 5 leave them off, and 7 starts with them on
  // because step 6 did so.
  for (const Case& c : {Case{3, false, true}, Case{4, false, false}, Case{5, false, false},
                        Case{6, false, true}, Case{7, true, true}}) {
    SCOPED_TRACE(c.step);
    const auto tour = world.tourAt(c.step - 1);
    // Set by hand, so the result does not depend on how tourAt reached the step.
    tour->setUserInteractionEnabled(c.before);
    show(*tour, c.step);
    EXPECT_EQ(tour->isUserInteractionEnabled(), c.after);
    tour->removeSelf();
  }
}

TEST_F(TourControllerTest, StepsThreeToSevenClearTheHandOverBlockAndRelayTheHostsOwn) {
  for (int step = 3; step <= 7; ++step) {
    SCOPED_TRACE(step);
    const auto tour = world.tourAt(step - 1);
    // The old block adds 1 and the host's new one adds 10, so the total tells which ran: 10 is the
    // new block once, 11 would be both, 0 neither.
    int ran = 0;
    tour->setHandleBlock([&ran] { ++ran; });
    show(*tour, step);
    EXPECT_FALSE(tour->handleBlock());
    // The host sets its block after the step; the overlays that hand over run it.
    tour->setHandleBlock([&ran] { ran += 10; });
    // The overlays of steps 4 and 5 may carry no block, hence the check before the call.
    if (const auto& relay = tour->guideView(step)->handleBlock()) relay();
    const bool relays = step == 3 || step == 6 || step == 7;
    EXPECT_EQ(ran, relays ? 10 : 0);
    tour->removeSelf();
  }
}

TEST_F(TourControllerTest, TheRelayHoldsTheTourWeakly) {
  const auto tour = world.tourAt(2);
  tour->showView3();
  // Copied out of the overlay so that it can still be called after the tour has been removed.
  const auto relay = tour->guideView(3)->handleBlock();
  const std::weak_ptr<QVNewGuideView> gone = tour;
  tour->removeSelf();
  world.app.driver.runUntilIdle();
  EXPECT_FALSE(QVNewGuideView::existingInstance());
  ASSERT_TRUE(relay);
  relay();  // runs nothing and does not crash
}

TEST_F(TourControllerTest, TheWelcomeStartsTheTourOrSkipsIt) {
  {
    const auto tour = world.tourAt(1);
    std::vector<int> order;
    tour->setHandleBlock([&] {
      // Records the step at the moment of the hand-over: a 1 shows that step 2 had not begun.
      order.push_back(tour->stepNum());
      // The market tab appearing replaces the block, as it does on tab 1.
      tour->setHandleBlock([] {});
    });
    const auto welcome = std::static_pointer_cast<TradeGuideView>(tour->guideView(1));
    ASSERT_TRUE(world.app.driver.tap(*welcome->alertView()->startButton()));
    EXPECT_EQ(order, std::vector<int>{1}) << "the hand-over block runs before step 2";
    EXPECT_EQ(tour->stepNum(), 2);
    EXPECT_TRUE(std::dynamic_pointer_cast<MarketGuideView>(tour->guideView(2)));
    EXPECT_FALSE(tour->guideView(1));
    EXPECT_FALSE(tour->guideView(2)->rightView()->isHidden()) << "the leave control, hinting";
    tour->removeSelf();
  }
  {
    const auto tour = world.tourAt(1);
    const auto welcome = std::static_pointer_cast<TradeGuideView>(tour->guideView(1));
    ASSERT_TRUE(world.app.driver.tap(*welcome->alertView()->skipButton()));
    // existingInstance only looks, while sharedInstance below makes a new tour when there is none,
    // so this check has to come first.
    EXPECT_FALSE(QVNewGuideView::existingInstance());
    EXPECT_FALSE(tour->superview());
    EXPECT_FALSE(rt::UserDefaults::standard().boolForKey(QVNewGuideView::kNewGuideState));
    // The old tour is still held here, so a new one cannot take its address and compare equal by
    // chance.
    EXPECT_NE(QVNewGuideView::sharedInstance(), tour) << "the next tour is a fresh one";
    EXPECT_EQ(QVNewGuideView::sharedInstance()->stepNum(), 0);
  }
}

TEST_F(TourControllerTest, RemovingTheTourLeavesNoMaskViewOrAnimationAtAnyStep) {
  for (int step = 1; step <= 7; ++step) {
    SCOPED_TRACE(step);
    auto tour = world.tourAt(step);
    // Steps 2 and 3 have later stages of their own; moving on to them tests removal from the
    // middle of a step as well as from its start.
    if (step == 2) std::static_pointer_cast<MarketGuideView>(tour->guideView(2))->gotoNext1();
    if (step == 3) world.toTheBuyButton(*tour);
    world.app.letTransitionsEnd();
    // Removal goes through the shared QVGuideTour, not the tour view, and must find the running
    // tour by itself.
    QVGuideTour::shared().removeSelf();
    world.app.driver.runUntilIdle();
    EXPECT_TRUE(world.windowExtras().empty());
    // The local pointer keeps the view alive, so its detachment can be checked after the shared
    // instance is gone.
    EXPECT_FALSE(tour->superview());
    EXPECT_EQ(world.animatedLayers(), 0);
    EXPECT_FALSE(QVNewGuideView::existingInstance());
    tour.reset();
  }
  QVGuideTour::shared().removeSelf();  // with no tour: nothing
}

TEST_F(TourControllerTest, AStepTakesThePreviousOverlaysMasksOffTheWindow) {
  const auto tour = world.tourAt(3);
  world.toTheBuyButton(*tour);
  // The tour view itself is not in this count: at step 6 below the tour is still up and the list
  // is empty.
  EXPECT_EQ(world.windowExtras().size(), 3u);
  tour->showView4();
  EXPECT_EQ(world.windowExtras().size(), 2u) << "only step 4's own";
  tour->showView5();
  EXPECT_EQ(world.windowExtras().size(), 3u) << "only step 5's own";
  tour->showView6();
  EXPECT_TRUE(world.windowExtras().empty());
}

// A failed order or close must not lock the user in: the leave control comes up above the
// window masks, and the step still works.
TEST_F(TourControllerTest, AFailedStepActionOffersTheLeaveControlAboveTheMasks) {
  struct Case {
    int step;
    QPointF stillTouchable;
  };
  // Each point is a spot the masks of that step leave open to the screen beneath. Step 3 is tested
  // at its buy button stage.
  for (const Case& c : {Case{3, {300, 350}}, Case{4, {100, 330}}, Case{5, {187, 640}}}) {
    SCOPED_TRACE(c.step);
    auto tour = world.tourAt(c.step);
    if (c.step == 3) world.toTheBuyButton(*tour);
    const auto leave = tour->guideView(c.step)->rightView();
    EXPECT_FALSE(guidetest::tapVisiblePart(world.app.driver, *leave->selectBtn()))
        << "hidden before the failure";
    tour->stepActionFailed();
    EXPECT_FALSE(leave->isHidden());
    // The masks lie on the window, so a control left inside the overlay would stay beneath them
    // and could not be tapped.
    EXPECT_EQ(leave->superview(), world.app.window.get()) << "above the masks";
    EXPECT_TRUE(world.reachesScreen(c.stillTouchable)) << "trying again still works";

    // Leaving takes two taps: the first opens the panel, the second confirms. The transition must
    // end in between, so that the confirm button is in place.
    ASSERT_TRUE(guidetest::tapVisiblePart(world.app.driver, *leave->selectBtn()));
    world.app.letTransitionsEnd();
    EXPECT_TRUE(leave->isShow());
    ASSERT_TRUE(guidetest::tapVisiblePart(world.app.driver, *leave->sureBtn()));
    EXPECT_FALSE(QVNewGuideView::existingInstance());
    EXPECT_FALSE(rt::UserDefaults::standard().boolForKey(QVNewGuideView::kNewGuideState));
    EXPECT_TRUE(world.windowExtras().empty()) << "the masks and the control went with the tour";
    // Leaving turned the flag off and the rounds share one world, so it is put back on before the
    // next case.
    rt::UserDefaults::standard().setBool(QVNewGuideView::kNewGuideState, true);
    tour.reset();
  }
}

}  // namespace
