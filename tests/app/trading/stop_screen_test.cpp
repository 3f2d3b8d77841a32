/*
 * Drives the stop order screen against a scripted broker: it opens the screen for a holding,
 * enters quantity and stop prices, submits and confirms, then checks the messages shown and the
 * forms the broker received. The fixture's helpers follow that path in order: open, fill, then
 * submitRefusal for input that must be turned down, or reverseCloseOut with confirm for orders
 * that go out. A broker answer has to be scripted before submitting. The root screen and the count
 * of dismissals tell whether the screen closed and whether its block ran.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/trading/QVConfirmAlert.h"
#include "app/trading/QVHoldingActions.h"
#include "app/trading/QVRadioView.h"
#include "app/trading/QVRestOrderViewController.h"
#include "app/trading/QVSurplusView.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/text_field.h"
#include "trading_test_support.h"

namespace {

using tradingtest::enter;
using tradingtest::holding;
using tradingtest::TradingApp;
namespace json = boost::json;

const std::string kOrders = "/api/v2/orders";

class StopScreenTest : public ::testing::Test {
 protected:
  StopScreenTest() { app.signInWithoutFeed(); }

  // Opens the screen for a holding of `qty` at average 1.1 and latest price 1.2.
  void open(double qty) {
    root = app.show(ui::ViewController::create<ui::ViewController>());
    // The holding's value is quantity × 1.2, so the latest price comes out as 1.2 for a short too:
    // -3.6 / -3 = 1.2.
    stops = QVHoldingActions::openStopOrders(
        *root, holding(QStringLiteral("EUR/USD"), qty, 1.1, qty * 1.2, 100, 0, 4),
        QStringLiteral("101"), [this] { ++dismissals; });
    app.settle();
    // A failed ASSERT leaves this helper but not the calling test.
    ASSERT_TRUE(stops->numTextField());
    ASSERT_TRUE(stops->surplusView() && stops->lossView());
  }
  // Writes three fields each time, so an empty string wipes what the previous case left.
  void fill(const QString& quantity, const QString& profit, const QString& loss) {
    enter(*stops->numTextField(), quantity);
    enter(*stops->surplusView()->sinceTextField(), profit);
    enter(*stops->lossView()->sinceTextField(), loss);
  }
  QString submitRefusal() {
    // Cleared first, so the message returned comes from this submit and not from an earlier one.
    app.hud.clear();
    stops->reverseCloseOut();
    app.driver.runUntilIdle();
    return app.lastHud(QVHUD::Kind::Error);
  }
  void confirm() {
    // The confirmation has to be on screen before its button can be pressed, so pending work runs
    // first.
    app.driver.runUntilIdle();
    ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
  }

  // Declared first and so destroyed last, after the pointers to its screens below.
  TradingApp app;
  std::shared_ptr<ui::ViewController> root;
  std::shared_ptr<QVRestOrderViewController> stops;
  int dismissals = 0;
};

TEST_F(StopScreenTest, SubmitChecksInOrderAndSaysTheFirstProblem) {
  open(2);
  EXPECT_EQ(stops->numTextField()->text(), QStringLiteral("2"));
  app.driver.saveSnapshot(QStringLiteral("trading_stop_screen_empty"));
  struct Case {
    const char* quantity;
    const char* profit;
    const char* loss;
    const char* refusal;
  };
  // The latest price is 1.2 and must be passed strictly, so 1.2 is refused on either side. A row
  // spoils one value and keeps those checked before it good: a bad stop-loss is reached with a
  // valid or empty profit price. A leading space or a 0 also makes a profit price illegal.
  const Case cases[] = {
      {"2", "", "", "请输入止盈/止损价格"},      {"", "1.3", "", "数量不能为空"},
      {"abc", "1.3", "", "请输入合法数量"},      {"-999", "1.3", "", "请输入合法数量"},
      {"0", "1.3", "", "数量不能少于1个"},       {"2", "abc", "", "止盈输入不合法"},
      {"2", " 1.3", "", "止盈输入不合法"},       {"2", "0", "", "止盈输入不合法"},
      {"2", "1.2", "", "止盈价应大于最新价"},    {"2", "1.3", "-1", "止损输入不合法"},
      {"2", "1.3", "1.2", "止损价应小于最新价"}, {"2", "", "1.25", "止损价应小于最新价"},
  };
  for (const Case& c : cases) {
    fill(QString::fromLatin1(c.quantity), QString::fromLatin1(c.profit),
         QString::fromLatin1(c.loss));
    EXPECT_EQ(submitRefusal(), QString::fromUtf8(c.refusal))
        << c.quantity << " " << c.profit << " " << c.loss;
  }
  EXPECT_TRUE(app.received(kOrders, "POST").empty());
  // Typing more than the holding brings the field back to the holding's size.
  enter(*stops->numTextField(), QStringLiteral("5"));
  EXPECT_EQ(stops->numTextField()->text(), QStringLiteral("2"));
  // The buttons keep the quantity between 1 and the holding.
  stops->addNum();
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QStringLiteral("最多2个"));
  stops->subNum();
  EXPECT_EQ(stops->numTextField()->text(), QStringLiteral("1"));
  stops->subNum();
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QStringLiteral("数量不能少于1个"));
  EXPECT_EQ(stops->numTextField()->text(), QStringLiteral("1"));
}

TEST_F(StopScreenTest, AShortHoldingsStopsLieTheOtherWayAndAreBuys) {
  open(-3);
  // For a short with the latest price at 1.2, profit has to lie below and loss above, so 1.25 and
  // then 1.15 are refused.
  fill(QStringLiteral("3"), QStringLiteral("1.25"), QString());
  EXPECT_EQ(submitRefusal(), QStringLiteral("止盈价应小于最新价"));
  fill(QStringLiteral("3"), QStringLiteral("1.15"), QStringLiteral("1.15"));
  EXPECT_EQ(submitRefusal(), QStringLiteral("止损价应大于最新价"));
  // After a quantity edit the editors still treat the holding as short.
  fill(QStringLiteral("2"), QString(), QString());
  // The field holds the bare 2; the minus sign comes from the holding.
  EXPECT_EQ(stops->lossView()->num(), -2);

  app.server.script("POST", kOrders,
                    broker::Answer::json(201, json::object{{"order", {{"id", 1}}}}));
  enter(*stops->lossView()->sinceTextField(), QStringLiteral("1.3"));
  stops->reverseCloseOut();
  confirm();
  app.settle();
  const auto sent = app.received(kOrders, "POST");
  ASSERT_EQ(sent.size(), 1u) << "only the stop that is set";
  // The form carries side 1, where a long holding's stops carry 2. The untouched radio gives
  // time_in_force 0.
  EXPECT_EQ(sent[0].form, (broker::Fields{{"ord_type", "3"},
                                          {"product_id", "101"},
                                          {"qty", "2"},
                                          {"side", "1"},
                                          {"stop_px", "1.3"},
                                          {"time_in_force", "0"}}));
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Success), QStringLiteral("止损成功"));
  EXPECT_EQ(dismissals, 1);
}

TEST_F(StopScreenTest, BothStopsGoOutOnceAndTheScreenClosesOnce) {
  open(2);
  broker::Answer slow = broker::Answer::json(201, json::object{{"order", {{"id", 1}}}});
  // The delay keeps both orders unanswered while the checks below look at the submitting state and
  // tap again.
  slow.delay = 3.0;
  app.server.script("POST", kOrders, slow);
  fill(QStringLiteral("1"), QStringLiteral("3456.7"), QStringLiteral("1.1"));
  // Choosing default turns the radio's 0 into 1, which both forms carry as time_in_force.
  stops->radioView()->selectBtn(*stops->radioView()->defaultBtn());
  stops->killKeyboard();
  app.driver.runUntilIdle();
  app.driver.saveSnapshot(QStringLiteral("trading_stop_screen_filled"));
  stops->reverseCloseOut();
  confirm();
  ASSERT_TRUE(stops->isSubmitting());
  EXPECT_FALSE(stops->reverseCloseOutBtn()->isEnabled());
  EXPECT_EQ(app.hud.back().first, QVHUD::Kind::Progress);
  stops->reverseCloseOut();  // a second tap while out
  app.driver.runUntilIdle();
  app.settle();
  auto sent = app.received(kOrders, "POST");
  ASSERT_EQ(sent.size(), 2u);
  // Both go out at once: the broker may take either first.
  std::sort(sent.begin(), sent.end(), [](const auto& a, const auto& b) { return a.form < b.form; });
  // Forms sort by ord_type first, so the profit order, 2 with a price, comes ahead of the loss
  // order, 3 with stop_px.
  EXPECT_EQ(sent[0].form, (broker::Fields{{"ord_type", "2"},
                                          {"price", "3456.7"},
                                          {"product_id", "101"},
                                          {"qty", "1"},
                                          {"side", "2"},
                                          {"time_in_force", "1"}}));
  EXPECT_EQ(sent[1].form, (broker::Fields{{"ord_type", "3"},
                                          {"product_id", "101"},
                                          {"qty", "1"},
                                          {"side", "2"},
                                          {"stop_px", "1.1"},
                                          {"time_in_force", "1"}}));
  EXPECT_EQ(dismissals, 1);
  EXPECT_FALSE(root->presentedViewController());
}

TEST_F(StopScreenTest, AFailedStopSaysWhichAndKeepsTheScreenAndItsInput) {
  open(2);
  // One scripted error answers both orders, so the message has a line for each.
  app.server.script("POST", kOrders, broker::Answer::error(422, "市场已休市"));
  fill(QStringLiteral("2"), QStringLiteral("1.3"), QStringLiteral("1.1"));
  stops->reverseCloseOut();
  confirm();
  app.settle();
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QStringLiteral("止盈: 市场已休市\n止损: 市场已休市"));
  EXPECT_EQ(dismissals, 0);
  EXPECT_TRUE(root->presentedViewController());
  EXPECT_TRUE(stops->reverseCloseOutBtn()->isEnabled());
  EXPECT_EQ(stops->surplusView()->sinceTextField()->text(), QStringLiteral("1.3"));
  EXPECT_EQ(stops->lossView()->sinceTextField()->text(), QStringLiteral("1.1"));

  // "取消" in the confirmation sends nothing; the close item dismisses without the block.
  stops->reverseCloseOut();
  app.driver.runUntilIdle();
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("取消")));
  app.settle();
  // The 2 are the orders of the failed attempt above; cancelling added none.
  EXPECT_EQ(app.received(kOrders, "POST").size(), 2u);
  stops->dismissVC();
  app.settle();
  EXPECT_EQ(dismissals, 0);
  EXPECT_FALSE(root->presentedViewController());
}

TEST_F(StopScreenTest, TheStopLossEditorRaisesTheForm) {
  open(2);
  EXPECT_FALSE(stops->isChange());
  // Called directly, this stands for the field gaining focus. The form's top goes to -64, and
  // killKeyboard returns it to 0.
  stops->lossView()->textFieldDidBeginEditing(*stops->lossView()->sinceTextField());
  app.driver.runUntilIdle();
  EXPECT_TRUE(stops->isChange());
  EXPECT_EQ(stops->tableView()->frame().top(), -64);
  stops->killKeyboard();
  app.driver.runUntilIdle();
  EXPECT_FALSE(stops->isChange());
  EXPECT_EQ(stops->tableView()->frame().top(), 0);
}

}  // namespace
