/*
 * Runs the trading screens against the demo broker, from a tap or a typed order to the position,
 * order and announcement that come back. Orders leave through the product screen or the positions
 * page, and their effects return through the account feed and the refetched lists. Those effects
 * arrive asynchronously, so the tests poll with waitFor before they read them. The fixture signs
 * in and waits for the first holdings, and every test builds on the demo user's EUR/USD or XAU/USD
 * position.
 */
#include <gtest/gtest.h>

#include "app/api/QVOrder.h"
#include "app/base/QVScreenNames.h"
#include "app/detail/QVDetailScreens.h"
#include "app/detail/QVMarketDetialViewController.h"
#include "app/trading/QVEntrustViewController.h"
#include "app/trading/QVHistoryOrderCell.h"
#include "app/trading/QVHoldingFigures.h"
#include "app/trading/QVMarketPositionView.h"
#include "app/trading/QVMarketTradeView.h"
#include "app/trading/QVPositionChangeHUDView.h"
#include "app/trading/QVPositionsViewController.h"
#include "app/trading/QVRestOrderViewController.h"
#include "app/trading/QVSurplusView.h"
#include "app/trading/QVTradeViewController.h"
#include "app/trading/QVTransTrustCell.h"
#include "app/trading/QVTransactionCell.h"
#include "app/trading/QVTransactionViewController.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/text_field.h"
#include "tools/broker/realtime_demo.h"
#include "trading_test_support.h"

namespace {

using tradingtest::enter;
using tradingtest::TradingApp;

// Null means that the symbol is in neither list, which the tests use both to wait for a first
// snapshot and to see that a position is closed.
std::shared_ptr<QVHolds> holdingOf(const QVPositionsViewController& page, const QString& symbol) {
  for (const auto* list : {&page.roseArray(), &page.fallArray()})
    for (const auto& hold : *list)
      if (hold->symbol == symbol) return hold;
  return nullptr;
}

// Signed in as the demo user with the real feed, the trading tab at the root of the stack and
// the product detail screen as the product screen.
class TradingEndToEndTest : public ::testing::Test {
 protected:
  // The app member exists before this body runs, so registerAll comes after the recording screens
  // its constructor registered, and openProduct gets the real product screen. The wait proves that
  // the feed has linked; it is an EXPECT because gtest's ASSERT macros cannot be used in a
  // constructor.
  TradingEndToEndTest() {
    QVDetailScreens::registerAll();
    app.signIn();
    tab = app.show(ui::ViewController::create<QVTransactionViewController>());
    EXPECT_TRUE(app.waitFor([&] { return holding(QStringLiteral("EUR/USD")) != nullptr; }));
  }

  // Looks the symbol up afresh on each call, so a condition that polls it sees the newest snapshot
  // rather than a holding kept from an earlier one.
  std::shared_ptr<QVHolds> holding(const QString& symbol) {
    return holdingOf(*tab->positionVC(), symbol);
  }
  // The product passed in carries nothing but its id; the screen loads the rest. An order can be
  // entered only once the model and the account figures are there, so both are waited for. The
  // cast is unchecked and relies on the registration in the constructor.
  std::shared_ptr<QVMarketDetialViewController> openProduct(qint64 id) {
    auto product = std::make_shared<QVProduct>();
    product->id = id;
    QVScreenValues values;
    values.product = product;
    auto host = std::static_pointer_cast<QVMarketDetialViewController>(
        QVScreens::shared().make(QVScreenNames::kMarketDetialViewController, values));
    app.navigation->pushViewController(host, false);
    EXPECT_TRUE(app.waitFor([&] { return host->detialModel() && host->tradeView()->finance(); }));
    return host;
  }
  void back() {
    app.navigation->popViewControllerAnimated(false);
    app.settle();
  }
  void tapSegment(const QString& title) {
    ASSERT_TRUE(app.driver.tap(*app.driver.find(title)));
    app.settle();
  }
  // The symbol must be held: the holding is dereferenced, and the row search ends only when it
  // finds the symbol. Long positions are section 0, from roseArray, and short ones section 1, from
  // fallArray.
  void openShadeFor(const QString& symbol) {
    auto& page = *tab->positionVC();
    const bool longSide = QVHoldingFigures::isLong(*holding(symbol));
    const auto& list = longSide ? page.roseArray() : page.fallArray();
    int row = 0;
    while (list[row]->symbol != symbol)
      ++row;
    const auto cell = std::dynamic_pointer_cast<QVTransactionCell>(
        page.tableView()->cellForRowAtIndexPath(ui::IndexPath{longSide ? 0 : 1, row}));
    ASSERT_TRUE(cell);
    cell->selectCell();
    app.driver.runUntilIdle();
  }
  void choose(const QString& title) {
    ASSERT_TRUE(app.driver.tap(*app.driver.find(title)));
    app.driver.advance(0.6);
  }

  TradingApp app;
  std::shared_ptr<QVTransactionViewController> tab;
};

TEST_F(TradingEndToEndTest, AMarketBuyShowsAsAPositionAnAnnouncedFillAndABlinkingOrder) {
  tapSegment(QStringLiteral("交易"));  // the all-orders page exists from now on
  tapSegment(QStringLiteral("持仓"));
  // The demo user already holds EUR/USD, so the fill is recognised by a quantity one higher than
  // this, not by a new row.
  const double before = holding(QStringLiteral("EUR/USD"))->qty.value_or(0);
  std::vector<QString> bar;
  // Records each announcement and still shows the bar, so that the picture saved below contains
  // it.
  QVPusherManger::sharedManager()->setPositionChangeHUD([&bar](const QString& status) {
    bar.push_back(status);
    QVPositionChangeHUDView::showWithStatus(status);
  });

  const auto host = openProduct(101);
  // The holding panel follows the snapshots that arrive while the screen is loaded: a price
  // step rewrites the account.
  app.server.withStore([](broker::Store& store) { broker::publishMarket(store); });
  // A top of 667 is where the panel stays when there is no holding, as the closed-position test
  // checks; anything less means it has come up.
  EXPECT_TRUE(app.waitFor([&] { return host->positionView()->frame().top() < 667; }))
      << "the demo user holds EUR/USD";
  enter(*host->tradeView()->amountField(), QStringLiteral("1"));
  ASSERT_TRUE(app.driver.tap(*host->tradeView()->buyButton()));
  ASSERT_TRUE(app.waitFor([&] { return !bar.empty(); }));
  EXPECT_TRUE(bar.front().startsWith(QStringLiteral("已成交:EUR/USD 买入(即时) 1")))
      << bar.front().toStdString();
  // The order's answer may come after its fill was announced.
  EXPECT_TRUE(app.waitFor([&] { return host->tradeView()->amountField()->text().isEmpty(); }));
  app.driver.saveSnapshot(QStringLiteral("trading_end_to_end_fill_bar"));

  back();
  ASSERT_TRUE(app.waitFor([&] { return holding(QStringLiteral("EUR/USD"))->qty == before + 1; }));
  // The all-orders page fetched again and its pushed row blinked once.
  const auto trades = tab->tradeVC();
  // No blinking row and no pushed order left means that the page has finished with the announced
  // order, so its rows can be read.
  ASSERT_TRUE(app.waitFor(
      [&] { return trades->blinkIndex() == QVTradeViewController::kNoBlink && !trades->order(); }));
  // The new order is expected in the top row, already in its filled state.
  const auto first = std::dynamic_pointer_cast<QVHistoryOrderCell>(
      trades->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, 0}));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->stateLabel()->text(), QStringLiteral("已成交"));

  // The profit moves with the broker's price.
  const double profit = holding(QStringLiteral("EUR/USD"))->converted_profit_and_loss.value_or(0);
  // A long position gains when the price rises, so this relies on 1.2 being above the price at
  // which the profit was read. The price stays pinned until it is released at the end of the test.
  ASSERT_TRUE(app.server.pinPrice("EUR/USD", 1.2));
  ASSERT_TRUE(app.waitFor([&] {
    return holding(QStringLiteral("EUR/USD"))->converted_profit_and_loss.value_or(0) > profit;
  }));
  app.server.releasePrice("EUR/USD");
}

TEST_F(TradingEndToEndTest, ALimitOrderWaitsOnThePendingPageAndIsCancelledThere) {
  const auto host = openProduct(101);
  auto& panel = *host->tradeView();
  panel.delegationButtonDidClick();
  // A buy limit of 0.9 is far enough below the market to stay unfilled while the test looks for
  // it.
  enter(*panel.priceField(), QStringLiteral("0.9"));
  enter(*panel.amountField(), QStringLiteral("1"));
  ASSERT_TRUE(app.driver.tap(*panel.buyButton()));
  // This only shows that the request has reached the server; settle then waits for its answer
  // before the screen is left.
  ASSERT_TRUE(app.waitFor([&] { return !app.received("/api/v2/orders", "POST").empty(); }));
  app.settle();
  back();
  tapSegment(QStringLiteral("委托"));
  const auto pending = tab->entrustVC();
  ASSERT_TRUE(app.waitFor([&] { return !pending->delegateOrderArr().empty(); }));
  int row = -1;
  // Other orders may be pending too, so the row is found by its price. The id is kept because the
  // row numbers may change once the order is gone.
  for (std::size_t i = 0; i < pending->delegateOrderArr().size(); ++i)
    if (pending->delegateOrderArr()[i]->price == 0.9) row = static_cast<int>(i);
  ASSERT_GE(row, 0);
  const qint64 id = *pending->delegateOrderArr()[row]->id;
  const auto cell = std::dynamic_pointer_cast<QVTransTrustCell>(
      pending->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, row}));
  ASSERT_TRUE(cell);
  // The cell only asks for confirmation; the cancellation goes out with the alert's button.
  cell->deleteOrder();
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
  ASSERT_TRUE(app.waitFor([&] {
    for (const auto& order : pending->delegateOrderArr())
      if (order->id == id) return false;
    return true;
  }));
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Success), QStringLiteral("已提交!"));
}

TEST_F(TradingEndToEndTest, AClosedPositionLeavesThePageAndTheProductScreen) {
  openShadeFor(QStringLiteral("EUR/USD"));
  choose(QStringLiteral("平仓"));
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
  // The product screen is opened only after the holding is gone, so that it starts from an account
  // without one.
  ASSERT_TRUE(app.waitFor([&] { return holding(QStringLiteral("EUR/USD")) == nullptr; }));
  const auto host = openProduct(101);
  // Half a second gives a panel that wrongly came up the time to move.
  app.driver.advance(0.5);
  EXPECT_EQ(host->positionView()->frame().top(), 667) << "no holding, no panel";
}

TEST_F(TradingEndToEndTest, StopOrdersWaitAndTheStopLossFillsWhenThePriceCrossesIt) {
  const auto gold = holding(QStringLiteral("XAU/USD"));
  ASSERT_TRUE(gold);
  // The short position of 10 decides the directions below: it gains when the price falls and loses
  // when it rises.
  ASSERT_EQ(QVHoldingFigures::wholeQty(*gold), -10);
  const double latest = QVHoldingFigures::latestPrice(*gold);
  openShadeFor(QStringLiteral("XAU/USD"));
  choose(QStringLiteral("止盈/止损"));
  app.settle();
  const auto stops = tab->positionVC()->stopOrders();
  ASSERT_TRUE(stops && stops->surplusView() && stops->lossView());
  // The take-profit goes below the price and the stop-loss above it, each rounded outwards to a
  // whole number. With a latest price of 2030.4 they are 1980 and 2081, and the price pinned later
  // is 2101.
  enter(*stops->surplusView()->sinceTextField(), QString::number(std::floor(latest - 50)));
  enter(*stops->lossView()->sinceTextField(), QString::number(std::ceil(latest + 50)));
  stops->reverseCloseOut();
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
  ASSERT_TRUE(app.waitFor([&] { return tab->segmentedIndex() == 1; }))
      << "placed, the tab shows its pending orders";
  const auto pending = tab->entrustVC();
  // Both stops have to be listed before the price is moved, otherwise the fill could not be told
  // from an order that was never placed. An order may lack its product, so that is tested before
  // the symbol.
  ASSERT_TRUE(app.waitFor([&] {
    int stopsFound = 0;
    for (const auto& order : pending->delegateOrderArr())
      if (order->product && order->product->symbol == QStringLiteral("XAU/USD") &&
          (order->ord_type == 2 || order->ord_type == 3))
        ++stopsFound;
    return stopsFound >= 2;
  }));
  app.settle();
  app.driver.saveSnapshot(QStringLiteral("trading_end_to_end_stops_pending"));

  // The price crosses the stop-loss: the buy stop fills and the short holding is gone.
  ASSERT_TRUE(app.server.pinPrice("XAU/USD", std::ceil(latest + 50) + 20));
  // The holding is looked up again here, since the pointer taken at the start would stay set after
  // the position is closed.
  ASSERT_TRUE(app.waitFor([&] { return holding(QStringLiteral("XAU/USD")) == nullptr; }));
  app.server.releasePrice("XAU/USD");
}

}  // namespace
