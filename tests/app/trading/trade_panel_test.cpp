#include <gtest/gtest.h>

#include "app/api/QVProduct.h"
#include "app/core/widgets/QVPopMenu.h"
#include "app/trading/QVConfirmAlert.h"
#include "app/trading/QVMarketPositionView.h"
#include "app/trading/QVMarketTradeView.h"
#include "app/trading/QVOrderPlacement.h"
#include "app/trading/QVRestOrderViewController.h"
#include "app/trading/QVTradePanelHost.h"
#include "platform/ui/containers/picker_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/views/keyboard.h"
#include "trading_test_support.h"

namespace {

using tradingtest::holding;
using tradingtest::snapshot;
using tradingtest::TradingApp;
namespace json = boost::json;

const std::string kOrders = "/api/v2/orders";

std::shared_ptr<QVProduct> product(std::optional<qint64> leverage = 100, int precision = 5) {
  auto made = std::make_shared<QVProduct>();
  made->id = 101;
  made->symbol = QStringLiteral("EUR/USD");
  made->usd_rate = 1;
  made->leverage = leverage;
  made->precision = precision;
  made->current_price = 1.2;
  made->status = true;
  return made;
}

std::shared_ptr<QVPushProduct> tick(double price, int precision = 5) {
  auto made = std::make_shared<QVPushProduct>();
  made->price = price;
  made->precision = precision;
  return made;
}

// Types into a field as a person or a paste does.
void enter(ui::TextField& field, const QString& text) {
  field.setText(text);
  field.sendActionsForControlEvents(ui::ControlEvent::EditingChanged);
}

class TradePanelTest : public ::testing::Test {
 protected:
  std::shared_ptr<QVMarketTradeView> makePanel() {
    auto made = ui::View::create<QVMarketTradeView>(QRectF(0, 10, 375, 215.5));
    made->setProduct(product());
    return made;
  }
  TradingApp app;
};

TEST_F(TradePanelTest, TheEstimateFollowsQuantityAndTheLivePrice) {
  const auto panel = makePanel();
  EXPECT_EQ(panel->orderType(), QStringLiteral("1"));
  EXPECT_EQ(panel->time(), QStringLiteral("0"));
  EXPECT_FALSE(panel->side());
  panel->setPushProduct(tick(1.23456));
  struct Case {
    const char* quantity;
    const char* estimate;
  };
  for (const Case& c : {Case{"10", "0.12346"}, Case{"0", "0.00000"}, Case{"+1", ""},
                        Case{"1 0", ""}, Case{"1.5", ""}, Case{"abc", ""}, Case{"", ""}}) {
    enter(*panel->amountField(), QString::fromLatin1(c.quantity));
    EXPECT_EQ(panel->estimateField()->text(), QString::fromLatin1(c.estimate)) << c.quantity;
  }
  // Ticks re-estimate in immediate mode; before the first tick the product's price counts.
  enter(*panel->amountField(), QStringLiteral("100"));
  panel->setPushProduct(tick(1.3));
  EXPECT_EQ(panel->estimateField()->text(), QStringLiteral("1.30000"));
  const auto fresh = makePanel();
  enter(*fresh->amountField(), QStringLiteral("100"));
  EXPECT_EQ(fresh->estimateField()->text(), QStringLiteral("1.20000"));
  // The estimate is worked out in double: seven significant digits would end it in ...6787.
  fresh->setProduct(product(1, 4));
  fresh->setPushProduct(tick(1.23456789));
  enter(*fresh->amountField(), QStringLiteral("10000"));
  EXPECT_EQ(fresh->estimateField()->text(), QStringLiteral("12345.6789"));
  // A huge quantity is estimated, never converted to an integer.
  enter(*fresh->amountField(), QStringLiteral("99999999999999999999999"));
  EXPECT_FALSE(fresh->estimateField()->text().isEmpty());
}

TEST_F(TradePanelTest, NotEnoughTurnsAboveTheAvailableFundsAndStaysWithoutAnEstimate) {
  const auto panel = makePanel();
  panel->setProduct(product(1, 2));
  panel->setFinance(snapshot({}, 200, 100));
  EXPECT_EQ(panel->usableLabel()->text(), QStringLiteral("可用资金:$100.00"));
  panel->setPushProduct(tick(10, 2));
  enter(*panel->amountField(), QStringLiteral("10"));
  EXPECT_EQ(panel->estimateField()->text(), QStringLiteral("100.00"));
  EXPECT_FALSE(panel->notEnough());
  EXPECT_FALSE(panel->showsTip());
  panel->setPushProduct(tick(10.001, 2));
  EXPECT_EQ(panel->estimateField()->text(), QStringLiteral("100.01"));
  EXPECT_TRUE(panel->notEnough());
  EXPECT_TRUE(panel->showsTip());

  // Emptying the estimate keeps notEnough; so do snapshots without both figures, and a product
  // without leverage (whose estimate is emptied).
  enter(*panel->amountField(), QString());
  EXPECT_TRUE(panel->notEnough());
  EXPECT_FALSE(panel->showsTip());
  panel->setFinance(snapshot({}, 200, std::nullopt));
  EXPECT_EQ(panel->usableLabel()->text(), QString());
  enter(*panel->amountField(), QStringLiteral("1"));
  EXPECT_TRUE(panel->notEnough());
  for (const std::optional<qint64> leverage : {std::optional<qint64>(0), std::optional<qint64>()}) {
    panel->setProduct(product(leverage, 2));
    panel->setFinance(snapshot({}, 200, 100));
    enter(*panel->amountField(), QStringLiteral("1"));
    EXPECT_EQ(panel->estimateField()->text(), QString());
    EXPECT_TRUE(panel->notEnough()) << "left as it was";
  }
}

TEST_F(TradePanelTest, DelegatedOrdersEstimateWithTheTypedPrice) {
  const auto panel = makePanel();
  panel->setPushProduct(tick(1.23456));
  enter(*panel->amountField(), QStringLiteral("10"));
  ASSERT_EQ(panel->estimateField()->text(), QStringLiteral("0.12346"));
  panel->delegationButtonDidClick();
  EXPECT_EQ(panel->orderType(), QStringLiteral("2"));
  EXPECT_EQ(panel->delegate_price(), QStringLiteral("1.23456"));
  EXPECT_EQ(panel->estimateField()->text(), QStringLiteral("0.12346")) << "no recompute";
  EXPECT_FALSE(panel->priceField()->isHidden());
  EXPECT_TRUE(panel->usableLabel()->isHidden());
  EXPECT_NEAR(panel->marker()->frame().center().x(), 375 * 0.75, 0.01);

  enter(*panel->priceField(), QStringLiteral("2"));
  EXPECT_EQ(panel->estimateField()->text(), QStringLiteral("0.20000"));
  panel->setPushProduct(tick(5));
  EXPECT_EQ(panel->estimateField()->text(), QStringLiteral("0.20000")) << "ticks change nothing";
  enter(*panel->priceField(), QStringLiteral("1."));
  EXPECT_EQ(panel->estimateField()->text(), QString());

  panel->immediateButtonDidClick();
  EXPECT_EQ(panel->orderType(), QStringLiteral("1"));
  EXPECT_EQ(panel->delegate_price(), QString());
  EXPECT_EQ(panel->estimateField()->text(), QStringLiteral("0.50000"));
  EXPECT_NEAR(panel->marker()->frame().center().x(), 375 * 0.25, 0.01);
}

class PanelHostTest : public ::testing::Test {
 protected:
  // Opens the host for `productID` (EUR/USD by default) above a root screen.
  void open(qint64 productID = 101) {
    app.show(ui::ViewController::create<ui::ViewController>());
    host = ui::ViewController::create<QVTradePanelHost>();
    auto given = std::make_shared<QVProduct>();
    given->id = productID;
    host->setProduct(given);
    app.navigation->pushViewController(host, false);
    app.settle();
    ASSERT_TRUE(host->detailProduct());
  }
  QVMarketTradeView& panel() { return *host->tradeView(); }
  void press(const std::shared_ptr<ui::Button>& button) {
    ASSERT_TRUE(app.driver.tap(*button));
    app.driver.runUntilIdle();
  }

  TradingApp app;
  std::shared_ptr<QVTradePanelHost> host;
};

TEST_F(PanelHostTest, BuyAndSellCheckTheEntryWarnOnceAndPlaceTheOrder) {
  // Signed out: the login opens.
  open();
  enter(*panel().amountField(), QStringLiteral("10"));
  press(panel().buyButton());
  EXPECT_EQ(app.openedAs(QStringLiteral("QVLoginViewController")).size(), 1u);
  app.navigation->dismissViewControllerAnimated(false);
  app.settle();

  app.signInWithoutFeed();
  app.deliver(snapshot({}, 200, 190));
  host->reloadAccountFinance();
  struct Case {
    const char* quantity;
    bool delegated;
    const char* price;
    const char* refusal;
  };
  const Case cases[] = {
      {"0", false, "", "请输入合法数量"},   {"", false, "", "请输入合法数量"},
      {"abc", false, "", "请输入合法数量"}, {"-5", false, "", "请输入合法数量"},
      {"1", true, "1.", "请输入合法金额"},  {"1", true, "abc", "请输入合法金额"},
  };
  for (const Case& c : cases) {
    if (c.delegated) panel().delegationButtonDidClick();
    enter(*panel().amountField(), QString::fromLatin1(c.quantity));
    if (c.delegated) enter(*panel().priceField(), QString::fromLatin1(c.price));
    app.hud.clear();
    press(panel().saleButton());
    EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QString::fromUtf8(c.refusal)) << c.quantity;
    panel().immediateButtonDidClick();
  }
  EXPECT_TRUE(app.received(kOrders, "POST").empty());

  // Funds short: the first press only warns, the second places the order.
  enter(*panel().amountField(), QStringLiteral("1000000"));
  ASSERT_TRUE(panel().notEnough());
  app.driver.saveSnapshot(QStringLiteral("trading_panel_funds_short"));
  press(panel().buyButton());
  ASSERT_TRUE(app.driver.find(QStringLiteral("您的可用资金不足,是否充值?")));
  EXPECT_FALSE(host->canAlert());
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("取消")));
  EXPECT_TRUE(app.received(kOrders, "POST").empty());

  broker::Answer slow = broker::Answer::json(201, json::object{{"order", {{"id", 5}}}});
  slow.delay = 3.0;
  app.server.script("POST", kOrders, slow);
  press(panel().buyButton());
  EXPECT_FALSE(panel().buyButton()->isEnabled()) << "off until the answer";
  panel().buy();  // a second press while it is out
  app.settle();
  const auto sent = app.received(kOrders, "POST");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].form, (broker::Fields{{"ord_type", "1"},
                                          {"price", "0"},
                                          {"product_id", "101"},
                                          {"qty", "1000000"},
                                          {"side", "1"},
                                          {"time_in_force", "0"}}));
  EXPECT_TRUE(panel().amountField()->text().isEmpty());
  EXPECT_FALSE(panel().estimateField()->text().isEmpty()) << "the estimate stays";
  EXPECT_TRUE(panel().buyButton()->isEnabled());

  // A limit order until cancelled, rejected: the server's text shows.
  app.server.script("POST", kOrders, broker::Answer::error(422, "可用保证金不足"));
  panel().delegationButtonDidClick();
  enter(*panel().priceField(), QStringLiteral("1.0842"));
  enter(*panel().amountField(), QStringLiteral("3"));
  host->tradeView()->didSelectRow(*ui::View::create<ui::PickerView>(), 1, 0);
  press(panel().saleButton());
  app.settle();
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QStringLiteral("可用保证金不足"));
  EXPECT_EQ(app.received(kOrders, "POST").back().form, (broker::Fields{{"ord_type", "2"},
                                                                       {"price", "1.0842"},
                                                                       {"product_id", "101"},
                                                                       {"qty", "3"},
                                                                       {"side", "2"},
                                                                       {"time_in_force", "1"}}));
  EXPECT_EQ(panel().amountField()->text(), QStringLiteral("3")) << "a rejected order keeps it";
}

TEST_F(PanelHostTest, TheValidityMenuWaitsForTheKeyboardToGo) {
  open();
  app.driver.saveSnapshot(QStringLiteral("trading_panel_immediate"));
  ASSERT_TRUE(app.driver.tap(*panel().amountField()));
  app.driver.runUntilIdle();
  ASSERT_TRUE(panel().isEditing());
  ASSERT_TRUE(app.driver.tap(*panel().typeTapArea()));
  EXPECT_FALSE(panel().isEditing());
  EXPECT_FALSE(panel().amountField()->isUserInteractionEnabled());
  app.driver.advance(0.5);
  ASSERT_TRUE(panel().popMenu());
  EXPECT_TRUE(panel().popMenu()->isUp()) << "after the keyboard has gone";
  app.driver.saveSnapshot(QStringLiteral("trading_panel_validity_menu"));
  panel().didSelectRow(*panel().picker(), 1, 0);
  EXPECT_EQ(panel().time(), QStringLiteral("1"));
  EXPECT_EQ(panel().typeField()->text(), QStringLiteral("撤销前有效"));
  EXPECT_TRUE(panel().popMenu()->isUp()) << "choosing does not close the menu";
  panel().popMenu()->dismiss();
  app.driver.advance(0.5);
  EXPECT_TRUE(panel().amountField()->isUserInteractionEnabled());
  // Without a keyboard the menu shows at once; a keyboard that hides unasked opens nothing.
  panel().showPopMenu();
  EXPECT_TRUE(panel().popMenu()->isUp());
  panel().popMenu()->dismiss();
  app.driver.advance(0.5);
  rt::NotificationCenter::defaultCenter().post(ui::KeyboardNotification::DidHide);
  app.driver.advance(0.5);
  EXPECT_FALSE(panel().popMenu()->isUp());

  panel().delegationButtonDidClick();
  app.driver.saveSnapshot(QStringLiteral("trading_panel_delegated"));
}

TEST_F(PanelHostTest, TheHoldingPanelSlidesInForTheProductsHoldingAndOutWithoutIt) {
  app.signInWithoutFeed();
  open();
  const double bottom = 667;
  EXPECT_EQ(host->positionView()->frame().top(), bottom);
  app.deliver(snapshot({holding(QStringLiteral("XAU/USD"), 1, 2000, 2030, 100, 3)}));
  app.driver.advance(0.5);
  EXPECT_EQ(host->positionView()->frame().top(), bottom) << "no holding of EUR/USD";
  app.deliver(snapshot({holding(QStringLiteral("EUR/USD"), 3, 1.10, 3.45, 100, 0.15)}));
  app.driver.advance(0.5);
  EXPECT_EQ(host->positionView()->frame().top(), bottom - 113);
  EXPECT_EQ(host->positionView()->profit_and_lossLabel()->text(), QStringLiteral("0.15(454.55%)"));
  app.driver.saveSnapshot(QStringLiteral("trading_panel_holding_open"));

  // Close asks first and goes out once while it is out.
  broker::Answer slow = broker::Answer::json(200, json::object{{"msg", "平仓成功"}});
  slow.delay = 3.0;
  app.server.script("DELETE", "/api/v2/holds/sell", slow);
  press(host->positionView()->closeOutButton());
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
  ASSERT_TRUE(host->isClosing());
  host->closeOutButtonDidClick();
  app.driver.runUntilIdle();
  EXPECT_FALSE(
      app.driver.find(QStringLiteral("您确定平仓吗?(市价平仓会存在市场价格波动，请知悉！)")));
  app.settle();
  EXPECT_EQ(app.received("/api/v2/holds/sell", "DELETE").size(), 1u);
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Success), QStringLiteral("平仓成功"));

  app.deliver(snapshot({}));
  app.driver.advance(0.5);
  EXPECT_EQ(host->positionView()->frame().top(), bottom);
  app.driver.saveSnapshot(QStringLiteral("trading_panel_holding_closed"));

  // The stop button opens the stop-order screen for the panel's holding.
  app.deliver(snapshot({holding(QStringLiteral("EUR/USD"), 3, 1.10, 3.45, 100, 0.15)}));
  app.driver.advance(0.5);
  press(host->positionView()->stopButton());
  app.settle();
  const auto stops = std::dynamic_pointer_cast<QVRestOrderViewController>(
      app.navigation->presentedViewController()
          ? std::static_pointer_cast<ui::NavigationController>(
                app.navigation->presentedViewController())
                ->topViewController()
          : nullptr);
  ASSERT_TRUE(stops);
  EXPECT_EQ(stops->productID(), QStringLiteral("101"));
}

TEST_F(PanelHostTest, AClosedMarketShowsOnlyTheInformationBand) {
  app.signInWithoutFeed();
  app.deliver(snapshot({holding(QStringLiteral("USD/TRY"), -2, 32.1, -64.4, 100, -1)}));
  open(126);
  app.driver.advance(0.5);
  EXPECT_FALSE(host->detailProduct()->status);
  EXPECT_EQ(host->positionView()->frame().top(), 667 - 69);
  EXPECT_FALSE(host->observesTicks());
}

TEST_F(PanelHostTest, OnlyNewerTicksReachThePanel) {
  app.signInWithoutFeed();
  open();
  ASSERT_TRUE(host->observesTicks());
  enter(*panel().amountField(), QStringLiteral("100"));
  const double t = host->detailProduct()->t.value_or(0);
  app.server.realtimeSet("products/eur-usd",
                         json::object{{"price", 1.5}, {"precision", 5}, {"t", t - 1}});
  app.waitFor([] { return false; }, 0.5);
  EXPECT_NE(panel().estimateField()->text(), QStringLiteral("1.50000")) << "older tick refused";
  app.server.realtimeSet("products/eur-usd",
                         json::object{{"price", 1.5}, {"precision", 5}, {"t", t + 1000}});
  EXPECT_TRUE(
      app.waitFor([&] { return panel().estimateField()->text() == QStringLiteral("1.50000"); }));
}

}  // namespace

namespace {

class SmallScreenPanelHostTest : public ::testing::Test {
 protected:
  TradingApp app{QSizeF(320, 480)};
};

TEST_F(SmallScreenPanelHostTest, ThePanelsFitASmallScreen) {
  app.signInWithoutFeed();
  app.deliver(snapshot({holding(QStringLiteral("EUR/USD"), 3, 1.10, 3.45, 100, 0.15)}));
  app.show(ui::ViewController::create<ui::ViewController>());
  auto host = ui::ViewController::create<QVTradePanelHost>();
  auto given = std::make_shared<QVProduct>();
  given->id = 101;
  host->setProduct(given);
  app.navigation->pushViewController(host, false);
  app.settle();
  const auto& panel = *host->tradeView();
  EXPECT_NEAR(panel.frame().height(), 215.5 * 320 / 375, 1e-9);
  EXPECT_LE(panel.buyButton()->frame().right(), 320);
  EXPECT_EQ(host->positionView()->frame().top(), 480 - 113);
  app.driver.saveSnapshot(QStringLiteral("trading_panel_host_320"));
}

}  // namespace
