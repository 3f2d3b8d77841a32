/*
 * Runs the positions page inside its tab, from the list of holdings to the action panel opened by
 * a row's button. openTab() signs in without a live feed and delivers one snapshot; openShade()
 * and tapShade() then walk the path from row to panel to choice. A close passes through a
 * confirmation alert to a DELETE at the broker, with isClosing() holding back a second one
 * meanwhile. Other choices open the product or the stop-order screen, and a guided-tour flag in
 * the user defaults narrows what the page reacts to.
 */
#include <gtest/gtest.h>

#include "app/api/QVProduct.h"
#include "app/core/QVTool.h"
#include "app/trading/QVConfirmAlert.h"
#include "app/trading/QVPositionsViewController.h"
#include "app/trading/QVRestOrderViewController.h"
#include "app/trading/QVTradingSmallViews.h"
#include "app/trading/QVTransactionCell.h"
#include "app/trading/QVTransactionShadeView.h"
#include "app/trading/QVTransactionViewController.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "trading_test_support.h"

namespace {

using tradingtest::holding;
using tradingtest::snapshot;
using tradingtest::TradingApp;

// Searched for on screen to tell whether the confirmation is up, so it must match the alert's text
// character for character, including its mixed punctuation.
const QString kQuestion = QStringLiteral("您确定平仓吗?(市价平仓会存在市场价格波动，请知悉！)");
const std::string kClose = "/api/v2/holds/sell";

class PositionsPageTest : public ::testing::Test {
 protected:
  // The tab is shown before the snapshot is delivered, so the holdings arrive as an update to a
  // live page. Sets both tab and page, which the other helpers rely on.
  void openTab(std::vector<std::shared_ptr<QVHolds>> holds) {
    app.signInWithoutFeed();
    tab = app.show(ui::ViewController::create<QVTransactionViewController>());
    app.deliver(snapshot(std::move(holds)));
    page = tab->positionVC();
  }
  // Section 0 holds the long side and section 1 the short side. The result is null when there is
  // no such row or the cell has another type.
  std::shared_ptr<QVTransactionCell> row(int section, int index) {
    return std::dynamic_pointer_cast<QVTransactionCell>(
        page->tableView()->cellForRowAtIndexPath(ui::IndexPath{section, index}));
  }
  // Taps the row's button at its place on the screen, as a finger would. Returns null when the row
  // is missing or no panel came up, so callers can assert on the result.
  std::shared_ptr<QVTransactionShadeView> openShade(int section = 0, int index = 0) {
    const auto cell = row(section, index);
    if (!cell) return nullptr;
    app.driver.tap(ui::TestDriver::screenCenter(*cell->moreBtn()));
    app.driver.runUntilIdle();
    return app.driver.findByClass<QVTransactionShadeView>();
  }
  // The 0.6 seconds give a panel that closes on this choice time to disappear before the test
  // looks for it.
  void tapShade(const QString& title) {
    const auto button = app.driver.find(title);
    ASSERT_TRUE(button) << title.toStdString();
    app.driver.tap(*button);
    app.driver.advance(0.6);
  }

  TradingApp app;
  std::shared_ptr<QVTransactionViewController> tab;
  std::shared_ptr<QVPositionsViewController> page;
};

TEST_F(PositionsPageTest, HoldingsAreSplitBySideAndSortedByProfit) {
  // Arguments after the symbol: quantity, average price, value, leverage, profit. The sign of the
  // quantity picks the side, and the given order is deliberately unsorted.
  openTab({holding(QStringLiteral("AAA"), 2, 10, 22, 10, 5),
           holding(QStringLiteral("BBB"), -3, 110, -300, 10, 20),
           holding(QStringLiteral("CCC"), 1, 0, 50, 10, -4),
           holding(QStringLiteral("DDD"), 4, 10, 36, 10, 30),
           holding(QStringLiteral("EEE"), -1, 90, -100, 10, -8)});
  auto symbols = [](const std::vector<std::shared_ptr<QVHolds>>& list) {
    QStringList names;
    for (const auto& hold : list)
      names << hold->symbol.value_or(QString());
    return names;
  };
  // Within each side the profit falls from top to bottom: 30, 5, -4 for the long holdings and 20,
  // -8 for the short ones.
  EXPECT_EQ(symbols(page->roseArray()), (QStringList{"DDD", "AAA", "CCC"}));
  EXPECT_EQ(symbols(page->fallArray()), (QStringList{"BBB", "EEE"}));

  const auto shortRow = row(1, 0);
  ASSERT_TRUE(shortRow);
  EXPECT_EQ(shortRow->typeLabel()->text(), QStringLiteral("卖"));
  EXPECT_EQ(shortRow->numLabel()->text(), QStringLiteral("3"));
  // Value divided by quantity with both signs kept: -300 / -3 = 100.
  EXPECT_EQ(shortRow->currentPriceLabel()->text(), QStringLiteral("100.00"));
  // On this row the capital label carries the average price, not the margin figure that the detail
  // screen works out.
  EXPECT_EQ(shortRow->capitalLabel()->text(), QStringLiteral("110.00"));
  // A short holding gains when the price falls: (110 - 100) / 110 * 10 = 0.9091.
  EXPECT_EQ(shortRow->percentageLabel()->text(), QStringLiteral("90.91%"));
  EXPECT_EQ(shortRow->typeImageView()->backgroundColor(), QVTool::greenColor());

  // No average price: 0.00% and the profit in grey, whatever the amount.
  const auto flat = row(0, 2);
  EXPECT_EQ(flat->percentageLabel()->text(), QStringLiteral("0.00%"));
  EXPECT_EQ(flat->percentageLabel()->textColor(),
            QVTool::colorWithHexString(QStringLiteral("#999999")));
  EXPECT_EQ(flat->profitandLabel()->text(), QStringLiteral("-4.00"));
  EXPECT_EQ(flat->profitandLabel()->textColor(),
            QVTool::colorWithHexString(QStringLiteral("#999999")));

  // An empty snapshot clears the rows but keeps both sections, so section numbers stay valid
  // without holdings.
  app.deliver(snapshot({}));
  EXPECT_EQ(page->tableView()->numberOfSections(), 2);
  EXPECT_EQ(
      page->tableView()->numberOfRowsInSection(0) + page->tableView()->numberOfRowsInSection(1), 0);
}

TEST_F(PositionsPageTest, TheActionPanelKeepsOneHundredSixtyPointsAboveTheBottom) {
  struct Case {
    double top;
    double panelTop;
  };
  for (const Case& c :
       {Case{667 - 100, 667 - 160}, Case{667 - 300, 667 - 300}, Case{667 - 160, 667 - 160}}) {
    // The frame passed in is that of the tapped button, and the panel is placed from it: 158
    // points to the left, with its top level with the button unless that is too low.
    auto shade = ui::View::create<QVTransactionShadeView>(QRectF(330, c.top, 12, 24));
    // The lowest top allowed is 667 - 160 = 507. A button at 567 is pulled up to 507, one at 367
    // keeps its height, and one at exactly 507 is the boundary.
    EXPECT_EQ(shade->handleView()->frame(), QRectF(330 - 158, c.panelTop, 133, 133)) << c.top;
  }
}

TEST_F(PositionsPageTest, CloseAsksFirstAndSendsOneCloseAtATime) {
  openTab({holding(QStringLiteral("EUR/USD"), 2, 1.08, 2.2, 100, 12.5)});
  ASSERT_TRUE(openShade());
  app.driver.saveSnapshot(QStringLiteral("trading_positions_popup"));
  tapShade(QStringLiteral("平仓"));
  EXPECT_FALSE(app.driver.findByClass<QVTransactionShadeView>()) << "a choice closes the shade";
  ASSERT_TRUE(app.driver.find(kQuestion));
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("取消")));
  app.settle();
  EXPECT_TRUE(app.received(kClose, "DELETE").empty());

  // The broker answers slowly: a second close while the first is out asks nothing, sends nothing.
  broker::Answer slow = broker::Answer::json(200, boost::json::object{{"msg", "平仓成功"}});
  // The delay leaves a window in which the first close is still unanswered, needed for the second
  // attempt below.
  slow.delay = 3.0;
  app.server.script("DELETE", kClose, slow);
  openShade();
  tapShade(QStringLiteral("平仓"));
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
  // Runs only until idle; settling here could wait for the answer and end the very state being
  // tested.
  app.driver.runUntilIdle();
  ASSERT_TRUE(page->isClosing());
  openShade();
  tapShade(QStringLiteral("平仓"));
  EXPECT_FALSE(app.driver.find(kQuestion));
  ASSERT_TRUE(app.waitFor([&] { return !page->isClosing(); }));
  const auto closes = app.received(kClose, "DELETE");
  ASSERT_EQ(closes.size(), 1u);
  // The holding is named by its symbol alone; no quantity is sent with the close.
  EXPECT_EQ(closes[0].query, (broker::Fields{{"symbol", "EUR/USD"}}));
  EXPECT_TRUE(app.driver.findByClass<QVPositionCloseWarningView>()) << "the close notice";
  // The notice removes itself, and 2.5 seconds are enough for it to be gone.
  app.driver.advance(2.5);
  EXPECT_FALSE(app.driver.findByClass<QVPositionCloseWarningView>());

  app.server.script("DELETE", kClose, broker::Answer::error(422, "休市中"));
  openShade();
  tapShade(QStringLiteral("平仓"));
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
  app.settle();
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QStringLiteral("平仓失败,请稍后再试!"));
  // A failed close must also clear the flag, or the page would refuse every later close.
  EXPECT_FALSE(page->isClosing());
}

TEST_F(PositionsPageTest, AnOlderConfirmationTakenAwayByCodeRunsNothing) {
  openTab({holding(QStringLiteral("EUR/USD"), 2, 1.08, 2.2, 100, 12.5)});
  openShade();
  tapShade(QStringLiteral("平仓"));
  const auto first = page->confirmation()->alertView();
  ASSERT_TRUE(first);
  // Calls the page directly because the open alert would cover the button a user needs to ask
  // again.
  page->closeOut();  // asked again by code: the open one goes
  app.driver.runUntilIdle();
  ASSERT_NE(page->confirmation()->alertView(), first);
  EXPECT_FALSE(first->isVisible());
  // The first alert's "确定", pressed late, does nothing; the open one's "取消" neither.
  page->confirmation()->alertViewClickedButtonAtIndex(*first, 0);
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("取消")));
  app.settle();
  EXPECT_TRUE(app.received(kClose, "DELETE").empty());
}

TEST_F(PositionsPageTest, AddAndRowTapsOpenTheProductAndStopOrdersTheStopScreen) {
  openTab({holding(QStringLiteral("EUR/USD"), 2, 1.08, 2.2, 100, 12.5, 5)});
  openShade();
  tapShade(QStringLiteral("加仓"));
  app.settle();
  auto opened = app.openedAs(QStringLiteral("QVMarketDetialViewController"));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]->values.product->symbol, QStringLiteral("EUR/USD"));
  EXPECT_EQ(opened[0]->values.product->id, 101);
  // The panel's route passes a product without precision although the holding has 5; the row tap
  // further down does carry it.
  EXPECT_FALSE(opened[0]->values.product->precision);
  EXPECT_EQ(app.navigation->topViewController(), opened[0]);
  app.navigation->popViewControllerAnimated(false);
  app.settle();

  // Clears the selection first, so that the tap that follows selects the row afresh.
  page->tableView()->selectRowAtIndexPath(std::nullopt, false, ui::TableViewScrollPosition::None);
  app.driver.tap(ui::TestDriver::screenCenter(*row(0, 0)->nameLabel()));
  app.settle();
  opened = app.openedAs(QStringLiteral("QVMarketDetialViewController"));
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1]->values.product->precision, 5);
  EXPECT_TRUE(opened[1]->hidesBottomBarWhenPushed());
  app.navigation->popViewControllerAnimated(false);
  app.settle();

  // Stop orders: the stop-order screen in its own stack; once it placed its orders the tab
  // shows its pending orders and its stack pops one screen.
  app.navigation->pushViewController(ui::ViewController::create<ui::ViewController>(), false);
  app.navigation->popViewControllerAnimated(false);
  openShade();
  tapShade(QStringLiteral("止盈/止损"));
  app.settle();
  const auto stops = page->stopOrders();
  ASSERT_TRUE(stops);
  EXPECT_EQ(stops->hold()->symbol, QStringLiteral("EUR/USD"));
  EXPECT_EQ(stops->productID(), QStringLiteral("101"));
  ASSERT_TRUE(stops->navigationController());
  // A spare screen on the tab's own stack makes the single pop visible: once it is gone, the tab
  // is on top again.
  app.navigation->pushViewController(ui::ViewController::create<ui::ViewController>(), false);
  app.settle();
  stops->dismissedBlock()();
  app.settle();
  // Segment 1 is the list of pending orders.
  EXPECT_EQ(tab->segmentedIndex(), 1);
  EXPECT_EQ(app.navigation->topViewController(), tab);
}

TEST_F(PositionsPageTest, DuringTheGuidedTourOnlyCloseActs) {
  openTab({holding(QStringLiteral("EUR/USD"), 2, 1.08, 2.2, 100, 12.5)});
  // Set only after the page is up, so the page must read the flag at the time of the tap and not
  // when it is built.
  rt::UserDefaults::standard().setBool(QStringLiteral("NewGuideState"), true);
  // A row tap opens the panel instead of the product.
  app.driver.tap(ui::TestDriver::screenCenter(*row(0, 0)->nameLabel()));
  app.driver.runUntilIdle();
  ASSERT_TRUE(app.driver.findByClass<QVTransactionShadeView>());
  // Both taps are swallowed without closing the panel, which is why the second can follow without
  // opening it again.
  tapShade(QStringLiteral("加仓"));
  tapShade(QStringLiteral("止盈/止损"));
  EXPECT_TRUE(app.driver.findByClass<QVTransactionShadeView>()) << "the panel stays";
  EXPECT_TRUE(app.openedAs(QStringLiteral("QVMarketDetialViewController")).empty());
  EXPECT_FALSE(page->stopOrders());
  tapShade(QStringLiteral("平仓"));
  EXPECT_TRUE(app.driver.find(kQuestion));
  // Resets the process-wide flag so that later tests see the normal behaviour.
  rt::UserDefaults::standard().setBool(QStringLiteral("NewGuideState"), false);
}

}  // namespace
