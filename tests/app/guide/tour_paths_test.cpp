// The tour's other roads through the real program against the broker: skipping, leaving, the
// close from the positions page, a refused order, registrations that start no tour, a relaunch
// and a termination in the middle, a dropped realtime stream.
#include <gtest/gtest.h>

#include <boost/json/object.hpp>

#include "app/guide/MarketDetailGuideView.h"
#include "app/guide/MarketGuideView.h"
#include "app/guide/QVGuideAlertView.h"
#include "app/guide/QVRightSelectView.h"
#include "app/guide/TradeGuideView.h"
#include "guide_test_support.h"
#include "platform/ui/controls/button.h"
#include "tools/broker/answer.h"
#include "tour_program.h"

namespace {

using tourtest::TourProgram;

// Holds one whole program per test, not yet launched. A test brings it to a stage with one of the
// toStep helpers, which run all earlier stages first, and then leaves the usual road.
class TourPathsTest : public ::testing::Test {
 protected:
  // Null means either no tour or no overlay for that step, and the tour is looked up afresh on
  // each call, so no stale one is read.
  std::shared_ptr<GuideView> overlay(int step) const {
    const auto tour = program.tour();
    return tour ? tour->guideView(step) : nullptr;
  }
  // The views on the window besides the interface.
  std::size_t windowExtras() const {
    // The tour view counts here, so a running tour without masks gives 1 and one with two masks
    // gives 3. Without a root controller every view counts.
    std::size_t count = 0;
    const auto root = program.window()->rootViewController();
    for (const auto& view : program.window()->subviews())
      count += root && view == root->view() ? 0 : 1;
    return count;
  }
  bool tourRuns() const {
    // The flag lives in the user defaults, apart from the tour object, so the two can disagree and
    // both need checking.
    return rt::UserDefaults::standard().boolForKey(QVNewGuideView::kNewGuideState);
  }
  void expectTourEnded() {
    EXPECT_FALSE(tourRuns());
    EXPECT_FALSE(program.tour());
    EXPECT_EQ(windowExtras(), 0u) << "no tour view and no mask left on the window";
  }
  // Opens the leave panel of the overlay of `step` and confirms.
  void leave(int step) {
    const auto control = overlay(step)->rightView();
    // A failed assertion ends only this helper; the checks of the calling test still run.
    ASSERT_TRUE(guidetest::tapVisiblePart(program.harness.driver, *control->selectBtn()));
    program.settle();
    ASSERT_TRUE(guidetest::tapVisiblePart(program.harness.driver, *control->sureBtn()));
    program.settle();
  }

  TourProgram program;
};

TEST_F(TourPathsTest, SkippingTheWelcomeEndsTheTourOnTheTradingTab) {
  program.toStep1();
  // The second argument accepts controls only, so a plain label with the same text is passed over.
  ASSERT_TRUE(program.tapText(QStringLiteral("略过导航"), true));
  program.settle();
  expectTourEnded();
  EXPECT_EQ(program.tabs()->selectedIndex(), 2);
}

TEST_F(TourPathsTest, LeavingOnTheMarketEndsTheTour) {
  program.toStep2();
  leave(2);
  expectTourEnded();
  EXPECT_EQ(program.tabs()->selectedIndex(), 1);
}

TEST_F(TourPathsTest, LeavingOnTheProductScreenEndsTheTour) {
  program.toStep3();
  // One step forward moves the overlay from its first phase to B, so leaving is tested from inside
  // step 3.
  ASSERT_TRUE(program.tapNext());
  EXPECT_EQ(std::static_pointer_cast<MarketDetailGuideView>(overlay(3))->phase(),
            MarketDetailGuideView::Phase::B);
  leave(3);
  expectTourEnded();
  // Ending the tour neither closes the product screen nor resets its form: the amount still reads
  // 10.
  EXPECT_EQ(program.productScreen()->tradeView()->amountField()->text(), QStringLiteral("10"));
}

TEST_F(TourPathsTest, AClosedPositionOnThePositionsPageGoesStraightToTheTrades) {
  program.toStep4();
  const auto trading = program.trading();
  // The highlighted row opens its action panel; its close asks first.
  program.harness.driver.tap(QPointF(187, 330));
  program.settle();
  ASSERT_TRUE(program.tapText(QStringLiteral("平仓")));
  program.settle();
  ASSERT_TRUE(program.harness.pressAlertButton(QStringLiteral("确定")));
  program.settle();
  // Waits for 6, not 5, because step 5 passes without a stop on this road. The tour is checked
  // first, since the lookup can return null.
  ASSERT_TRUE(program.waitFor([&] { return program.tour() && program.tour()->stepNum() == 6; }));
  EXPECT_FALSE(overlay(5)) << "step 5 came and went";
  EXPECT_EQ(trading->segmentedIndex(), 2);
  EXPECT_EQ(windowExtras(), 1u) << "the tour alone";
  // Exactly one request: a close sent twice would otherwise go unnoticed, as the screens would
  // look the same.
  EXPECT_EQ(program.received("/api/v2/holds/sell", "DELETE").size(), 1u);
}

// Fault: in phase d only the buy button could be touched and the leave control was hidden, so
// an order that kept failing left no way on and no way out.
TEST_F(TourPathsTest, ARefusedOrderShowsItsErrorAndOffersTheWayOut) {
  program.toBuyButton();
  // Scripted only now, after the road to the buy button, so the refusal meets the order and
  // nothing before it.
  program.harness.server.script("POST", "/api/v2/orders", broker::Answer::error(422, "保证金不足"));
  const auto buy = program.productScreen()->tradeView()->buyButton();
  ASSERT_TRUE(program.harness.driver.tap(*buy));
  program.settle();
  EXPECT_EQ(program.harness.lastHud(QVHUD::Kind::Error), QStringLiteral("保证金不足"));
  // The refusal must not move the tour on: the step changes only once an order goes through.
  EXPECT_EQ(program.tour()->stepNum(), 3);
  const auto control = overlay(3)->rightView();
  EXPECT_FALSE(control->isHidden());
  EXPECT_TRUE(guidetest::tapVisiblePart(program.harness.driver, *control->selectBtn()))
      << "reachable above the masks";
  program.settle();
  EXPECT_TRUE(control->isShow());
  // Cancelling closes the panel but keeps the tour, so the retry below happens in the same step 3.
  ASSERT_TRUE(guidetest::tapVisiblePart(program.harness.driver, *control->cancelBtn()));
  program.settle();

  program.harness.server.clearScripts();
  ASSERT_TRUE(program.harness.driver.tap(*buy)) << "trying again";
  program.settle();
  ASSERT_TRUE(program.waitFor([&] { return program.tour() && program.tour()->stepNum() == 4; }));
  // One refused and one accepted order make two; a third would mean that a tap had sent its order
  // twice.
  EXPECT_EQ(program.received("/api/v2/orders", "POST").size(), 2u);
}

// Uses no fixture, because every case needs a program of its own with the status answer scripted
// before launch.
TEST(TourStartTest, NoTourStartsWhenTheMarketIsClosedOrItsStatusUnknown) {
  struct Case {
    const char* name;
    broker::Answer answer;
  };
  // One case says clearly that the market is closed. The other three leave it unknown: a server
  // error, a body without a product, and a product that is a number instead of an object.
  const Case cases[] = {
      {"closed",
       broker::Answer::json(
           200, boost::json::object{{"product",
                                     boost::json::object{
                                         {"id", 101}, {"symbol", "EUR/USD"}, {"status", false}}}})},
      {"failed", broker::Answer::error(500, "down")},
      {"no product", broker::Answer::json(200, boost::json::object{})},
      {"wrong shape", broker::Answer::json(200, boost::json::object{{"product", 5}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TourProgram fresh;
    fresh.harness.server.script("GET", "/api/v2/products/status", c.answer);
    fresh.launch();
    fresh.registerFromLoginHome();
    EXPECT_FALSE(rt::UserDefaults::standard().boolForKey(QVNewGuideView::kNewGuideState));
    // A tour object may exist without harm; what counts is that it is not on screen.
    EXPECT_FALSE(fresh.tour() && fresh.tour()->superview());
    ASSERT_TRUE(fresh.tabs());
    EXPECT_EQ(fresh.tabs()->selectedIndex(), 0) << "from the login home: the first tab";
  }
}

TEST_F(TourPathsTest, ARelaunchInTheMiddleStartsWithoutTheTourAndKeepsThePosition) {
  program.toStep4();
  program.relaunch();
  // The relaunch keeps the device's defaults, so the flag set before it has to have been cleared
  // along the way.
  EXPECT_FALSE(tourRuns());
  EXPECT_FALSE(program.tour());
  ASSERT_TRUE(program.tabs());
  EXPECT_EQ(program.tabs()->selectedIndex(), 0);
  // The program opens on the first tab, so the trading tab is chosen here to bring up its
  // positions page.
  program.tabs()->setSelectedIndex(2);
  program.settle();
  // The restarted program has no position in memory; the row can only come from the broker, hence
  // the wait.
  ASSERT_TRUE(program.waitFor([&] {
    return !program.trading()->positionVC()->roseArray().empty();
  })) << "the account keeps the tour's position";
  EXPECT_FALSE(program.tour() && program.tour()->superview());
}

TEST_F(TourPathsTest, TerminationDuringTheMarketsRowStepLeavesNoMask) {
  program.toForexRow();
  EXPECT_EQ(windowExtras(), 3u) << "the tour and its two masks";
  // Termination comes while both masks are up, with no step change to take them down first.
  program.terminate();
  expectTourEnded();
}

TEST_F(TourPathsTest, APositionMissedWhileTheStreamWasDownShowsWhenItIsBack) {
  program.toBuyButton();
  // Refusing comes before dropping; the other way round, a quick reconnect could slip in and
  // deliver the position after all.
  program.harness.server.refuseRealtime(true);
  program.harness.server.dropStreams();
  ASSERT_TRUE(program.harness.driver.tap(*program.productScreen()->tradeView()->buyButton()));
  program.settle();
  // Step 4 follows from the answer to the order, so it is reached while the stream is still down.
  ASSERT_TRUE(program.waitFor([&] { return program.tour() && program.tour()->stepNum() == 4; }));
  // From here the client can connect again, and the position it missed must appear without any
  // further tap.
  program.harness.server.refuseRealtime(false);
  EXPECT_TRUE(
      program.waitFor([&] { return !program.trading()->positionVC()->roseArray().empty(); }));
}

}  // namespace
