/*
 * Drives the withdrawal form against a scripted broker and checks what it shows, refuses, sends
 * and opens next. The fixture holds one app and the form on screen: open() scripts the answer to
 * the options request, pushes a new form and lets it settle, then pickBank() and fill() act as the
 * user would. A test calls open() before form(), and scripts the create answer before it confirms.
 * Tables that open a form per case pop it again, so the next case starts from the root. The slip's
 * rows are tested on their own, without the app.
 */
#include <gtest/gtest.h>

#include "app/api/QVWithdraw.h"
#include "app/core/QVHUD.h"
#include "app/core/widgets/QVPopMenu.h"
#include "app/funds/QVWithdrawalFormView.h"
#include "app/funds/QVWithdrawalRemitCell.h"
#include "app/funds/QVWithdrawalRemitList.h"
#include "app/funds/QVWithdrawalRemitViewController.h"
#include "app/funds/QVWithdrawalViewController.h"
#include "app/signin/QVIdentityViewController.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/text_field.h"
#include "tests/app/funds/deposit_scripts.h"
#include "tests/app/funds/funds_test_support.h"

namespace {

using fundstest::FundsApp;
namespace json = boost::json;

// The form GETs this path for its rate, balance, holder and banks; a confirmed withdrawal is
// POSTed to kCreate.
const std::string kNew = "/api/v2/withdraws/new";
const std::string kCreate = "/api/v2/withdraws";

// Each entry pairs the name shown in the picker with the code that goes back to the broker as
// payment_type.
json::array banks() {
  return {json::array{"中国工商银行", 1}, json::array{"中国建设银行", 2},
          json::array{"中国农业银行", 3}, json::array{"中国银行", 4}, json::array{"招商银行", 5}};
}

// The defaults describe a verified user with $120.50 to draw, which is why the tests below use
// 120.5 as the largest accepted amount and 120.51 as the first refused one.
broker::Answer options(double rate = 6.8, double free = 120.5, const std::string& name = "张三",
                       json::array types = banks()) {
  json::object body{{"usd_rate", rate}, {"free_money", free}, {"payment_types", std::move(types)}};
  // An empty name leaves the key out of the body altogether instead of sending an empty string;
  // the form takes that as a user not yet verified.
  if (!name.empty()) body["name"] = name;
  return broker::Answer::json(200, body);
}

// The figures agree with each other for the default fee: (250 − 10) × 6.8 = 1632. Another fee
// would need another rmb_total_amount to stay consistent.
json::object withdrawRecord(double fee = 10) {
  return {{"id", 57},
          {"amount", 250},
          {"rmb_total_amount", 1632},
          {"no", "6222021234567890123"},
          {"payment_type", 2},
          {"payment_type_name", "中国建设银行"},
          {"status", 1},
          {"status_name", "待收款"},
          {"usd_rate", 6.8},
          {"fee", fee},
          {"time", "2024-01-15T10:00:00+0000"}};
}

class WithdrawalTest : public ::testing::Test {
 protected:
  // The size has a default so that TEST_F can build the fixture without arguments, while a derived
  // fixture can pass a smaller phone.
  explicit WithdrawalTest(QSizeF size = QSizeF(375, 667)) : app(size) { app.signInWithoutFeed(); }

  // The name is what the form is given before the options arrive. Each call pushes another form
  // and points screen at it, so a loop has to pop the old one itself.
  std::shared_ptr<QVWithdrawalViewController> open(broker::Answer answer = options(),
                                                   std::optional<QString> name = std::nullopt) {
    // Scripted before the push, so the answer is already waiting when the form asks for its
    // options.
    app.server.script("GET", kNew, std::move(answer));
    auto form = ui::ViewController::create<QVWithdrawalViewController>();
    form->setName(std::move(name));
    screen = app.push(form);
    app.settle();
    return screen;
  }
  // Dereferences screen, so it may be used only after open().
  std::shared_ptr<QVWithdrawalFormView> form() const { return screen->form(); }
  // Opens the picker from the bank box and taps the row with that name. A failed ASSERT in here
  // leaves only this helper; the calling test runs on.
  void pickBank(const QString& name) {
    ASSERT_TRUE(app.driver.tap(*form()->gatheringSumButton()));
    app.settle();
    const auto row = app.driver.find(name);
    ASSERT_TRUE(row) << name.toStdString();
    ASSERT_TRUE(app.driver.tap(*row));
    app.settle();
  }
  void fill(const QString& amount, const QString& card) {
    tradingtest::enter(*form()->drawSumField(), amount);
    tradingtest::enter(*form()->bankNumberField(), card);
  }

  // Declared before screen, so it is destroyed after it and the fixture lets go of the form while
  // the app still exists.
  FundsApp app;
  std::shared_ptr<QVWithdrawalViewController> screen;
};

// The fee depends on the amount: 5 below 200, 10 from 200 and 25 from 500. The arrival is (amount
// − fee) × rate, cut to two decimals and not rounded: (250 − 10) × 6.5437 = 1570.488 shows as
// 1570.48. An empty amount counts as zero, which gives (0 − 5) × 6.8 = −34.00.
TEST_F(WithdrawalTest, TheFeeAndTheArrivalFollowTheAmountAsTyped) {
  struct Case {
    double rate;
    const char* amount;
    const char* fee;
    const char* arrival;
  };
  const Case cases[] = {
      {6.8, "199.99", "5.00", "1325.93"},  {6.8, "200", "10.00", "1292.00"},
      {6.8, "499.99", "10.00", "3331.93"}, {6.8, "500", "25.00", "3230.00"},
      {6.8, "50", "5.00", "306.00"},       {6.8, "150", "5.00", "986.00"},
      {6.5437, "250", "10.00", "1570.48"}, {6.8, "", "5.00", "-34.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.amount) + " at " + std::to_string(c.rate));
    open(options(c.rate));
    // Something is typed first so that the empty case is a real change from "1" to nothing and the
    // form has to recompute.
    tradingtest::enter(*form()->drawSumField(), QStringLiteral("1"));
    tradingtest::enter(*form()->drawSumField(), QString::fromUtf8(c.amount));
    EXPECT_EQ(form()->poundageField()->text(), QString::fromUtf8(c.fee));
    EXPECT_EQ(form()->totalField()->text(), QString::fromUtf8(c.arrival));
    app.navigation->popViewControllerAnimated(false);
    app.settle();
  }
}

TEST_F(WithdrawalTest, TheAmountTakesOnePointAndTwoDecimals) {
  open();
  const auto field = form()->drawSumField();
  ASSERT_TRUE(app.driver.tap(*field));
  // The second point is refused but the 4 after it still goes in, so the six typed characters
  // leave "12.34".
  app.driver.type(QStringLiteral("12.3.4"));
  EXPECT_EQ(field->text(), QStringLiteral("12.34"));
  app.driver.type(QStringLiteral("5"));
  EXPECT_EQ(field->text(), QStringLiteral("12.34")) << "a third decimal is refused";
  // Three deletions take "4", "3" and the point, so deleting works although the two decimals were
  // full.
  app.driver.deleteBackward(3);
  EXPECT_EQ(field->text(), QStringLiteral("12"));
}

TEST_F(WithdrawalTest, OpenOnceTheOptionsNameTheHolder) {
  // The form is opened under a different name, so the title below can only have come from the
  // options.
  open(options(), QStringLiteral("取款"));
  EXPECT_EQ(screen->navigationItem()->title(), QStringLiteral("张三"));
  EXPECT_EQ(form()->trueNameField()->text(), QStringLiteral("张三"));
  // The balance is padded to two decimals, 120.5 becoming 120.50, while the rate is shown as it
  // came.
  EXPECT_EQ(form()->remainderLabel()->text(), QStringLiteral("120.50美元"));
  EXPECT_EQ(form()->rateField()->text(), QStringLiteral("6.8"));
  EXPECT_TRUE(form()->drawSumField()->isEnabled());
  EXPECT_TRUE(form()->bankNumberField()->isEnabled());
  // Unlocked fields alone do not enable the button; it waits for the entries, as the confirming
  // test shows.
  EXPECT_FALSE(form()->confirmGatButton()->isEnabled());
  app.driver.saveSnapshot(QStringLiteral("funds_withdrawal_open"));
}

TEST_F(WithdrawalTest, LockedWhileTheOptionsFailAndFailuresShowTheirText) {
  struct Case {
    int status;
    QString text;
  };
  const Case cases[] = {{403, "新建取款被禁止"}, {404, "新建取款地址不存在"},
                        {406, "数据格式不正确"}, {410, "取款已被删除"},
                        {500, "服务器错误"},     {401, "登录失效"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // Cleared for each case, so that the text found below belongs to this failure and not to the
    // one before.
    app.hud.clear();
    open(broker::Answer::error(c.status, "no"), QStringLiteral("取款"));
    EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), c.text);
    EXPECT_FALSE(form()->drawSumField()->isEnabled());
    EXPECT_FALSE(form()->bankNumberField()->isEnabled());
    // The loading text stays after a failure, since no balance ever arrived to replace it.
    EXPECT_EQ(form()->remainderLabel()->text(), QStringLiteral("加载中..."));
    // The tap's result is ignored on purpose: what counts is that no menu exists afterwards.
    app.driver.tap(*form()->gatheringSumButton());
    app.settle();
    EXPECT_FALSE(screen->popMenu()) << "the bank box ignores taps";
    if (c.status == 403) app.driver.saveSnapshot(QStringLiteral("funds_withdrawal_locked"));
    app.navigation->popViewControllerAnimated(false);
    app.settle();
  }
}

TEST_F(WithdrawalTest, TheChecksRunInTheirOrder) {
  struct Case {
    const char* what;
    const char* amount;
    const char* card;
    bool bank;
    QString error;
  };
  // The first case breaks the amount, the bank and the card at once and must report the amount.
  // The others break one rule each. 120.5 equals the balance and passes, so the limit is
  // inclusive; a card of 17 digits is refused, while 16 and 19 digits are accepted in other tests.
  const Case cases[] = {
      {"under 100, whatever else is missing", "99.99", "", false, "金额必须大于等于$100"},
      {"the balance shown", "120.51", "6222021234567890", true, "提现金额不能大于账户余额"},
      {"no bank", "120.5", "6222021234567890", false, "请选择收款银行"},
      {"17 digits", "120.5", "62220212345678901", true, "请输入正确的银行卡号"},
      {"a point at the end", "100.", "6222021234567890", true, "请输入合法金额"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open();
    if (c.bank) pickBank(QStringLiteral("中国建设银行"));
    fill(QString::fromUtf8(c.amount), QString::fromUtf8(c.card));
    // Drops the requests made while opening, so the log holds just what confirming causes.
    app.server.clearLog();
    app.hud.clear();
    // Called directly instead of tapping, because the button can be disabled while entries are
    // missing and the checks would then never run.
    screen->confirmGat();
    app.settle();
    EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), c.error);
    EXPECT_TRUE(app.received(kCreate, "POST").empty());
    app.navigation->popViewControllerAnimated(false);
    app.settle();
  }
}

TEST_F(WithdrawalTest, ConfirmingSendsOneWithdrawalAndOpensTheSlip) {
  open();
  EXPECT_FALSE(form()->confirmGatButton()->isEnabled());
  pickBank(QStringLiteral("中国建设银行"));
  EXPECT_EQ(form()->gatBankLabel()->text(), QStringLiteral("中国建设银行"));
  fill(QStringLiteral("120.5"), QStringLiteral("6222021234567890123"));
  EXPECT_TRUE(form()->confirmGatButton()->isEnabled());
  // The answer is held back for 0.2 s so that the second tap below lands while the first request
  // is still under way.
  app.server.script(
      "POST", kCreate,
      broker::Answer::json(201, json::object{{"withdraw", withdrawRecord()}}).after(0.2));
  app.hud.clear();
  const auto scroll = form()->scrollView();
  // Content height minus visible height is the lowest scroll position, which brings the button on
  // screen where a tap can reach it.
  scroll->setContentOffset(QPointF(0, scroll->contentSize().height() - scroll->bounds().height()));
  app.settle();
  ASSERT_TRUE(app.driver.tap(*form()->confirmGatButton()));
  app.driver.tap(*form()->confirmGatButton());
  app.settle();
  const auto sent = app.received(kCreate, "POST");
  ASSERT_EQ(sent.size(), 1u) << "one withdrawal per tap run";
  // The amount goes out as typed, and the bank as its code 2 and not as its name.
  EXPECT_EQ(sent[0].form,
            (fundstest::Fields{
                {"amount", "120.5"}, {"no", "6222021234567890123"}, {"payment_type", "2"}}));
  EXPECT_EQ(app.hud.front().first, QVHUD::Kind::Progress);
  const auto slip = std::dynamic_pointer_cast<QVWithdrawalRemitViewController>(
      app.navigation->topViewController());
  ASSERT_TRUE(slip);
  EXPECT_EQ(slip->navigationItem()->title(), QStringLiteral("取款信息"));
  EXPECT_TRUE(
      app.driver.find(QStringLiteral("我们将会在1-3个工作日内将款项转入您的账户,请耐心等待。")));
  app.driver.saveSnapshot(QStringLiteral("funds_withdrawal_slip"));
  // The bar's back arrow, as a person taps it.
  app.driver.tap(QPointF(20, 42));
  app.settle();
  EXPECT_EQ(app.navigation->viewControllers().size(), 1u) << "back goes to the root, past the form";
}

TEST_F(WithdrawalTest, AFailedWithdrawalShowsItsTextOrNothingAndTheProgressComesDown) {
  struct Case {
    const char* what;
    // No status means that the broker does not answer at all; the error text is then expected to
    // be empty.
    std::optional<int> status;
    QString text;
  };
  const Case cases[] = {{"422", 422, "提款信息验证失败"},
                        {"404", 404, "提款地址不存在"},
                        {"401", 401, "登录失效"},
                        {"no answer", std::nullopt, ""}};
  // Opened once for the whole table: the bank, amount and card must survive each failure, or the
  // next confirm would stop at the checks and send nothing.
  open();
  pickBank(QStringLiteral("中国工商银行"));
  fill(QStringLiteral("110"), QStringLiteral("6222021234567890"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app.hud.clear();
    if (c.status)
      app.server.script("POST", kCreate, broker::Answer::error(*c.status, "refused"));
    else
      app.silenceBroker();
    screen->confirmGat();
    app.settle();
    // Undoes the silence of the last case; it runs after the others too, where the broker was
    // never silenced.
    app.hearBroker();
    EXPECT_NE(app.hud.back().first, QVHUD::Kind::Progress);
    EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), c.text);
    EXPECT_EQ(form()->drawSumField()->text(), QStringLiteral("110")) << "the entries stay";
  }
}

TEST_F(WithdrawalTest, ThePickerListsTheBanksAndAnEmptyListIsBuiltAgainFromTheNextOptions) {
  open(options(6.8, 120.5, "张三", json::array{}));
  app.driver.tap(*form()->gatheringSumButton());
  app.settle();
  ASSERT_TRUE(screen->popMenu());
  EXPECT_EQ(screen->bankTable()->numberOfRowsInSection(0), 0);
  // The menu is closed before the reload so that the next tap has to open it again and cannot find
  // the empty one still up.
  screen->popMenu()->dismiss();
  app.settle();

  app.server.script("GET", kNew, options());
  screen->reloadData();
  app.settle();
  app.driver.tap(*form()->gatheringSumButton());
  app.settle();
  EXPECT_TRUE(app.driver.find(QStringLiteral("选择收款银行")));
  EXPECT_EQ(screen->bankTable()->numberOfRowsInSection(0), 5) << "one empty answer blocks nothing";
  app.driver.saveSnapshot(QStringLiteral("funds_withdrawal_picker"));
}

TEST_F(WithdrawalTest, AnUnverifiedUserIsVerifiedFirstOrTheStackReturnsToItsRoot) {
  // With no name in the options, the form presents the identity screen inside a navigation
  // controller of its own.
  open(options(6.8, 120.5, ""), QStringLiteral("取款"));
  const auto presented = std::dynamic_pointer_cast<ui::NavigationController>(
      screen->presentationHost()->presentedViewController());
  ASSERT_TRUE(presented);
  const auto identity =
      std::dynamic_pointer_cast<QVIdentityViewController>(presented->viewControllers().front());
  ASSERT_TRUE(identity);
  EXPECT_FALSE(form()->drawSumField()->isEnabled());

  app.server.script("GET", kNew, options());
  // Plays the part of a finished verification: the identity screen asks the form it came from to
  // load its options again, and this time they carry a name.
  identity->fatherViewController()->reloadData();
  app.settle();
  EXPECT_TRUE(form()->drawSumField()->isEnabled()) << "the options came again";

  // Going back from the identity screen also takes the form off the stack, leaving the root alone.
  identity->back();
  app.settle();
  EXPECT_EQ(app.navigation->viewControllers().size(), 1u);
}

TEST(WithdrawalSlipListTest, TheRowsFollowWhatTheWithdrawalHolds) {
  // Two entries share the code 2; the first one's name is expected in the row, so the order of
  // this list matters.
  const std::vector<QStringList> types{{"中国建设银行", "2"}, {"建设银行", "2"}, {"中国银行", "4"}};
  struct Case {
    const char* what;
    std::function<void(QVWithdraw&)> change;
    std::vector<std::vector<QString>> rows;  // title or icon, content
  };
  // The bank row needs both a known code and a card number, and disappears if either is missing. A
  // zero fee drops its row, and a default withdrawal gives no rows at all.
  const Case cases[] = {
      {"every row",
       [](QVWithdraw&) {},
       {{"中国建设银行", "6222021234567890123"},
        {"金额", "250美元"},
        {"汇率", "6.8人民币/美元"},
        {"手续费", "10美元"}}},
      {"no fee",
       [](QVWithdraw& w) { w.fee = 0; },
       {{"中国建设银行", "6222021234567890123"}, {"金额", "250美元"}, {"汇率", "6.8人民币/美元"}}},
      {"a bank code nobody has",
       [](QVWithdraw& w) { w.payment_type = 9; },
       {{"金额", "250美元"}, {"汇率", "6.8人民币/美元"}, {"手续费", "10美元"}}},
      {"no card number",
       [](QVWithdraw& w) { w.no.reset(); },
       {{"金额", "250美元"}, {"汇率", "6.8人民币/美元"}, {"手续费", "10美元"}}},
      {"nothing", [](QVWithdraw& w) { w = QVWithdraw(); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVWithdraw withdraw;
    withdraw.payment_type = 2;
    withdraw.no = QStringLiteral("6222021234567890123");
    withdraw.amount = 250;
    withdraw.usd_rate = 6.8;
    withdraw.fee = 10;
    c.change(withdraw);
    const auto list = QVWithdrawalRemitList::listWith(withdraw, types);
    EXPECT_EQ(list->remit_string,
              QStringLiteral("我们将会在1-3个工作日内将款项转入您的账户,请耐心等待。"));
    std::vector<std::vector<QString>> rows;
    for (const auto& item : list->items) {
      // The bank row is an item of its own type that carries an icon name where the others have a
      // title, so the cast decides which of the two is compared.
      const auto* icon = dynamic_cast<const QVWithdrawalRemitIconItem*>(item.get());
      rows.push_back({icon ? icon->icon : item->title, item->content});
    }
    EXPECT_EQ(rows, c.rows);
  }
  EXPECT_TRUE(QVWithdrawalRemitList::listWith(QVWithdraw(), {})->items.empty());
}

class SmallWithdrawalTest : public WithdrawalTest {
 protected:
  SmallWithdrawalTest() : WithdrawalTest(QSizeF(320, 480)) {}
};

TEST_F(SmallWithdrawalTest, TheFormFollowsTheScreensHeight) {
  open();
  EXPECT_EQ(form()->headerView()->frame().height(), 170);
  // 480 − 64 − 49 + 340 = 707, so the content is taller than the screen and has to scroll.
  EXPECT_EQ(form()->contentView()->frame().height(), 480 - 64 - 49 + 340);
  app.driver.saveSnapshot(QStringLiteral("funds_withdrawal_open_320"));
}

}  // namespace
