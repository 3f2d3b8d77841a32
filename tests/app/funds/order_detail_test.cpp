/*
 * Checks the detail screen of a deposit or a withdrawal: which parts it shows, its 24-hour
 * countdown, cancelling, paying and the way to customer service. Orders are built in memory by
 * deposit() and withdraw() and handed to the screen, so the broker is needed only for what the
 * user starts from there. The countdown depends on the order's creation time and the manual clock,
 * which is why the timing tests make their stamps relative to that clock. The views and the
 * countdown handle are also tested alone, with exact figures.
 */
#include <gtest/gtest.h>

#include "app/api/QVDeposit.h"
#include "app/api/QVWithdraw.h"
#include "app/core/QVHUD.h"
#include "app/core/widgets/QVInvideBottomView.h"
#include "app/funds/QVAccountCards.h"
#include "app/funds/QVDepositDetailTopView.h"
#include "app/funds/QVDepositDetailViewController.h"
#include "app/funds/QVDepositTimeView.h"
#include "app/funds/QVDepostTimeHandle.h"
#include "app/funds/QVHandleProgressView.h"
#include "app/funds/QVPayingBottomView.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/log.h"
#include "platform/services/chat.h"
#include "platform/services/screens/chat_view_controller.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "tests/app/funds/deposit_scripts.h"
#include "tests/app/funds/funds_test_support.h"

namespace {

using fundstest::FundsApp;
using fundstest::RecordingPayment;

// The manual clock's start as the server writes it.
const QString kNow = QStringLiteral("2024-01-15T10:00:00+0000");

// The manual clock's time `secondsAgo` as the server writes it.
QString stampAgo(int secondsAgo) {
  // Converted to UTC before formatting, because "+0000" is literal text in the pattern: local
  // hours would otherwise be labelled as UTC. With the clock at 10:00:00, 3600 gives
  // 09:00:00+0000; a negative number gives a time ahead of the clock.
  return rt::clock()
      .wallTime()
      .addSecs(-secondsAgo)
      .toUTC()
      .toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'+0000'"));
}

// An unpaid order made at the clock's start, unless told otherwise. The types are 0 Alipay, 1
// bank, 2 WeChat and 3 UnionPay; the statuses used here are 1 unpaid, 3 done and 5 in progress.
// payment_type_name stays 支付宝 whatever the type, so a check of the channel must not rely on it.
std::shared_ptr<QVDeposit> deposit(std::optional<qint64> type, qint64 status = 1,
                                   bool timeout = false, const QString& created = kNow) {
  auto made = std::make_shared<QVDeposit>();
  made->id = 42;
  made->payment_type = type;
  made->status = status;
  made->timeout = timeout;
  made->rmb_amount = 1000;
  made->amount = 153.84;
  made->bonus = 76.92;
  made->usd_rate = 6.5;
  made->payment_type_name = QStringLiteral("支付宝");
  made->status_name = QStringLiteral("待支付");
  made->account_number = QStringLiteral("20481024");
  made->created_at = created;
  return made;
}

// Status 1 is a withdrawal just submitted, which can still be cancelled, and 3 one that is done.
// The id differs from the deposit's 42, so a request for the wrong kind of order shows in its
// path.
std::shared_ptr<QVWithdraw> withdraw(qint64 status) {
  auto made = std::make_shared<QVWithdraw>();
  made->id = 57;
  made->status = status;
  made->payment_type = 2;
  made->payment_type_name = QStringLiteral("中国建设银行");
  made->rmb_total_amount = 1632;
  made->status_name = QStringLiteral("待收款");
  made->time = kNow;
  return made;
}

class OrderDetailTest : public ::testing::Test {
 protected:
  OrderDetailTest() { app.signInWithoutFeed(); }

  // The order is set before the push, so the screen has it when its view is built. One of the two
  // is null in each use here, and that decides between the deposit and the withdrawal form.
  std::shared_ptr<QVDepositDetailViewController> open(std::shared_ptr<QVDeposit> d,
                                                      std::shared_ptr<QVWithdraw> w = nullptr) {
    auto detail = ui::ViewController::create<QVDepositDetailViewController>();
    detail->setDeposit(std::move(d));
    detail->setWithdraw(std::move(w));
    screen = app.push(detail);
    return screen;
  }
  // Dropping `screen` matters as much as the pop: while the fixture holds it, the controller and
  // the countdown it owns stay alive.
  void close() {
    app.navigation->popToRootViewControllerAnimated(false);
    app.settle();
    screen.reset();
  }
  // A view that was not created counts as not shown, so a missing part fails the expectation
  // instead of crashing.
  bool shown(const std::shared_ptr<ui::View>& view) const {
    return view && ui::TestDriver::isVisible(*view);
  }

  FundsApp app;
  std::shared_ptr<QVDepositDetailViewController> screen;
};

TEST_F(OrderDetailTest, WhatIsShownFollowsTheOrder) {
  struct Case {
    const char* what;
    std::shared_ptr<QVDeposit> d;
    std::shared_ptr<QVWithdraw> w;
    QString title, cancel, hint;
    bool progress, countdown, payBar;
    const char* card;  // "alipay", "bank", "union" or ""
    bool remarkLine;
    const char* snapshot;
  };
  // An order has either the countdown with the pay bar or the progress view with the contact bar.
  // Being timed out by the server takes away the cancel button and the hint, but leaves the card,
  // the countdown and the pay bar. UnionPay is the one unpaid channel without the remark line, and
  // WeChat the one without a card.
  const Case cases[] = {
      {"unpaid Alipay", deposit(0), nullptr, "充值详情", "取消充值",
       "●  请您登陆您的支付宝在24h内手动汇款", false, true, true, "alipay", true,
       "funds_detail_alipay"},
      {"unpaid bank", deposit(1), nullptr, "充值详情", "取消充值",
       "●  请您登陆您的银行账户在24h内手动汇款", false, true, true, "bank", true,
       "funds_detail_bank"},
      {"unpaid UnionPay", deposit(3), nullptr, "充值详情", "取消充值", "", false, true, true,
       "union", false, "funds_detail_unionpay"},
      {"unpaid WeChat", deposit(2), nullptr, "充值详情", "取消充值", "", false, true, true, "",
       true, "funds_detail_wechat"},
      {"timed out by the server", deposit(0, 1, true), nullptr, "充值详情", "", "", false, true,
       true, "alipay", true, nullptr},
      {"in progress", deposit(3, 5), nullptr, "充值详情", "", "", true, false, false, "", false,
       "funds_detail_in_progress"},
      {"done", deposit(3, 3), nullptr, "充值详情", "", "", true, false, false, "", false, nullptr},
      {"withdrawal submitted", nullptr, withdraw(1), "取款详情", "取消提款", "", true, false, false,
       "", false, "funds_detail_withdrawal_1"},
      {"withdrawal done", nullptr, withdraw(3), "取款详情", "", "", true, false, false, "", false,
       "funds_detail_withdrawal_3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.d, c.w);
    EXPECT_EQ(screen->navigationItem()->title(), c.title);
    // A missing button reads as an empty text, which is what the table holds for orders that
    // cannot be cancelled.
    EXPECT_EQ(screen->rightBtn() ? screen->rightBtn()->currentTitle() : QString(), c.cancel);
    // The hint view must be absent, not merely empty, when there is no hint to give.
    EXPECT_EQ(bool(screen->hintView()), !c.hint.isEmpty());
    if (!c.hint.isEmpty()) EXPECT_TRUE(app.driver.find(c.hint));
    EXPECT_TRUE(shown(screen->topview()));
    EXPECT_EQ(bool(screen->handleView()), c.progress);
    EXPECT_EQ(bool(screen->timeView()), c.countdown);
    EXPECT_EQ(bool(screen->payBottonView()), c.payBar);
    EXPECT_EQ(bool(screen->bottomView()), !c.payBar) << "the contact bar otherwise";
    // Made a std::string so that the characters are compared; two const char* would compare
    // addresses.
    EXPECT_EQ(bool(screen->alipayView()), std::string(c.card) == "alipay");
    EXPECT_EQ(bool(screen->bankView()), std::string(c.card) == "bank");
    EXPECT_EQ(bool(screen->unionpayView()), std::string(c.card) == "union");
    EXPECT_EQ(bool(app.driver.find(QStringLiteral("●  请务必在汇款附言中填写您的转账备注信息"))),
              c.countdown && c.remarkLine);
    if (c.snapshot) app.driver.saveSnapshot(QString::fromUtf8(c.snapshot));
    close();
  }
}

// Follows one order from its first second to past its limit, on the screen itself.
TEST_F(OrderDetailTest, TheCountdownRunsOnTheClockAndTimesTheOrderOut) {
  // Pushed by hand instead of through open(), so that the first reading is taken without going
  // through settle(). A root has to exist first, because the push goes through `navigation`.
  if (!app.navigation) app.show(ui::ViewController::create<ui::ViewController>());
  screen = ui::ViewController::create<QVDepositDetailViewController>();
  screen->setDeposit(deposit(0, 1, false, stampAgo(0)));
  app.navigation->pushViewController(screen, false);
  app.driver.runUntilIdle();
  // Reads the labels anew on each call, so the same lambda serves before and after the clock
  // moves.
  const auto fields = [&] {
    return QStringList{screen->timeView()->hourLabel()->text(),
                       screen->timeView()->minuteLabel()->text(),
                       screen->timeView()->secondLabel()->text()};
  };
  EXPECT_EQ(fields(), (QStringList{"23", "59", "59"})) << "the first report comes at once";
  // 86399 - 3661 leaves 82738 s, which is 22 h, 58 min and 58 s. The pay button must still work at
  // this point, so that the check after the limit shows a change.
  app.advance(3661);
  EXPECT_EQ(fields(), (QStringList{"22", "58", "58"}));
  EXPECT_TRUE(screen->payBottonView()->regbtn()->isEnabled());

  // A further day takes the remainder below zero; the fields stop at 00 and do not turn negative.
  app.advance(86400);
  EXPECT_EQ(fields(), (QStringList{"00", "00", "00"}));
  EXPECT_EQ(screen->timeView()->hintLabel()->text(), QStringLiteral("已超时"));
  // The time-out has to reach several parts of the screen: the pay button is disabled and renamed,
  // the cancel button hidden and the card locked. The chat button stays usable, so the user can
  // still ask for help.
  const auto pay = screen->payBottonView()->regbtn();
  EXPECT_FALSE(pay->isEnabled());
  EXPECT_EQ(pay->currentTitle(), QStringLiteral("已超时"));
  EXPECT_TRUE(screen->rightBtn()->isHidden()) << "no cancelling a timed-out order";
  EXPECT_FALSE(screen->alipayView()->isUserInteractionEnabled()) << "the copy buttons are dead";
  EXPECT_TRUE(screen->payBottonView()->chatButton()->isEnabled());
  app.driver.saveSnapshot(QStringLiteral("funds_detail_timed_out"));

  // Released with its screen, the countdown reports nothing more.
  const std::weak_ptr<QVDepostTimeHandle> handle = screen->timeHandle();
  // close() gives up the test's last hold on the screen. If a timer or a block still owned the
  // handle, the weak pointer below would not have expired.
  close();
  EXPECT_TRUE(handle.expired());
}

TEST_F(OrderDetailTest, AUnionPayCardIsNotLockedByTheTimeOut) {
  // Made 25 hours before the clock's start, an hour past the window. The server's own timeout flag
  // is false, so it is the countdown that times the order out as soon as the screen opens. The pay
  // button is locked as for Alipay, the card is not.
  open(deposit(3, 1, false, QStringLiteral("2024-01-14T09:00:00+0000")));
  EXPECT_EQ(screen->timeView()->hintLabel()->text(), QStringLiteral("已超时"));
  EXPECT_TRUE(screen->unionpayView()->isUserInteractionEnabled());
  EXPECT_FALSE(screen->payBottonView()->regbtn()->isEnabled());
}

// A creation time ahead of the device's clock is an order just made (its server's clock runs
// ahead), not one timed out; a time that does not read times out at once.
TEST_F(OrderDetailTest, TheWindowCountsFromACreationTimeThatReads) {
  struct Case {
    std::optional<int> secondsAgo;  // nothing: a text that is no time
    long long first;
  };
  // The first report is 86400 less the age less 1, where an age below zero counts as 0 and a
  // result below zero as 0. An age of 3600 gives 82799, and 86399 gives exactly 0. Both future
  // stamps, 5 s and a whole day ahead, give the full 86399.
  const Case cases[] = {
      {-5, 86399}, {-86400, 86399}, {3600, 86400 - 3600 - 1},
      {86399, 0},  {90000, 0},      {std::nullopt, 0},
  };
  for (const Case& c : cases) {
    // Worked out inside the loop, because every round moves the clock on by 2 s and the age must
    // be counted from the present time.
    const QString created = c.secondsAgo
                                ? rt::clock()
                                      .wallTime()
                                      .addSecs(-*c.secondsAgo)
                                      .toUTC()
                                      .toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'+0000'"))
                                : QStringLiteral("not a time");
    SCOPED_TRACE(created.toStdString());
    auto handle = std::make_shared<QVDepostTimeHandle>(created);
    std::vector<long long> reports;
    // Set before startTiming(), which makes the first report at once: the check below finds it
    // although the clock has not moved.
    handle->setSecondBlock([&reports](long long second) { reports.push_back(second); });
    handle->startTiming();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front(), c.first);
    // Two seconds must lower a running count by 2. For a count that began at 0 they must add no
    // report, so that the time-out is handled once.
    app.driver.advance(2);
    if (c.first == 0)
      EXPECT_EQ(reports.size(), 1u) << "0 is reported once and nothing follows";
    else
      EXPECT_EQ(reports.back(), c.first - 2);
  }
}

TEST(DepositTimeViewTest, FieldsHaveTwoDigits) {
  // The pairs 36000 and 35999, and 600 and 599, sit on both sides of the step from two digits to
  // one, where a missing leading zero would show. 3661 puts a 1 in each field.
  const std::pair<long long, QStringList> cases[] = {
      {3661, {"01", "01", "01"}}, {36000, {"10", "00", "00"}}, {35999, {"09", "59", "59"}},
      {600, {"00", "10", "00"}},  {599, {"00", "09", "59"}},   {59, {"00", "00", "59"}},
  };
  auto view = ui::View::create<QVDepositTimeView>();
  for (const auto& [second, fields] : cases) {
    view->setSecond(second);
    EXPECT_EQ((QStringList{view->hourLabel()->text(), view->minuteLabel()->text(),
                           view->secondLabel()->text()}),
              fields);
    EXPECT_NE(view->hintLabel()->text(), QStringLiteral("已超时"));
  }
}

// Goes through one order's cancelling in sequence: declined, refused by the server, then accepted.
TEST_F(OrderDetailTest, CancellingAsksOnceThenSendsOneDelete) {
  const std::string path = "/api/v2/deposits/42";
  open(deposit(0));
  screen->deleteDeposit();
  app.settle();
  EXPECT_TRUE(app.driver.find(QStringLiteral("确定取消该充值订单吗?")));
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("取消")));
  EXPECT_TRUE(app.received(path, "DELETE").empty()) << "取消 sends nothing";

  // The 0.3 s delay keeps the first DELETE out while the second question is confirmed. The
  // question itself does come up again; it is the sending that is held to one at a time.
  app.server.script("DELETE", path, broker::Answer::error(410, "gone").after(0.3));
  screen->deleteDeposit();
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
  screen->deleteDeposit();
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
  app.settle();
  EXPECT_EQ(app.received(path, "DELETE").size(), 1u) << "a second 确定 while it runs sends nothing";

  EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QStringLiteral("该订单已被删除"));
  EXPECT_EQ(app.navigation->topViewController(), screen) << "the screen stays";

  // The refusal must have left the screen ready for another attempt, as the same order is now
  // cancelled with success and the screen leaves the stack.
  app.server.script("DELETE", path, broker::Answer::json(200, boost::json::object{}));
  screen->deleteDeposit();
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
  app.settle();
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Success), QStringLiteral("取消成功"));
  EXPECT_NE(app.navigation->topViewController(), screen) << "back to the list";
}

TEST_F(OrderDetailTest, TheCancelProgressComesDownWhateverHappensAndNoIdSendsNothing) {
  struct Case {
    const char* what;
    std::optional<int> status;
  };
  const Case cases[] = {{"401", 401}, {"502", 502}, {"no answer", std::nullopt}};
  // One withdrawal screen serves all three rounds, so each failure must leave it open and able to
  // send again. Its DELETE goes to the withdrawals' path with id 57.
  open(nullptr, withdraw(1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the log so that front() and back() are the first and last HUD entries of this round.
    app.hud.clear();
    if (c.status)
      app.server.script("DELETE", "/api/v2/withdraws/57", broker::Answer::error(*c.status, "no"));
    else
      app.silenceBroker();
    screen->deleteDeposit();
    app.driver.runUntilIdle();
    EXPECT_TRUE(app.driver.find(QStringLiteral("确定取消该提款订单吗?")));
    ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
    app.settle();
    // Undoes the silence before the next step; after a round that had an answer it changes
    // nothing.
    app.hearBroker();
    ASSERT_FALSE(app.hud.empty());
    EXPECT_EQ(app.hud.front(), std::make_pair(QVHUD::Kind::Progress, QStringLiteral("取消中...")));
    // Whatever came last must have replaced the progress. Which text it carries is left open here.
    EXPECT_NE(app.hud.back().first, QVHUD::Kind::Progress);
  }
  close();

  // An order without an id is still asked about and confirmed, but there is no address to send the
  // DELETE to.
  auto without = deposit(0);
  without->id.reset();
  open(without);
  app.server.clearLog();
  screen->deleteDeposit();
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
  app.settle();
  // Goes through all requests and not one path, since a DELETE sent without an id could have gone
  // to an unexpected path.
  for (const auto& request : app.server.received())
    EXPECT_NE(request.method, "DELETE") << request.path;
}

TEST_F(OrderDetailTest, PayingFollowsTheChannel) {
  struct Case {
    qint64 type;
    QString message;
  };
  // These three channels end in a message: the first two tell the user where to pay, and WeChat
  // sends them to customer service. UnionPay, type 3, is the one that goes on to the plug-in
  // below.
  const Case cases[] = {{0, "请登陆支付宝账号,在24h内完成支付"},
                        {1, "请登陆银行账号或至窗口,在24h内完成支付"},
                        {2, "此版本暂不支持微信支付,请联系客服"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    open(deposit(c.type));
    app.driver.tap(*screen->payBottonView()->regbtn());
    app.settle();
    EXPECT_TRUE(app.driver.find(c.message));
    ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
    close();
  }

  RecordingPayment payment;
  open(deposit(3));
  app.server.script("GET", "/api/v2/deposits/dinpay_options",
                    fundstest::gatewayOrder("QV 42", "a+b=").after(0.2));
  // Two taps within the 0.2 s in which the order is being fetched; the second must not fetch it
  // again.
  app.driver.tap(*screen->payBottonView()->regbtn());
  app.driver.tap(*screen->payBottonView()->regbtn());
  app.settleAll();
  EXPECT_EQ(app.received("/api/v2/deposits/dinpay_options").size(), 1u);
  ASSERT_EQ(payment.starts.size(), 1u);
  EXPECT_EQ(payment.starts[0].presenter.lock(), screen) << "the plug-in comes up over this screen";
  EXPECT_EQ(payment.starts[0].order.order_no, QStringLiteral("QV%2042"));
  EXPECT_EQ(payment.starts[0].order.sign, QStringLiteral("a%2Bb="));
  // The fetch is over by now, but the plug-in has not answered, so the payment still counts as
  // running and the tap does nothing.
  app.driver.tap(*screen->payBottonView()->regbtn());
  app.settle();
  EXPECT_EQ(payment.starts.size(), 1u) << "one payment until the plug-in answers";

  // Any answer ends the running payment. A cancelled one keeps the screen and allows a second
  // start, a successful one closes the screen.
  payment.answer(QStringLiteral("cancel"));
  app.settle();
  EXPECT_TRUE(app.driver.find(QStringLiteral("用户取消支付")));
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
  app.driver.tap(*screen->payBottonView()->regbtn());
  app.settle();
  ASSERT_EQ(payment.starts.size(), 2u) << "the pay button works again";
  payment.answer(QStringLiteral("success"));
  app.settle();
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Success), QStringLiteral("支付成功"));
  EXPECT_NE(app.navigation->topViewController(), screen);
}

TEST_F(OrderDetailTest, TheChatIsPushedOnThisScreensStackAndTheHotLineOffered) {
  // Status 5, because an unpaid order would show the pay bar in place of the contact bar tapped
  // here.
  open(deposit(1, 5));
  const auto bar = screen->bottomView();
  ASSERT_TRUE(bar);
  const auto online = app.driver.find(QStringLiteral("在线客服"));
  ASSERT_TRUE(online);
  app.driver.tap(*online);
  app.settle();
  EXPECT_TRUE(
      std::dynamic_pointer_cast<svc::ChatViewController>(app.navigation->topViewController()))
      << "pushed on the detail's own stack";
  // The chat receives the user's id as text in the "comment" entry.
  EXPECT_EQ(svc::Chat::shared().clientInfo()->at(QStringLiteral("comment")),
            QString::number(app.userId()));
  // Back to the detail first, so that the hot line is offered from the screen under test and not
  // from beneath the chat.
  app.navigation->popViewControllerAnimated(false);
  app.settle();
  screen->gotoTel();
  app.settle();
  EXPECT_TRUE(app.driver.find(QStringLiteral("客服热线")));
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("取消")));
}

TEST(OrderCardsTest, FiguresArePrintedInDoublePrecision) {
  ui::TestDriver driver;
  auto union_ = ui::View::create<QVUnionPayAccountView>();
  // The yuan of the bonus come from the rate: 76.92 × 6.5 = 499.98, printed as 500. The total adds
  // the dollars, 153.84 + 76.92 = 230.76, and its yuan, 1499.98, print as 1500.
  auto paid = deposit(3);
  union_->setDeposit(paid);
  EXPECT_EQ(union_->payNumLabel()->text(), QStringLiteral("1000¥/153.84$"));
  EXPECT_EQ(union_->grantsLabel()->text(), QStringLiteral("500¥/76.92$"));
  EXPECT_EQ(union_->totalLabel()->text(), QStringLiteral("1500¥/230.76$"));
  // A missing bonus counts as zero, so the total falls back to the amount paid. The order is set
  // again because the labels are filled by setDeposit().
  paid->bonus.reset();
  union_->setDeposit(paid);
  EXPECT_EQ(union_->grantsLabel()->text(), QStringLiteral("0¥/0.00$"));
  EXPECT_EQ(union_->totalLabel()->text(), union_->payNumLabel()->text());

  auto bank = ui::View::create<QVBankAccountView>();
  auto odd = deposit(1);
  odd->amount = 99.995;
  odd->rmb_amount = 1000.5;
  bank->setDeposit(odd);
  EXPECT_EQ(bank->numLabel()->text(), QStringLiteral("1000人民币/100.00美元"))
      << "99.995 is 99.995000000000004… in double: rounded by the format, an exact half of yuan "
         "to the even neighbour";
  EXPECT_EQ(bank->remarkLabel()->text(), QStringLiteral("20481024"));

  auto head = ui::View::create<QVDepositDetailTopView>();
  // Below the half, so it rounds down to 1000 under any rounding to the nearest, unlike the exact
  // half above.
  odd->rmb_amount = 1000.4;
  head->setDeposit(odd);
  EXPECT_EQ(head->payNumLabel()->text(), QStringLiteral("1000¥"));
  // Has to exist before setWithdraw(), as it is that call which logs the picture's name. The name
  // is built from payment_type, so 7 gives det_bank_logo_7.
  rt::LogCapture log;
  auto bankCode7 = withdraw(1);
  bankCode7->payment_type = 7;
  head->setWithdraw(bankCode7);
  EXPECT_TRUE(log.contains(QStringLiteral("det_bank_logo_7")));
  // The same view showed a deposit just before; the withdrawal's rmb_total_amount must have
  // replaced its 1000.
  EXPECT_EQ(head->payNumLabel()->text(), QStringLiteral("1632¥"));
}

}  // namespace
