// The demo user's money through the funds screens against the broker's own funds desk and its
// payment gateway, with the realtime account feed: nothing here is scripted.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/json/parse.hpp>
#include <map>

#include "app/api/QVAccountTransaction.h"
#include "app/api/QVDeposit.h"
#include "app/api/QVDepositTool.h"
#include "app/api/QVWithdraw.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVNotification.h"
#include "app/funds/QVAccountFinanceViewController.h"
#include "app/funds/QVAccountTopCell.h"
#include "app/funds/QVDepositDetailViewController.h"
#include "app/funds/QVDepositRecordViewController.h"
#include "app/funds/QVDinpayHandOver.h"
#include "app/funds/QVPayAmountViewController.h"
#include "app/funds/QVPayListCell.h"
#include "app/funds/QVPayRecordViewController.h"
#include "app/funds/QVPayViewController.h"
#include "app/funds/QVPayingView.h"
#include "app/funds/QVPayingViewController.h"
#include "app/funds/QVPaymentCell.h"
#include "app/funds/QVRechargeRecordViewController.h"
#include "app/funds/QVRecordType.h"
#include "app/funds/QVRemitDetailView.h"
#include "app/funds/QVRemitDetailViewController.h"
#include "app/funds/QVWithdrawalFormView.h"
#include "app/funds/QVWithdrawalRemitViewController.h"
#include "app/funds/QVWithdrawalViewController.h"
#include "app/trading/QVTransactionViewController.h"
#include "platform/services/payment.h"
#include "platform/services/screens/payment_sheet.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/text_field.h"
#include "tests/app/funds/funds_test_support.h"
#include "tools/broker/funds.h"

namespace {

using fundstest::FundsApp;

// Signs the demo user in to a running broker and offers whole user journeys as helpers. Tests
// check both sides: the screens through the driver, and the broker's own books through
// withStore().
class FundsEndToEndTest : public ::testing::Test {
 protected:
  // The screen size is a parameter so that a derived fixture can run the same journeys on another
  // screen. Sign-in uses EXPECT because gtest's ASSERT macros return from the function, which a
  // constructor does not allow.
  explicit FundsEndToEndTest(QSizeF size = apptest::kPhoneScreen) : app(size) {
    app.verify();
    EXPECT_TRUE(app.signIn());
    // Makes the plug-in ask through an on-screen sheet, which a test can then find and tap like
    // other views.
    svc::PaymentSheet::install();
  }

  void tap(const QString& title) {
    // A screen fading in takes no touches yet: a person taps once it is there.
    app.letTransitionsEnd();
    // Filled by the predicate below, so the view that ended the wait is the one tapped.
    std::shared_ptr<ui::View> view;
    app.waitFor([&] { return (view = app.driver.find(title)) != nullptr; }, 3);
    if (!view) {
      // A row not made yet: the lists on screen scroll to their ends.
      for (const auto& scroll : app.driver.findAllByClass<ui::ScrollView>()) {
        // The furthest offset that still shows content: content 800 high in a view of 600 with a
        // bottom inset of 34 gives 234. A result of 0 or less means that everything fits, and the
        // list stays where it is.
        const double bottom = scroll->contentSize().height() - scroll->bounds().height() +
                              scroll->contentInset().bottom;
        if (bottom > 0) scroll->setContentOffset(QPointF(scroll->contentOffset().x(), bottom));
      }
      app.settle();
      // Searched again because the scrolling may have created the row. If it is still missing, the
      // ASSERT below reports the title.
      view = app.driver.find(title);
    }
    ASSERT_TRUE(view) << title.toStdString();
    ASSERT_TRUE(app.driver.tap(*view));
    app.settleAll();
  }
  // Through step 0 with `yuan` and step 1 with the channel titled `channel` to "去充值".
  std::shared_ptr<QVPayViewController> deposit(const QString& yuan, const QString& channel) {
    auto flow = app.push(ui::ViewController::create<QVPayViewController>());
    std::shared_ptr<QVPayAmountViewController> amount;
    // The options arrive from the broker in their own time, so this polls until the amount field
    // is enabled. The predicate also stores the step it found for use below.
    EXPECT_TRUE(app.waitFor([&] {
      amount = std::dynamic_pointer_cast<QVPayAmountViewController>(flow->childVc());
      return amount && amount->rmbTextField()->isEnabled();
    })) << "the options open the amount";
    // The function returns a value, so it cannot use ASSERT; it hands back the flow and leaves the
    // recorded failure to fail the test.
    if (!amount) return flow;
    tradingtest::enter(*amount->rmbTextField(), yuan);
    tap(QStringLiteral("下一步"));
    EXPECT_TRUE(app.waitFor([&] { return !app.driver.findAllByClass<QVPaymentCell>().empty(); }))
        << app.driver.visibleTexts().join("|").toStdString();
    for (const auto& cell : app.driver.findAllByClass<QVPaymentCell>()) {
      // A channel that is already selected is not tapped again.
      if (cell->nameLabel()->text() == channel && !cell->selectState()) {
        app.driver.tap(*cell->selectImageView());
        app.settle();
      }
    }
    tap(QStringLiteral("去充值"));
    // Where the flow stands now depends on the channel: a remittance shows its form, while an
    // online payment has the plug-in's sheet up.
    return flow;
  }
  std::shared_ptr<QVRechargeRecordViewController> records(qint64 type) {
    auto screen = ui::ViewController::create<QVRechargeRecordViewController>();
    // The type is set before the push, so the screen knows which records to load when it appears.
    screen->setRecordType(type);
    app.push(screen);
    app.settleAll();
    return screen;
  }
  // The broker's record of the demo user's latest deposit or withdrawal.
  broker::DemoDeposit latestDeposit() {
    broker::DemoDeposit latest;
    // Copies the last record out of the store, so the result does not follow later changes; call
    // again to see a new status. back() needs at least one record to exist.
    app.server.withStore([&](broker::Store& store) { latest = store.funds.deposits.back(); });
    return latest;
  }
  double balance() {
    double dollars = 0;
    app.server.withStore([&](broker::Store& store) { dollars = store.account.book.balance(); });
    return dollars;
  }
  // The dollars of the funds head's bonus text "  赠金:$76.92    ".
  static double bonusOf(const QString& text) {
    return text.trimmed().section(QLatin1Char('$'), 1).toDouble();
  }
  // Ends the deposit flow from its last step's "完成", below the slip's fold.
  void finish(const QVRemitDetailViewController& step) {
    const auto sheet = step.remitDetailView();
    const auto scroll = sheet->scrollView();
    // The button may lie below the visible part. max() avoids a negative offset when the slip is
    // shorter than the screen.
    scroll->setContentOffset(
        QPointF(0, std::max(0.0, scroll->contentSize().height() - scroll->bounds().height())));
    app.settle();
    // Tapped through the step's own button rather than by title, so no other "完成" can be hit.
    ASSERT_TRUE(app.driver.tap(*sheet->finishButton()));
    app.settleAll();
  }
  // `name`, marked "_320" on the small screen.
  QString snapshotName(const QString& name) const {
    // Keeps the small screen's snapshots from replacing those of the normal size, as both fixtures
    // run the same journeys.
    return app.window->bounds().width() < 375 ? name + QStringLiteral("_320") : name;
  }
  void backToRoot() {
    app.navigation->popToRootViewControllerAnimated(false);
    app.settleAll();
  }

  // Alipay and a bank card through the flow to their slips, then the unpaid one cancelled.
  void remitAndCancel() {
    // `account` is what the user types into the form, and `where` is a row title that the slip for
    // this channel must show.
    struct Case {
      QString channel, account, where;
    };
    const Case cases[] = {{"支付宝", "pay@example.com", "支付宝"},
                          {"银行卡", "6222021234567890", "收款账号"}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.channel.toStdString());
      const auto flow = deposit(QStringLiteral("650"), c.channel);
      const auto form = std::dynamic_pointer_cast<QVPayingViewController>(flow->childVc());
      ASSERT_TRUE(form);
      tradingtest::enter(*form->payingView()->payment_no_field(), c.account);
      tap(QStringLiteral("生成汇款单"));
      const auto slip = std::dynamic_pointer_cast<QVRemitDetailViewController>(flow->childVc());
      ASSERT_TRUE(slip);
      EXPECT_TRUE(slip->remitDetailView()->rowTitles().contains(c.where));
      // The remark on the slip is compared with the account number in the broker's record, so it
      // must come from the created deposit.
      EXPECT_EQ(slip->remitDetailView()->remarkLabel()->text(),
                QString::fromStdString(latestDeposit().account_number));
      EXPECT_EQ(latestDeposit().payment_no, c.account.toStdString());
      app.driver.saveSnapshot(snapshotName(c.channel == QStringLiteral("支付宝")
                                               ? QStringLiteral("funds_flow_alipay_slip")
                                               : QStringLiteral("funds_flow_bank_slip")));
      finish(*slip);
      EXPECT_NE(app.navigation->topViewController(), flow) << "the flow is over";
    }

    // The list starts with the newest record, so row 0 is the bank card remittance made last.
    auto list = records(QVRecordType::Deposits);
    const auto unpaid = list->page(0)->deposits()->deposits.at(0);
    EXPECT_EQ(unpaid->status_name, QStringLiteral("待支付"));
    list->page(0)->openRecordAtRow(0);
    app.settleAll();
    const auto detail = std::dynamic_pointer_cast<QVDepositDetailViewController>(
        app.navigation->topViewController());
    ASSERT_TRUE(detail);
    // On an unpaid record the right-hand button cancels, and the alert that follows has to be
    // confirmed before anything changes.
    ASSERT_TRUE(app.driver.tap(*detail->rightBtn()));
    app.settleAll();
    ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
    app.settleAll();
    EXPECT_EQ(app.navigation->topViewController(), list) << "back to the records";
    // The list still holds the records loaded earlier, so it is loaded again before the new status
    // is read.
    list->page(0)->reloadRecords();
    app.settleAll();
    // The same id at row 0 shows that the order itself changed its status and that no other record
    // took its place.
    EXPECT_EQ(list->page(0)->deposits()->deposits.at(0)->id, unpaid->id);
    EXPECT_EQ(list->page(0)->deposits()->deposits.at(0)->status_name, QStringLiteral("已取消"));
  }

  FundsApp app;
};

// 1000 yuan paid online: the plug-in's sheet, the gateway, "支付成功", the records in progress
// and then credited, the transactions and the funds page's figures.
TEST_F(FundsEndToEndTest, AnOnlineDepositIsPaidAtTheGatewayAndCredited) {
  auto funds = app.push(ui::ViewController::create<QVAccountFinanceViewController>());
  // Looks the cell up on each call instead of keeping it, since the table may show another cell
  // after an update.
  const auto head = [&] {
    return std::dynamic_pointer_cast<QVAccountTopCell>(
        funds->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, 0}));
  };
  // "--" stands there until the account's figures arrive. Without this wait the values kept for
  // comparison would be placeholders.
  ASSERT_TRUE(app.waitFor([&] { return head()->totalAccountLabel()->text() != "--"; }));
  const QString valueBefore = head()->totalAccountLabel()->text();
  // The deposit should add 1000 / 6.5 = 153.846, rounded to 153.85 dollars.
  const double balanceBefore = balance();
  const QString bonusBefore = head()->bonusLabel()->text();

  const auto flow = deposit(QStringLiteral("1000"), QStringLiteral("银联在线"));
  ASSERT_TRUE(app.driver.find(QStringLiteral("在线支付"))) << "the plug-in asks";
  ASSERT_TRUE(app.driver.find(QStringLiteral("金额：1000 元")));
  app.driver.saveSnapshot(QStringLiteral("funds_plugin_sheet"));
  tap(QStringLiteral("确认支付"));
  ASSERT_TRUE(app.waitFor([&] { return app.driver.find(QStringLiteral("支付成功")) != nullptr; }));
  // The result step is reached only after this alert is answered.
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
  app.settleAll();
  const auto result = std::dynamic_pointer_cast<QVRemitDetailViewController>(flow->childVc());
  ASSERT_TRUE(result);
  EXPECT_EQ(result->remitDetailView()->titleLabel()->text(), QStringLiteral("您已支付成功"));
  // A copy taken at this moment: the broker has the payment but has not credited it, which the
  // records show as 进行中.
  const broker::DemoDeposit paid = latestDeposit();
  EXPECT_EQ(paid.status, broker::deposit_state::kPaid);
  EXPECT_EQ(paid.rmb_amount, 1000);
  finish(*result);
  EXPECT_EQ(app.navigation->topViewController(), funds) << "the flow is over";

  auto list = records(QVRecordType::Deposits);
  // Reads the list anew on each call, so the same check works before and after a reload.
  auto newest = [&] { return list->page(0)->deposits()->deposits.at(0); };
  EXPECT_EQ(newest()->id, paid.id);
  EXPECT_EQ(newest()->status_name, QStringLiteral("进行中"));

  // The credit follows the payment after a delay, so the clock is moved on before the records are
  // loaded again.
  app.advance(10);
  list->page(0)->reloadRecords();
  app.settleAll();
  EXPECT_EQ(newest()->status_name, QStringLiteral("成功"));
  EXPECT_TRUE(newest()->xcfd_at);
  // Returns to the funds page, whose head is read next.
  app.navigation->popViewControllerAnimated(false);
  app.settleAll();

  // The head shows the node the credit rewrote: the balance up by the dollars paid, the bonus
  // by the deposit's bonus (the floating profit moves with the clock's prices on its own).
  EXPECT_NEAR(balance(), balanceBefore + 153.85, 1e-6);
  // The expected text is built from the account node of the realtime feed, not from the balance,
  // because the account value also contains the floating profit.
  const auto node =
      boost::json::parse(app.server.realtimeJson("accounts/" + std::to_string(app.userId())));
  const QString shown =
      QStringLiteral("$%1").arg(node.at("account_value").to_number<double>(), 0, 'f', 2);
  // The feed updates the label in its own time, so the test waits for the text instead of reading
  // it once.
  ASSERT_TRUE(app.waitFor([&] { return head()->totalAccountLabel()->text() == shown; }))
      << head()->totalAccountLabel()->text().toStdString() << " is not " << shown.toStdString();
  EXPECT_NE(shown, valueBefore);
  // Both figures are read from texts with two decimals, so the tolerance is half a cent.
  EXPECT_NEAR(bonusOf(head()->bonusLabel()->text()) - bonusOf(bonusBefore), 76.92, 0.005);

  auto page = app.push(ui::ViewController::create<QVPayRecordViewController>());
  app.settleAll();
  // Collects only the rows belonging to this deposit, by kind. One payment must leave exactly two
  // kinds, the deposit and its bonus, both successful.
  std::map<QString, QString> kinds;
  for (const auto& row : page->rows())
    if (row->xcfd_id == paid.id)
      kinds[row->transaction_type_name.value_or("")] = row->status_name.value_or("");
  EXPECT_EQ(kinds, (std::map<QString, QString>{{QStringLiteral("入金"), QStringLiteral("成功")},
                                               {QStringLiteral("赠金"), QStringLiteral("成功")}}));
}

// The broker signs its gateway orders in Base64, so "+" and "/" occur: the hand-over's escaping
// carries them to the gateway, which takes them; an order handed over unescaped is refused.
TEST_F(FundsEndToEndTest, TheHandOverCarriesTheBrokersSignatureToItsGateway) {
  long long id = 0;
  // Creates the deposit straight in the broker's store, as no screen is needed to obtain an order
  // for it.
  app.server.withStore([&](broker::Store& store) {
    const auto signIn = store.signInOfUser(store.user.id);
    const auto created = broker::funds::createDeposit(
        store, *signIn, broker::deposit_channel::kUnionPay, 650, std::nullopt);
    if (created.deposit) id = created.deposit->id;
  });
  ASSERT_GT(id, 0);
  std::shared_ptr<DinpayOrder> order;
  // Whether a signature contains both "+" and "/" depends on the key, so the keys "key-0", "key-1"
  // and so on are tried until one does. The loop ends with that key still in the store, which
  // matters because the gateway has to check the signature with the key that made it.
  for (int n = 0; !order; ++n) {
    app.server.withStore(
        [n](broker::Store& store) { store.funds.gatewayKey = "key-" + std::to_string(n); });
    QVDepositTool::dinPayWithID(
        id,
        [&](int, const auto&, std::shared_ptr<DinpayOptions> options) {
          const QString sign = options->options->sign;
          if (sign.contains('+') && sign.contains('/')) order = options->options;
        },
        nullptr, nullptr);
    // Lets the answer arrive before `order` is tested and before the next key replaces this one.
    app.settleAll();
    // Ends the search with a failure instead of looping for ever when no key gives a suitable
    // signature.
    ASSERT_LT(n, 200);
  }
  // Replaces the sheet that the fixture installed with an asker that agrees at once, so no tap is
  // needed.
  svc::Payment::shared().setAsker([](const svc::PaymentOrder&,
                                     const std::shared_ptr<ui::ViewController>&,
                                     std::function<void(bool)> choice) { choice(true); });
  // Starts the payment and waits for its answer; if none comes, the result is an empty string,
  // which matches neither expected outcome.
  const auto pay = [&](const svc::PaymentOrder& handed) {
    QString answer;
    svc::Payment::shared().start(handed, QStringLiteral("00"), nullptr,
                                 [&](const QString& result) { answer = result; });
    app.waitFor([&] { return !answer.isEmpty(); });
    return answer;
  };
  svc::PaymentOrder unescaped = QVDinpayHandOver::paymentOrder(*order);
  // Only the signature differs from the proper hand-over, so the refusal can have no other cause.
  unescaped.sign = order->sign;
  EXPECT_EQ(pay(unescaped), svc::Payment::kFail) << "its \"+\" reads as a blank";
  // The refused attempt must leave the deposit unpaid, as the next call pays the same order.
  EXPECT_EQ(latestDeposit().status, broker::deposit_state::kUnpaid);
  EXPECT_EQ(pay(QVDinpayHandOver::paymentOrder(*order)), svc::Payment::kSuccess);
  EXPECT_EQ(latestDeposit().status, broker::deposit_state::kPaid);
}

// Alipay and a bank card: the slip of each, then the unpaid order cancelled from its detail.
TEST_F(FundsEndToEndTest, RemittancesMakeSlipsAndAnUnpaidOneIsCancelled) {
  remitAndCancel();
}

// 250 dollars out: fee 10.00, the slip, "待收款" in the records, cancelled, the money back.
TEST_F(FundsEndToEndTest, AWithdrawalTakesTheMoneyAndItsCancelGivesItBack) {
  const double before = balance();
  auto form = ui::ViewController::create<QVWithdrawalViewController>();
  form->setName(QStringLiteral("取款"));
  app.push(form);
  // The form can be filled in only once its fields are enabled, so the test waits for that first.
  ASSERT_TRUE(app.waitFor([&] { return form->form()->drawSumField()->isEnabled(); }));
  EXPECT_EQ(form->form()->trueNameField()->text(), QStringLiteral("张三"));
  // Opens the choice of banks, from which the next line picks one by its title.
  ASSERT_TRUE(app.driver.tap(*form->form()->gatheringSumButton()));
  app.settle();
  tap(QStringLiteral("中国建设银行"));
  tradingtest::enter(*form->form()->drawSumField(), QStringLiteral("250"));
  tradingtest::enter(*form->form()->bankNumberField(), QStringLiteral("6222021234567890123"));
  EXPECT_EQ(form->form()->poundageField()->text(), QStringLiteral("10.00"));
  const auto scroll = form->form()->scrollView();
  // Brings the confirm button at the end of the form onto the screen, where a tap can reach it.
  scroll->setContentOffset(QPointF(0, scroll->contentSize().height() - scroll->bounds().height()));
  app.settle();
  ASSERT_TRUE(app.driver.tap(*form->form()->confirmGatButton()));
  app.settleAll();
  ASSERT_TRUE(std::dynamic_pointer_cast<QVWithdrawalRemitViewController>(
      app.navigation->topViewController()));
  // The fee is contained in the 250 and not charged on top; otherwise the balance would fall by
  // 260.
  EXPECT_NEAR(balance(), before - 250, 1e-6);
  backToRoot();

  // Loaded after the withdrawal was made, so the new record is the one at row 0.
  auto list = records(QVRecordType::Withdrawals);
  app.driver.saveSnapshot(QStringLiteral("funds_withdrawal_records"));
  const auto newest = list->page(0)->withdraws()->withdraws.at(0);
  EXPECT_EQ(newest->status_name, QStringLiteral("待收款"));
  EXPECT_EQ(newest->fee, 10);
  list->page(0)->openRecordAtRow(0);
  app.settleAll();
  const auto detail =
      std::dynamic_pointer_cast<QVDepositDetailViewController>(app.navigation->topViewController());
  ASSERT_TRUE(detail);
  ASSERT_TRUE(app.driver.tap(*detail->rightBtn()));
  app.settleAll();
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
  app.settleAll();
  // The cancelled status comes from the broker, so the page has to load the records again to show
  // it.
  list->page(0)->reloadRecords();
  app.settleAll();
  EXPECT_EQ(list->page(0)->withdraws()->withdraws.at(0)->status_name, QStringLiteral("已取消"));
  // The whole 250 comes back, including the fee of 10.
  EXPECT_NEAR(balance(), before, 1e-6);
}

// The trading tab's page "资金" lists the demo's fund transactions.
TEST_F(FundsEndToEndTest, TheTradingTabsFundsPageListsTheTransactions) {
  const auto tab = app.show(ui::ViewController::create<QVTransactionViewController>());
  app.settleAll();
  // The funds page is brought up by a notification rather than by a tap, and settleAll() lets the
  // tab react before its page is read.
  QVNotify::post(QVNotes::LossOrSurplus, nullptr, 3);
  app.settleAll();
  const auto page = std::dynamic_pointer_cast<QVPayRecordViewController>(tab->payRecordVC());
  ASSERT_TRUE(page);
  // Has to hold before rows()[0] is used below, hence ASSERT.
  ASSERT_EQ(page->rows().size(), 20u) << "one page of the demo's transactions";
  const auto row = std::dynamic_pointer_cast<QVPayListCell>(
      page->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, 0}));
  ASSERT_TRUE(row);
  // Compares the cell with the record behind it, so the check does not depend on which transaction
  // comes first.
  EXPECT_EQ(row->kindLabel()->text(), page->rows()[0]->transaction_type_name.value_or(""));
  app.driver.saveSnapshot(QStringLiteral("funds_trading_tab_transactions"));
}

// On a 320 × 480 screen the flow's slips.
class SmallFundsEndToEndTest : public FundsEndToEndTest {
 protected:
  // The width of 320 is below the 375 that snapshotName() tests for, so snapshots taken here end
  // in "_320".
  SmallFundsEndToEndTest() : FundsEndToEndTest(QSizeF(320, 480)) {}
};

// Tests of the base fixture are not repeated for a derived one, so the journey is named again here
// to run on the small screen.
TEST_F(SmallFundsEndToEndTest, RemittancesMakeSlipsAndAnUnpaidOneIsCancelled) {
  remitAndCancel();
}

}  // namespace
