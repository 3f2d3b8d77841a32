/*
 * Drives the online payment step of the deposit flow, from an amount of 1000 yuan to the result
 * sheet, against a scripted broker and a recording payment plug-in. A test scripts the broker's
 * answers, opens the step with openPayment(), taps 去充值, lets the app settle, then reads the
 * broker's log, the HUD log and the plug-in's starts. Paying takes two requests in a row: a POST
 * makes the deposit, a GET fetches the gateway order by its id, and only then does the plug-in
 * start. Table rounds share one app, so each leaves its flow before the next pushes a new one.
 */
#include <gtest/gtest.h>

#include "app/api/QVDeposit.h"
#include "app/core/QVHUD.h"
#include "app/funds/QVDinpayHandOver.h"
#include "app/funds/QVPayAmountViewController.h"
#include "app/funds/QVPayViewController.h"
#include "app/funds/QVPaymentCell.h"
#include "app/funds/QVPaymentViewController.h"
#include "app/funds/QVRemitDetailView.h"
#include "app/funds/QVRemitDetailViewController.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "tests/app/funds/deposit_scripts.h"
#include "tests/app/funds/funds_test_support.h"

namespace {

using fundstest::FundsApp;
using fundstest::RecordingPayment;
namespace json = boost::json;

const std::string kCreate = "/api/v2/deposits";
const std::string kOrder = "/api/v2/deposits/dinpay_options";

// Holds one signed-in app per test. The helpers read `flow`, so openPayment() has to run before
// rowTitles(), and after each pop again before the next round.
class OnlinePaymentTest : public ::testing::Test {
 protected:
  OnlinePaymentTest() { app.signInWithoutFeed(); }

  // The flow on step 1 after 1000 yuan, with the options' `types`.
  std::shared_ptr<QVPaymentViewController> openPayment(
      json::array types = fundstest::paymentTypes()) {
    // Scripted before the flow is pushed, since the flow asks for these options when it opens.
    // `types` is moved in, so the caller's table keeps its own copy.
    json::object options{{"usd_rate", 6.5},
                         {"deposit_limit", 1000},
                         {"name", "张三"},
                         {"payment_types", std::move(types)}};
    app.server.script("GET", "/api/v2/deposits/new", broker::Answer::json(200, options));
    flow = app.push(ui::ViewController::create<QVPayViewController>());
    const auto amount = std::dynamic_pointer_cast<QVPayAmountViewController>(flow->childVc());
    // Null when the flow did not reach the amount step; the cast at the end gives null in the same
    // way when the payment step did not follow. Callers therefore assert the result before they
    // use the step.
    if (!amount) return nullptr;
    tradingtest::enter(*amount->rmbTextField(), QStringLiteral("1000"));
    amount->nextStep();
    app.settle();
    return std::dynamic_pointer_cast<QVPaymentViewController>(flow->childVc());
  }
  // The assertion returns from this helper only: when the button is missing the test is marked
  // failed but its body runs on.
  void tapPay() {
    const auto button = app.driver.find(QStringLiteral("去充值"));
    ASSERT_TRUE(button);
    app.driver.tap(*button);
  }
  // Looks at the last HUD entry alone: a progress counts as showing until something else is logged
  // after it, and an empty log means none.
  bool progressShowing() const {
    return !app.hud.empty() && app.hud.back().first == QVHUD::Kind::Progress;
  }
  // Builds the cells through the step's own data source, so it also reads rows that are off
  // screen. A chosen row gets a trailing "*", which lets one list comparison check names, order
  // and choice together. The flow must be on the payment step, as the cast is not checked.
  QStringList rowTitles() {
    QStringList titles;
    const auto step = std::dynamic_pointer_cast<QVPaymentViewController>(flow->childVc());
    for (int row = 0; row < step->tableView()->numberOfRowsInSection(0); ++row) {
      const auto cell = std::dynamic_pointer_cast<QVPaymentCell>(
          step->cellForRowAtIndexPath(*step->tableView(), ui::IndexPath{0, row}));
      titles << cell->nameLabel()->text() + (cell->selectState() ? QStringLiteral("*") : QString());
    }
    return titles;
  }

  FundsApp app;
  std::shared_ptr<QVPayViewController> flow;
};

TEST_F(OnlinePaymentTest, RowsReadUnionPayAlipayBankWeChatWithUnionPayChosen) {
  struct Case {
    const char* what;
    json::array types;
    QStringList rows;
  };
  // The rows take the positions in the order 3, 0, 1, 2. With two channels position 3 does not
  // exist, so the list starts at position 0 and no row carries the star.
  const Case cases[] = {
      {"the four channels",
       fundstest::paymentTypes(),
       {"银联在线*", "支付宝", "银行卡", "微信支付"}},
      {"two channels: the positions there are, nothing read past them",
       json::array{json::array{"支付宝", 0}, json::array{"银行卡", 1}},
       {"支付宝", "银行卡"}},
      {"five: the fifth row shows position 0 again",
       json::array{json::array{"支付宝", 0}, json::array{"银行卡", 1}, json::array{"微信支付", 2},
                   json::array{"银联在线", 3}, json::array{"其他", 4}},
       {"银联在线*", "支付宝", "银行卡", "微信支付", "支付宝"}},
      {"none", json::array{}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(openPayment(c.types));
    EXPECT_EQ(rowTitles(), c.rows);
    flow->pop();
    app.settle();
  }
}

// The rows behave as a radio group: a tap moves the mark, and a second tap on the same row does
// not clear it.
TEST_F(OnlinePaymentTest, ATapChoosesItsRowAloneAndWeChatCannotBeChosen) {
  const auto step = openPayment();
  ASSERT_TRUE(step);
  app.driver.saveSnapshot(QStringLiteral("funds_step1_payment"));
  // The cells are fetched once and looked up by title afterwards, so the taps do not depend on row
  // numbers.
  const auto cells = app.driver.findAllByClass<QVPaymentCell>();
  ASSERT_EQ(cells.size(), 4u);
  const auto markOf = [&](const QString& title) {
    for (const auto& cell : cells)
      if (cell->nameLabel()->text() == title) return cell;
    // A typed null, because both returns of the lambda must deduce the same type. The callers
    // dereference the result, so they may ask only for titles that are on screen.
    return std::shared_ptr<QVPaymentCell>();
  };
  app.driver.tap(*markOf(QStringLiteral("支付宝"))->selectImageView());
  EXPECT_EQ(step->paymentTag(), QVPaymentType::Alipay);
  EXPECT_EQ(rowTitles(), (QStringList{"银联在线", "支付宝*", "银行卡", "微信支付"}));
  app.driver.tap(*markOf(QStringLiteral("支付宝"))->selectImageView());
  EXPECT_EQ(rowTitles(), (QStringList{"银联在线", "支付宝*", "银行卡", "微信支付"}))
      << "a tap on the chosen row keeps it chosen";
  app.driver.tap(*markOf(QStringLiteral("微信支付"))->selectImageView());
  EXPECT_EQ(step->paymentTag(), QVPaymentType::Alipay) << "WeChat takes no tap";
  EXPECT_EQ(markOf(QStringLiteral("微信支付"))->inforLabel()->text(), QStringLiteral("(暂未开通)"));

  // Drops what opening the step sent, so the check below sees only what the pay tap causes.
  app.server.clearLog();
  tapPay();
  app.settle();
  EXPECT_TRUE(app.received(kCreate, "POST").empty()) << "an offline remittance sends nothing here";
  EXPECT_EQ(step->payType(), QVPaymentType::Alipay);
}

// The plug-in gets every field as the server signed it, but the order number escaped into a URL
// text and the signature escaped with its "+" too.
TEST_F(OnlinePaymentTest, TheGatewayOrderReachesThePlugInEscaped) {
  struct Case {
    std::string orderNumber, sign;
    QString sentNumber, sentSign;
  };
  // "/" and "=" stay as they are in both fields and a "%" in the number becomes "%25". The Chinese
  // characters go out as their UTF-8 bytes, 订 as %E8%AE%A2. In the signature each "+" becomes
  // "%2B", so "+++" grows to nine characters.
  const Case cases[] = {
      {"QV 订单 1", "ab+cd/ef==", "QV%20%E8%AE%A2%E5%8D%95%201", "ab%2Bcd/ef=="},
      {"QV42abc", "s1g/n+A=", "QV42abc", "s1g/n%2BA="},
      {"a%b&c=d", "+++", "a%25b&c=d", "%2B%2B%2B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orderNumber);
    // Made anew in each round: its constructor installs the recorder and its destructor removes
    // it, so `starts` begins empty and a size of 1 means this round's start.
    RecordingPayment payment;
    ASSERT_TRUE(openPayment());
    app.server.script("POST", kCreate, fundstest::createdDeposit(42, 3));
    app.server.script("GET", kOrder, fundstest::gatewayOrder(c.orderNumber, c.sign));
    tapPay();
    app.settle();
    ASSERT_EQ(payment.starts.size(), 1u);
    const svc::PaymentOrder& order = payment.starts[0].order;
    EXPECT_EQ(order.order_no, c.sentNumber);
    EXPECT_EQ(order.sign, c.sentSign);
    EXPECT_EQ(order.merchant, QStringLiteral("1111110166"));
    EXPECT_EQ(order.amount, QStringLiteral("1000"));
    EXPECT_EQ(order.notify_url, QStringLiteral("http://n.test/n")) << "other fields as received";
    EXPECT_EQ(payment.starts[0].mode, QStringLiteral("00"));
    // Amount and channel travel in the POST, while the GET carries only the id 42 that the POST's
    // answer gave. at(0) throws when nothing was sent, which fails the test instead of reading
    // past the end.
    const auto create = app.received(kCreate, "POST").at(0);
    EXPECT_EQ(create.form, (fundstest::Fields{{"payment_type", "3"}, {"rmb_amount", "1000"}}));
    EXPECT_EQ(app.received(kOrder).at(0).query, (fundstest::Fields{{"id", "42"}}));
    // The payment is brought to its end before the flow is left: the plug-in answers, and the
    // alert this raises is confirmed.
    payment.answer(QStringLiteral("cancel"));
    app.settle();
    ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
    flow->pop();
    app.settle();
    // Without this, at(0) in the next round would read the requests of the first.
    app.server.clearLog();
  }
}

// A payment counts as paid only on "success": any other answer, an unknown or empty one too,
// shows as failed in step 3.
TEST_F(OnlinePaymentTest, OnlySuccessCountsAsPaid) {
  struct Case {
    QString answer;
    QString message;
    QString result;
  };
  // An empty `message` means that no particular text is expected; the alert with the title 提示 has
  // to come up all the same.
  const Case cases[] = {
      {"success", "支付成功", "您已支付成功"},
      {"cancel", "用户取消支付", "支付失败"},
      {"fail", "支付失败", "支付失败"},
      {"", "", "支付失败"},
      {"unknown", "", "支付失败"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.toStdString());
    RecordingPayment payment;
    ASSERT_TRUE(openPayment());
    app.server.script("POST", kCreate, fundstest::createdDeposit(42, 3));
    app.server.script("GET", kOrder, fundstest::gatewayOrder("QV42", "x"));
    tapPay();
    app.settle();
    ASSERT_EQ(payment.starts.size(), 1u);
    payment.answer(c.answer);
    app.settle();
    EXPECT_TRUE(app.driver.find(QStringLiteral("提示")));
    if (!c.message.isEmpty()) EXPECT_TRUE(app.driver.find(c.message));
    // Step 3 is looked for only after the alert is confirmed; the cast below gives null if the
    // flow stayed on step 2.
    ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
    app.settle();
    const auto detail = std::dynamic_pointer_cast<QVRemitDetailViewController>(flow->childVc());
    ASSERT_TRUE(detail);
    const auto sheet = detail->remitDetailView();
    EXPECT_EQ(sheet->titleLabel()->text(), c.result);
    // The finish button is hidden exactly when the payment failed, so the success row is the one
    // that must show it.
    EXPECT_EQ(sheet->finishButton()->isHidden(), c.result == QStringLiteral("支付失败"));
    if (c.answer == QStringLiteral("success"))
      app.driver.saveSnapshot(QStringLiteral("funds_step3_paid"));
    if (c.answer == QStringLiteral("fail"))
      app.driver.saveSnapshot(QStringLiteral("funds_step3_failed"));
    flow->pop();
    app.settle();
  }
}

TEST_F(OnlinePaymentTest, OneTapPaysOnceAndAFailedOrderIsFetchedAgainForTheSameDeposit) {
  RecordingPayment payment;
  ASSERT_TRUE(openPayment());
  // The answer is held back for 0.3 s so that the second and third taps fall into the time the
  // first request is still out.
  app.server.script("POST", kCreate, fundstest::createdDeposit(42, 3).after(0.3));
  app.server.script("GET", kOrder, broker::Answer::error(404, "no order"));
  tapPay();
  tapPay();
  tapPay();
  app.settleAll();
  EXPECT_EQ(app.received(kCreate, "POST").size(), 1u) << "taps while it runs send nothing";
  EXPECT_EQ(app.received(kOrder).size(), 1u);
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QStringLiteral("订单不存在"));
  EXPECT_TRUE(payment.starts.empty());

  // The broker now has an order to give. The log is not cleared in between, so the counts below
  // include the first attempt: one POST in total and two GETs, the second again for id 42.
  app.server.script("GET", kOrder, fundstest::gatewayOrder("QV42", "x"));
  tapPay();
  app.settle();
  EXPECT_EQ(app.received(kCreate, "POST").size(), 1u) << "the deposit made is paid, no other";
  EXPECT_EQ(app.received(kOrder).size(), 2u);
  EXPECT_EQ(app.received(kOrder).back().query, (fundstest::Fields{{"id", "42"}}));
  EXPECT_EQ(payment.starts.size(), 1u);
}

TEST_F(OnlinePaymentTest, TheProgressComesDownOnEveryFailureWithItsText) {
  struct Case {
    const char* what;
    std::optional<int> status;  // nothing: no answer at all
    QString text;
  };
  // These texts belong to the request that makes the deposit. Its 404 reads 订单地址不存在, whereas a 404
  // for the gateway order reads 订单不存在. For 502 and for no answer the error text expected is empty.
  const Case cases[] = {
      {"400", 400, "请求有错误"},
      {"403", 403, "访问被禁止"},
      {"404", 404, "订单地址不存在"},
      {"422", 422, "订单验证失败"},
      {"500", 500, "服务器错误"},
      {"401", 401, "登录失效"},
      {"502", 502, ""},
      {"no answer", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto step = openPayment();
    ASSERT_TRUE(step);
    // Cleared after the step is open, so that front() is the first HUD entry of the pay tap and
    // not one from opening the flow.
    app.hud.clear();
    if (c.status)
      app.server.script("POST", kCreate, broker::Answer::error(*c.status, "refused"));
    else
      app.silenceBroker();
    tapPay();
    app.settle();
    // The broker is silenced only once the options have been loaded and is heard again here,
    // because the next round's openPayment() needs it.
    app.hearBroker();
    ASSERT_FALSE(app.hud.empty());
    EXPECT_EQ(app.hud.front(),
              std::make_pair(QVHUD::Kind::Progress, QStringLiteral("正在发送在线支付请求...")));
    EXPECT_FALSE(progressShowing());
    EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), c.text);
    EXPECT_EQ(flow->childVc(), step) << "the step stays";
    flow->pop();
    app.settle();
  }
}

// The order is scripted as well, so a flow that went on after closing would reach the plug-in and
// be caught. Without that script an empty `starts` would prove little.
TEST_F(OnlinePaymentTest, AnAnswerAfterTheFlowClosedStartsNothing) {
  RecordingPayment payment;
  ASSERT_TRUE(openPayment());
  app.server.script("POST", kCreate, fundstest::createdDeposit(42, 3).after(0.5));
  app.server.script("GET", kOrder, fundstest::gatewayOrder("QV42", "x"));
  tapPay();
  // At 0.05 s the POST is out and its answer, due after 0.5 s, has not come; settleAll() below
  // then runs on until it has.
  app.driver.advance(0.05);
  app.driver.tap(QPointF(25, 32));  // the back area, while the deposit is being made
  app.settleAll();
  EXPECT_FALSE(flow->childVc());
  EXPECT_TRUE(payment.starts.empty()) << "no plug-in over a closed flow";
}

TEST_F(OnlinePaymentTest, ADepositWithoutAPositiveIdAsksForNoOrder) {
  // Declared outside the loop, so the check at the end covers the starts of all three rounds.
  RecordingPayment payment;
  for (const json::value& id : {json::value(nullptr), json::value(0), json::value(-3)}) {
    SCOPED_TRACE(json::serialize(id));
    ASSERT_TRUE(openPayment());
    // A complete record in which the id alone is replaced: null, 0 and -3 are refused for the id
    // and for nothing else.
    json::object record = fundstest::depositRecord(1, 3);
    record["id"] = id;
    app.server.script("POST", kCreate,
                      broker::Answer::json(201, json::object{{"deposit", record}}));
    app.server.clearLog();
    tapPay();
    app.settle();
    EXPECT_TRUE(app.received(kOrder).empty());
    EXPECT_FALSE(progressShowing());
    flow->pop();
    app.settle();
  }
  EXPECT_TRUE(payment.starts.empty());
}

// Needs no app, as both functions turn one text into another. The first two checks use the same
// input and differ in one place: the number keeps its "+", the signature sends "%2B". The last
// lists characters that are escaped, square brackets included, while "/", "?", "=" and "#" pass
// through.
TEST(DinpayHandOverTest, EscapesAsAUrlTextAndTheSignsPlus) {
  EXPECT_EQ(QVDinpayHandOver::escapeOrderNumber(QStringLiteral("a b/c?d=e+f#g")),
            QStringLiteral("a%20b/c?d=e+f#g"));
  EXPECT_EQ(QVDinpayHandOver::escapeSign(QStringLiteral("a b/c?d=e+f#g")),
            QStringLiteral("a%20b/c?d=e%2Bf#g"));
  EXPECT_EQ(QVDinpayHandOver::escapeOrderNumber(QStringLiteral("\"<>{}|\\^`[]")),
            QStringLiteral("%22%3C%3E%7B%7D%7C%5C%5E%60%5B%5D"));
}

}  // namespace
