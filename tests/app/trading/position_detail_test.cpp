/*
 * Runs the detail screen of one holding inside a TradingApp with a scripted broker. The fixture
 * signs in without a live feed, so each test hands snapshots to the screen through app.deliver and
 * then reads labels, footer state, heads-up messages and the navigation stack. open() puts the
 * screen above a plain root controller, and tapFooter() drives the footer buttons by title.
 * Closing a holding goes through a DELETE to the broker, whose answer decides whether the screen
 * stays or pops.
 */
#include <gtest/gtest.h>

#include "app/api/QVProduct.h"
#include "app/core/QVTool.h"
#include "app/market/QVRemindSettingViewController.h"
#include "app/trading/QVRestOrderViewController.h"
#include "app/trading/QVTradeDetailFooterView.h"
#include "app/trading/QVTransDetailCell.h"
#include "app/trading/QVTransactionDetailViewController.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "trading_test_support.h"

namespace {

using tradingtest::holding;
using tradingtest::snapshot;
using tradingtest::TradingApp;

const std::string kClose = "/api/v2/holds/sell";

class PositionDetailTest : public ::testing::Test {
 protected:
  PositionDetailTest() { app.signInWithoutFeed(); }

  // The plain controller underneath gives the stack something to fall back to, so a test can see
  // this screen leave by comparing the top controller with detail.
  void open(std::shared_ptr<QVHolds> hold) {
    app.show(ui::ViewController::create<ui::ViewController>());
    detail = ui::ViewController::create<QVTransactionDetailViewController>();
    detail->setHold(std::move(hold));
    app.navigation->pushViewController(detail, false);
    app.settle();
  }
  // Order of the texts: quantity, profit, capital, profit ratio, cost price, position ratio. The
  // tests index into it, so [0] is the quantity and [3] the ratio.
  std::vector<QString> figures() const {
    return {detail->numLabel()->text(),       detail->earnLabel()->text(),
            detail->capitalLabel()->text(),   detail->profitandLabel()->text(),
            detail->costPriceLabel()->text(), detail->positionRatioLabel()->text()};
  }
  // A failed ASSERT here ends this helper but not the test that called it. The driver runs only
  // until idle and does not settle, which leaves a delayed broker answer still outstanding after
  // the tap.
  void tapFooter(const QString& title) {
    const auto button = app.driver.find(title);
    ASSERT_TRUE(button);
    ASSERT_TRUE(app.driver.tap(*button));
    app.driver.runUntilIdle();
  }

  TradingApp app;
  std::shared_ptr<QVTransactionDetailViewController> detail;
};

TEST_F(PositionDetailTest, TheFiguresOfAShortAndALongHolding) {
  // Quantity -3, average price 100, value -306, leverage 10, profit -6. The capital is 100 * 3 /
  // 10 = 30.00. The price is -306 / -3 = 102, and for a short holding the ratio is (100 - 102) /
  // 100 * 10 = -20.00%.
  open(holding(QStringLiteral("XAU/USD"), -3, 100, -306, 10, -6));
  EXPECT_EQ(figures(), (std::vector<QString>{"3", "-6.00", "30.00", "-20.00%", "100.00", "USD"}));
  EXPECT_EQ(detail->profitandLabel()->textColor(), QVTool::greenColor());
  EXPECT_EQ(detail->earnLabel()->textColor(), QVTool::greenColor());
  EXPECT_EQ(detail->hold()->price, 102) << "value ÷ qty with its sign";
  const auto header = std::dynamic_pointer_cast<QVTransDetailCell>(
      detail->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, 0}));
  ASSERT_TRUE(header);
  EXPECT_EQ(header->currentPriceLabel()->text(), QStringLiteral("102.00"));
  // The chart row holds the chart subsystem's screen, made with the holding's product.
  const auto charts = app.openedAs(QStringLiteral("QVChartPortraitViewController"));
  ASSERT_EQ(charts.size(), 1u);
  EXPECT_EQ(charts[0]->values.product->symbol, QStringLiteral("XAU/USD"));
  EXPECT_EQ(charts[0]->values.product->current_price, 102);

  // The open market switched the footer on.
  EXPECT_TRUE(detail->footerView()->actionsEnabled());
  ASSERT_TRUE(detail->qvProduct());
  app.driver.saveSnapshot(QStringLiteral("trading_position_detail_footer_on"));

  // Divisors of 0: "--" rather than a division by zero.
  auto flat = holding(QStringLiteral("XAU/USD"), 2, 0, 110, 0, 3);
  // Average price and leverage are both 0 here, which blanks capital and ratio. The profit of 3
  // needs no division and still shows, and the cost label keeps the 100.00 of the first holding.
  app.deliver(snapshot({flat}));
  EXPECT_EQ(figures(), (std::vector<QString>{"2", "3.00", "--", "--", "100.00", "USD"}));

  // A long holding: 50.00% in the rise colour, a capital of 20.00; the cost stays.
  app.deliver(snapshot({holding(QStringLiteral("XAU/USD"), 2, 50, 110, 5, 0)}));
  // The price is 110 / 2 = 55, so the ratio is (55 - 50) / 50 * 5 = 50.00%, taken from the price
  // and not from the profit, which is 0 and shows as "--" in grey.
  EXPECT_EQ(figures(), (std::vector<QString>{"2", "--", "20.00", "50.00%", "100.00", "USD"}));
  EXPECT_EQ(detail->profitandLabel()->textColor(), QVTool::redColor());
  EXPECT_EQ(detail->earnLabel()->textColor(),
            QVTool::colorWithHexString(QStringLiteral("#999999")));
  EXPECT_EQ(detail->hold()->price, 55);

  // A snapshot without the symbol changes nothing; an empty one redraws from the holding.
  const auto shown = detail->hold();
  app.deliver(snapshot({holding(QStringLiteral("EUR/USD"), 9, 1, 9, 1, 1)}));
  EXPECT_EQ(detail->hold(), shown);
  EXPECT_EQ(figures()[0], QStringLiteral("2"));
  // shown points to the very object the screen holds, so this write is what the redraw after the
  // empty snapshot picks up.
  shown->qty = 0;
  app.deliver(snapshot({}));
  EXPECT_EQ(figures()[0], QStringLiteral("0"));
  // With quantity 0 the price falls back to |value| = 110, and the short formula gives (50 - 110)
  // / 50 * 5 = -6, hence -600.00%.
  EXPECT_EQ(figures()[3], QStringLiteral("-600.00%")) << "0 counts as short, at |value|";
}

TEST_F(PositionDetailTest, AClosedMarketLeavesTheFooterOff) {
  open(holding(QStringLiteral("USD/TRY"), 1, 32, 32.5, 100, 1));
  EXPECT_FALSE(detail->footerView()->actionsEnabled());
  EXPECT_FALSE(detail->qvProduct());
  // The footer as a whole still takes touches; what a closed market switches off is its actions.
  EXPECT_TRUE(detail->footerView()->isUserInteractionEnabled());
  app.driver.saveSnapshot(QStringLiteral("trading_position_detail_footer_off"));
  // The alert editor opens without a product record.
  detail->gotoSettingRemind();
  app.settle();
  const auto editor =
      std::dynamic_pointer_cast<QVRemindSettingViewController>(app.navigation->topViewController());
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->title(), QStringLiteral("提醒设置"));
  EXPECT_FALSE(editor->model());
}

TEST_F(PositionDetailTest, CloseAsksThenClosesAndLeaves) {
  open(holding(QStringLiteral("XAU/USD"), 1, 2000, 2030, 100, 3));
  ASSERT_TRUE(detail->footerView()->actionsEnabled());
  // The refusal's own text is not shown to the user: the screen puts up its fixed failure message
  // and stays open for another try.
  app.server.script("DELETE", kClose, broker::Answer::error(422, "休市中"));
  tapFooter(QStringLiteral("平仓"));
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
  app.settle();
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QStringLiteral("平仓失败,请稍后再试!"));
  EXPECT_EQ(app.navigation->topViewController(), detail);

  broker::Answer slow = broker::Answer::json(200, boost::json::object{{"msg", "平仓成功"}});
  // Three seconds keep the request out long enough to check the progress message and to tap the
  // button a second time.
  slow.delay = 3.0;
  app.server.script("DELETE", kClose, slow);
  tapFooter(QStringLiteral("平仓"));
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Progress), QStringLiteral("正在平仓..."));
  tapFooter(QStringLiteral("平仓"));  // while out: no second confirmation
  EXPECT_FALSE(app.driver.find(QStringLiteral("取消")));
  app.settle();
  // One request from the refused close and one from the slow close; the tap made while the latter
  // was out added none.
  EXPECT_EQ(app.received(kClose, "DELETE").size(), 2u);
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Success), QStringLiteral("平仓成功"));
  EXPECT_NE(app.navigation->topViewController(), detail);
}

TEST_F(PositionDetailTest, DuringTheGuidedTourCloseNeedsNoConfirmation) {
  open(holding(QStringLiteral("XAU/USD"), 1, 2000, 2030, 100, 3));
  rt::UserDefaults::standard().setBool(QStringLiteral("NewGuideState"), true);
  app.server.script("DELETE", kClose, broker::Answer::json(200, boost::json::object{}));
  tapFooter(QStringLiteral("平仓"));
  app.settle();
  EXPECT_EQ(app.received(kClose, "DELETE").size(), 1u);
  // The standard defaults are shared by the whole process, so the flag is put back for the tests
  // that follow.
  rt::UserDefaults::standard().setBool(QStringLiteral("NewGuideState"), false);
}

TEST_F(PositionDetailTest, StopOrdersProductAndChartsOpenFromTheScreen) {
  open(holding(QStringLiteral("XAU/USD"), 1, 2000, 2030, 100, 3));
  tapFooter(QStringLiteral("止盈/止损"));
  app.settle();
  const auto first = detail->resetOrderVC();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->productID(), QStringLiteral("201"));
  first->dismissVC();
  app.settle();
  tapFooter(QStringLiteral("止盈/止损"));
  app.settle();
  const auto second = detail->resetOrderVC();
  // Each tap makes a new stop-order screen instead of reusing the dismissed one, so resetOrderVC()
  // has to be read again.
  ASSERT_NE(second, first);
  // Only the latest stop-order screen follows the live holding.
  const auto updated = holding(QStringLiteral("XAU/USD"), 1, 2000, 2040, 100, 4);
  app.deliver(snapshot({updated}));
  EXPECT_EQ(second->hold(), updated);
  EXPECT_NE(first->hold(), updated);
  // Once it placed its orders this screen pops and the tab is asked for its pending orders.
  int page = -1;
  // The callback writes to the local page by reference, so the observer must be removed before the
  // test returns.
  const auto observer =
      QVNotify::observe(QVNotes::LossOrSurplus, {}, [&page](int index) { page = index; });
  // Calls the block directly, standing in for a stop-order screen that has finished placing its
  // orders.
  second->dismissedBlock()();
  app.settle();
  EXPECT_EQ(page, 1);
  EXPECT_NE(app.navigation->topViewController(), detail);
  rt::NotificationCenter::defaultCenter().removeObserver(observer);
}

TEST_F(PositionDetailTest, AddOpensTheProductAndTheChartOpensLandscape) {
  open(holding(QStringLiteral("XAU/USD"), 1, 2000, 2030, 100, 3));
  detail->openDetailVC();
  app.settle();
  const auto landscape = app.openedAs(QStringLiteral("QVChartLandscapeViewController"));
  ASSERT_EQ(landscape.size(), 1u);
  EXPECT_EQ(landscape[0]->values.hold, detail->hold());
  EXPECT_TRUE(landscape[0]->values.isTransVC);
  EXPECT_EQ(landscape[0]->values.product->current_price, 2030);
  // The landscape chart has to go first, since the footer button tapped next belongs to the screen
  // beneath it.
  landscape[0]->dismissViewControllerAnimated(false);
  app.settle();
  tapFooter(QStringLiteral("加/减仓"));
  app.settle();
  const auto product = app.openedAs(QStringLiteral("QVMarketDetialViewController"));
  ASSERT_EQ(product.size(), 1u);
  EXPECT_EQ(product[0]->values.product->id, 201);
}

}  // namespace
