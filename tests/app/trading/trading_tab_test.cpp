/*
 * Checks the trading tab as a container: its heartbeat requests, its title and account figures,
 * and the pages it creates as they are selected. Most tests sign in without the feed and hand over
 * snapshots themselves, so the tab shows exactly the figures a test gives it. Time moves through
 * the test driver, which lets minutes of heartbeats pass at once. Request counts are cumulative
 * within a test, so each expected count includes the earlier steps.
 */
#include <gtest/gtest.h>

#include "app/core/QVTool.h"
#include "app/core/widgets/GSCustomSegmentView.h"
#include "app/core/widgets/MQProgressView.h"
#include "app/session/QVLogin.h"
#include "app/trading/QVConnectingTitleView.h"
#include "app/trading/QVEntrustViewController.h"
#include "app/trading/QVPositionsViewController.h"
#include "app/trading/QVTradeViewController.h"
#include "app/trading/QVTransactionTopView.h"
#include "app/trading/QVTransactionViewController.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/label.h"
#include "trading_test_support.h"

namespace {

using tradingtest::holding;
using tradingtest::snapshot;
using tradingtest::TradingApp;

const std::string kOnline = "/api/v2/accounts/online";

class TradingTabTest : public ::testing::Test {
 protected:
  // The screen size has to be known when the app is built, so a fixture for another size passes it
  // through here.
  explicit TradingTabTest(QSizeF size = QSizeF(375, 667)) : app(size) {}

  void open() { tab = app.show(ui::ViewController::create<QVTransactionViewController>()); }
  std::size_t heartbeats() const { return app.received(kOnline, "POST").size(); }
  // The state is read from the type of the title view: a missing view or one of another type both
  // count as not connecting.
  bool connecting() const {
    return std::dynamic_pointer_cast<QVConnectingTitleView>(tab->navigationItem()->titleView()) !=
           nullptr;
  }
  // The title has to be on screen. Settling afterwards lets the page's requests finish, so callers
  // can count them at once.
  void tapSegment(const QString& title) {
    const auto segment = app.driver.find(title);
    ASSERT_TRUE(segment);
    ASSERT_TRUE(app.driver.tap(*segment));
    app.settle();
  }

  TradingApp app;
  std::shared_ptr<QVTransactionViewController> tab;
};

TEST_F(TradingTabTest, HeartbeatsFollowTheTabOnScreenAndTheAppInTheForeground) {
  app.signInWithoutFeed();
  open();
  EXPECT_EQ(heartbeats(), 2u) << "loading and appearing each send one";
  for (const auto& request : app.received(kOnline, "POST"))
    EXPECT_TRUE(request.header("X-Access-Token"));
  // 1.5 s and 57 s make 58.5 s, still short of the 60 s period; the 2 s that follow pass it and
  // bring the third heartbeat.
  app.driver.advance(57);  // the first showing took 1.5 s
  app.drain();
  EXPECT_EQ(heartbeats(), 2u);
  app.driver.advance(2);
  app.drain();
  EXPECT_EQ(heartbeats(), 3u);

  QVNotify::post(QVNotes::ApplicationDidEnterBackground, app.app.get());
  // 180 s would be three periods, so a timer still running in the background would show up clearly
  // in the count.
  app.driver.advance(180);
  app.drain();
  EXPECT_EQ(heartbeats(), 3u) << "none in the background";
  QVNotify::post(QVNotes::ApplicationWillEnterForeground, app.app.get());
  app.driver.advance(0.01);
  app.drain();
  EXPECT_EQ(heartbeats(), 4u) << "one at once back in the foreground";
  app.driver.advance(60);
  app.drain();
  EXPECT_EQ(heartbeats(), 5u);

  // Another screen on top: the heartbeat stops and the foreground brings none.
  app.navigation->pushViewController(ui::ViewController::create<ui::ViewController>(), false);
  app.settle();
  ASSERT_FALSE(tab->onlineTimer());
  app.driver.advance(180);
  // The pair is posted while the tab is covered, to show that returning to the foreground restarts
  // the heartbeat only for a tab on screen.
  QVNotify::post(QVNotes::ApplicationDidEnterBackground, app.app.get());
  QVNotify::post(QVNotes::ApplicationWillEnterForeground, app.app.get());
  app.settle();
  EXPECT_EQ(heartbeats(), 5u);
}

TEST_F(TradingTabTest, TheTitleSaysConnectingUntilTheFirstSnapshotOrSignInChange) {
  app.signInWithoutFeed();
  // Set directly on the manager before the tab opens: a snapshot that is merely there must neither
  // end the connecting state nor fill in the figures.
  QVPusherManger::sharedManager()->setPosition(snapshot({}));  // one exists already
  open();
  EXPECT_TRUE(connecting());
  EXPECT_TRUE(app.driver.find(QStringLiteral("连接中...")));
  EXPECT_EQ(tab->topView()->accountValue()->text(), QStringLiteral("-- --"));
  EXPECT_EQ(tab->progressView()->text(), QStringLiteral("--"));
  app.driver.saveSnapshot(QStringLiteral("trading_tab_connecting"));

  // The ratio is the used funds over the account: 1860.35 / 25000.5 is 0.0744, shown as 7.44%. The
  // positive quantity of 2 puts the holding among the long ones.
  app.deliver(
      snapshot({holding(QStringLiteral("EUR/USD"), 2, 1.08, 2.2, 100, 12.5)}, 25000.5, 1860.35));
  EXPECT_FALSE(connecting());
  EXPECT_EQ(tab->navigationItem()->title(), QStringLiteral("我的交易"));
  EXPECT_EQ(tab->topView()->accountValue()->text(), QStringLiteral("$25000.50"));
  EXPECT_EQ(tab->positionVC()->roseArray().size(), 1u);
  EXPECT_EQ(tab->progressView()->text(), QStringLiteral("7.44%"));

  // A sign-out clears the figures (the feed drops its snapshot and the tab redraws).
  QVLogin::loginOut();
  app.driver.runUntilIdle();
  EXPECT_EQ(tab->topView()->accountValue()->text(), QStringLiteral("-- --"));
  EXPECT_TRUE(tab->positionVC()->roseArray().empty());
  EXPECT_EQ(tab->progressView()->text(), QStringLiteral("--"));
  // A missing ratio takes the colour of the lowest band.
  EXPECT_EQ(tab->progressView()->prsColor(), QVTool::colorWithHexString(QStringLiteral("#009f5c")));
}

TEST_F(TradingTabTest, TheMarginRatioIsColouredByItsSinglePrecisionValue) {
  app.signInWithoutFeed();
  open();
  struct Case {
    std::optional<double> used;
    std::optional<double> account;
    const char* text;
    const char* colour;
  };
  // The bands begin at exactly 40% and 80%, and each boundary is tried together with the value
  // 0.01 below it. Rounded to single precision, 0.4 and 0.8 both come out slightly above the
  // decimal value. An account of 0 gives 0.00% instead of a division by zero, a missing figure
  // gives dashes, and ratios above 100% are not capped.
  const Case cases[] = {
      {40, 100, "40.00%", "#ffe100"},       {39.99, 100, "39.99%", "#009f5c"},
      {80, 100, "80.00%", "#ff2729"},       {79.99, 100, "79.99%", "#ffe100"},
      {35.2, 100, "35.20%", "#009f5c"},     {10, 0, "0.00%", "#009f5c"},
      {std::nullopt, 100, "--", "#009f5c"}, {150, 100, "150.00%", "#ff2729"},
  };
  // The cases share one tab, so the colour has to change in both directions: 39.99 comes right
  // after 40, and 80 right after that.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    app.deliver(snapshot({}, c.account, c.used));
    EXPECT_EQ(tab->progressView()->text(), QString::fromLatin1(c.text));
    EXPECT_EQ(tab->progressView()->prsColor(),
              QVTool::colorWithHexString(QString::fromLatin1(c.colour)));
  }
}

TEST_F(TradingTabTest, PagesAreMadeOnTheirFirstSelectionAndRefreshedOnTheNext) {
  app.signInWithoutFeed();
  open();
  // Only the positions page exists when the tab opens; the others stay null until they are
  // selected.
  ASSERT_TRUE(tab->positionVC());
  EXPECT_FALSE(tab->entrustVC());
  EXPECT_FALSE(tab->tradeVC());
  EXPECT_FALSE(tab->payRecordVC());
  app.deliver(snapshot({holding(QStringLiteral("EUR/USD"), 2, 1.08, 2.2, 100, 12.5),
                        holding(QStringLiteral("XAU/USD"), -1, 2036.1, -2030.5, 100, 5.6)}));
  app.driver.saveSnapshot(QStringLiteral("trading_tab_positions"));

  tapSegment(QStringLiteral("委托"));
  ASSERT_TRUE(tab->entrustVC());
  EXPECT_EQ(tab->segmentedIndex(), 1);
  // The pages lie side by side, so the offset is the page index times the screen width of 375.
  EXPECT_EQ(tab->baseScrollView()->contentOffset().x(), 375);
  EXPECT_EQ(app.received("/api/v2/orders/active_orders").size(), 1u);
  // The selection itself brought one request; by the end of these seconds a second has followed.
  app.driver.advance(3);
  app.settle();
  EXPECT_EQ(app.received("/api/v2/orders/active_orders").size(), 2u);
  app.driver.saveSnapshot(QStringLiteral("trading_tab_pending_orders"));

  tapSegment(QStringLiteral("交易"));
  ASSERT_TRUE(tab->tradeVC());
  EXPECT_EQ(app.received("/api/v2/orders").size(), 1u);
  EXPECT_FALSE(tab->tradeVC()->historyOrderArr().empty());
  app.driver.saveSnapshot(QStringLiteral("trading_tab_all_orders"));

  // The funds page comes from the funds subsystem (a recording screen here); the notification
  // selects it when it does not exist yet.
  QVNotify::post(QVNotes::LossOrSurplus, nullptr, 3);
  app.settle();
  ASSERT_TRUE(tab->payRecordVC());
  EXPECT_EQ(app.openedAs(QStringLiteral("QVPayRecordViewController")).size(), 1u);
  EXPECT_EQ(tab->segmentView()->selectedIndex(), 3);
  EXPECT_EQ(tab->baseScrollView()->contentOffset().x(), 3 * 375);
  app.driver.saveSnapshot(QStringLiteral("trading_tab_funds"));

  // A swipe back to the pending orders selects and refreshes them as a tap does.
  const QPointF center = ui::TestDriver::screenCenter(*tab->baseScrollView());
  // Each drag moves 300 of the 375 points to the right and so goes back one page, from 3 to 2 and
  // then to 1. The settle between them lets the first page change finish before the next drag
  // begins.
  app.driver.drag(center, center + QPointF(300, 0), 10, 0.2);
  app.settle();
  app.driver.drag(center, center + QPointF(300, 0), 10, 0.2);
  app.settle();
  app.driver.advance(3);
  app.settle();
  EXPECT_EQ(tab->segmentedIndex(), 1);
  EXPECT_EQ(tab->segmentView()->selectedIndex(), 1);
  // Two requests from the first visit and two more from this one. None were added while the other
  // pages were showing.
  EXPECT_EQ(app.received("/api/v2/orders/active_orders").size(), 4u);

  // Reappearing refreshes only the positions and trades pages.
  app.navigation->pushViewController(ui::ViewController::create<ui::ViewController>(), false);
  app.settle();
  const auto before = app.server.receivedCount();
  app.navigation->popViewControllerAnimated(false);
  app.settle();
  // The tab has reappeared with the pending orders selected, and still their count has not moved.
  EXPECT_EQ(app.received("/api/v2/orders/active_orders").size(), 4u);
  (void)before;
}

class SmallScreenTradingTabTest : public TradingTabTest {
 protected:
  SmallScreenTradingTabTest() : TradingTabTest(QSizeF(320, 480)) {}
};

// On 320 by 480 points the account figure has to use a 21 point font, and the pages have to end 44
// points above the bottom edge, at 436.
TEST_F(SmallScreenTradingTabTest, TheTabFitsASmallScreen) {
  app.signInWithoutFeed();
  open();
  app.deliver(
      snapshot({holding(QStringLiteral("EUR/USD"), 2, 1.08, 2.2, 100, 12.5)}, 25000.5, 12000));
  EXPECT_EQ(tab->topView()->accountValue()->font().pointSize(), 21);
  EXPECT_EQ(tab->baseScrollView()->frame().bottom(), 480 - 44);
  app.driver.saveSnapshot(QStringLiteral("trading_tab_320"));
}

}  // namespace
