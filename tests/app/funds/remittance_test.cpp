/*
 * Tests the two screens of a remittance: the form that takes the payer's account and posts the
 * deposit, and the sheet that then shows where and how much to pay. Both controllers get an empty
 * weak pointer in place of their owning flow and are pushed alone, with a deposit model built by
 * the fixture. The form tests read the posted request and the HUD; the sheet tests read rows,
 * figures, fonts, the pasteboard and the photo album. Cases that run in a loop pop their screen
 * before the next one opens.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/api/QVDeposit.h"
#include "app/core/QVHUD.h"
#include "app/funds/QVPayViewController.h"
#include "app/funds/QVPayingView.h"
#include "app/funds/QVPayingViewController.h"
#include "app/funds/QVRemitDetailView.h"
#include "app/funds/QVRemitDetailViewController.h"
#include "platform/graphics/font.h"
#include "platform/runtime/settings.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/system/pasteboard.h"
#include "platform/ui/system/photo_album.h"
#include "platform/ui/text/text_field.h"
#include "tests/app/funds/deposit_scripts.h"
#include "tests/app/funds/funds_test_support.h"

namespace {

using fundstest::FundsApp;

// The remittance form of step 2 on its own, in a flow that is not on screen.
class PayingFormTest : public ::testing::Test {
 protected:
  PayingFormTest() { app.signInWithoutFeed(); }

  // Type 0 is the Alipay form and 1 the bank card form. The model is set before the push, and its
  // 1000 yuan is the rmb_amount that a valid case expects in the posted form.
  std::shared_ptr<QVPayingViewController> open(qint64 type) {
    auto step = ui::ViewController::create<QVPayingViewController>(
        std::weak_ptr<QVPayViewController>(), type);
    auto model = std::make_shared<QVDepositModel>();
    model->deposit = std::make_shared<QVDeposit>();
    model->deposit->rmb_amount = 1000;
    step->setDepositModel(model);
    return app.push(step);
  }

  FundsApp app;
};

TEST_F(PayingFormTest, TheAccountIsCheckedBeforeAnythingIsSent) {
  struct Case {
    qint64 type;
    const char* account;
    bool valid;
  };
  // An Alipay account is a mobile number or an e-mail address. Numbers need 11 digits and a known
  // prefix: 138 and 147 pass, 144 and 154 do not. The address ending .com passes, while the six
  // letters of .museum and the digit in .c0m are refused. A card number has 16 or 19 digits; 17,
  // 18 and digits grouped by spaces are refused.
  const Case cases[] = {
      {0, "", false},
      {0, "13812345678", true},
      {0, "14712345678", true},
      {0, "14412345678", false},
      {0, "15412345678", false},
      {0, "1381234567", false},
      {0, "138123456789", false},
      {0, "pay@example.com", true},
      {0, "pay@example.museum", false},
      {0, "pay@example.c0m", false},
      {1, "6222021234567890", true},
      {1, "6222021234567890123", true},
      {1, "62220212345678901", false},
      {1, "622202123456789012", false},
      {1, "6222 0212 3456 7890", false},
      {1, "abcd", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type == 0 ? "Alipay " : "card ") + c.account);
    const auto step = open(c.type);
    app.server.clearLog();
    // Scripted for the refused accounts too, so a request sent by mistake would be answered as
    // usual and show up in the log.
    app.server.script("POST", "/api/v2/deposits", fundstest::createdDeposit(9, int(c.type)));
    // A valid case expects no error at all, so the text of a refused case before it must be gone.
    app.hud.clear();
    tradingtest::enter(*step->payingView()->payment_no_field(), QString::fromUtf8(c.account));
    step->postDeposit();
    app.settle();
    const auto sent = app.received("/api/v2/deposits", "POST");
    if (c.valid) {
      ASSERT_EQ(sent.size(), 1u);
      // Compares the whole form, so an extra field fails as well. The amount, a double in the
      // model, is sent as 1000 without decimals.
      EXPECT_EQ(sent[0].form, (fundstest::Fields{{"payment_no", c.account},
                                                 {"payment_type", std::to_string(c.type)},
                                                 {"rmb_amount", "1000"}}));
      EXPECT_TRUE(app.lastHud(QVHUD::Kind::Error).isEmpty());
    } else {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), c.type == 0
                                                     ? QStringLiteral("请输入正确的支付宝账号")
                                                     : QStringLiteral("请输入正确的银行卡号"));
    }
    app.navigation->popViewControllerAnimated(false);
    app.settle();
  }
}

TEST_F(PayingFormTest, AFailureShowsItsTextKeepsTheAccountAndOneTapCreatesOneDeposit) {
  const auto step = open(QVPaymentType::BankCard);
  app.driver.saveSnapshot(QStringLiteral("funds_step2_paying_form"));
  const QString card = QStringLiteral("6222021234567890");
  tradingtest::enter(*step->payingView()->payment_no_field(), card);
  // The delay of 0.2 keeps the first request open while postDeposit() is called again. With
  // settle() between the two calls the first would be over, and the second could rightly send its
  // own.
  app.server.script("POST", "/api/v2/deposits", broker::Answer::error(422, "bad").after(0.2));
  step->postDeposit();
  step->postDeposit();
  app.settle();
  EXPECT_EQ(app.received("/api/v2/deposits", "POST").size(), 1u) << "one request per tap run";
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QStringLiteral("订单验证失败"));
  // The typed number must survive the error, so the user can send again without typing it once
  // more.
  EXPECT_EQ(step->payingView()->payment_no_field()->text(), card);
  EXPECT_EQ(step->depositModel()->deposit->rmb_amount, 1000) << "the model stays step 0's";
}

class RemitDetailTest : public ::testing::Test {
 protected:
  // The size is a parameter so that a derived fixture can run the same helpers on another screen.
  explicit RemitDetailTest(QSizeF size = QSizeF(375, 667)) : app(size) {}

  // Pushes the sheet for the deposit and returns its view. The controller stays in detail, and a
  // later call replaces it.
  std::shared_ptr<QVRemitDetailView> show(std::shared_ptr<QVDeposit> deposit) {
    auto model = std::make_shared<QVDepositModel>();
    model->deposit = std::move(deposit);
    detail = app.push(ui::ViewController::create<QVRemitDetailViewController>(
        std::weak_ptr<QVPayViewController>(), model));
    return detail->remitDetailView();
  }
  // The defaults belong together: 1000 yuan at a rate of 6.5 is 153.846, or 153.85 dollars. An
  // empty type stands for a deposit without a payment type.
  static std::shared_ptr<QVDeposit> deposit(std::optional<qint64> type, double yuan = 1000,
                                            double dollars = 153.85, double rate = 6.5) {
    auto made = std::make_shared<QVDeposit>();
    made->payment_type = type;
    made->rmb_amount = yuan;
    made->amount = dollars;
    made->usd_rate = rate;
    made->account_number = QStringLiteral("20481024");
    return made;
  }

  FundsApp app;
  std::shared_ptr<QVRemitDetailViewController> detail;
};

// Cut, never rounded, in double precision; the yuan bonus comes from the cut dollar bonus.
TEST_F(RemitDetailTest, TheOnlineResultsFiguresAreCutToTwoDecimals) {
  struct Case {
    double yuan, dollars, rate;
    QVRemitDetailView::Figures expected;
  };
  // First case: half of 153.85 is 76.925, cut to 76.92; times 6.5 that is 499.98 yuan, where half
  // of the 1000 yuan would give 500.00. The credited sums add paid and bonus, 1499.98 and 230.77.
  // The bonus is nothing at 99.99 dollars, 50 percent at 100, 75 percent at 200 and 100 percent at
  // 500.
  const Case cases[] = {
      {1000, 153.85, 6.5, {"1000.00", "153.85", "499.98", "76.92", "1499.98", "230.77"}},
      {600, 99.99, 6.0, {"600.00", "99.99", "0.00", "0.00", "600.00", "99.99"}},
      {650, 100, 6.5, {"650.00", "100.00", "325.00", "50.00", "975.00", "150.00"}},
      {1300, 200, 6.5, {"1300.00", "200.00", "975.00", "150.00", "2275.00", "350.00"}},
      {3255, 500, 6.51, {"3255.00", "500.00", "3255.00", "500.00", "6510.00", "1000.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dollars);
    // Static, so the figures can be checked without putting a sheet on screen.
    const auto figures = QVRemitDetailView::onlineFigures(*deposit(3, c.yuan, c.dollars, c.rate));
    EXPECT_EQ(figures.paidYuan, c.expected.paidYuan);
    EXPECT_EQ(figures.paidDollars, c.expected.paidDollars);
    EXPECT_EQ(figures.bonusYuan, c.expected.bonusYuan);
    EXPECT_EQ(figures.bonusDollars, c.expected.bonusDollars);
    EXPECT_EQ(figures.creditedYuan, c.expected.creditedYuan);
    EXPECT_EQ(figures.creditedDollars, c.expected.creditedDollars);
  }
}

TEST_F(RemitDetailTest, EachTypeShowsItsForm) {
  struct Case {
    std::optional<qint64> type;
    QStringList rows;
  };
  // Types without a form, and a deposit with no type, give no rows but keep the finish button, so
  // the user can still leave the sheet.
  const Case cases[] = {
      {0, {"支付宝", "转账备注", "开户姓名", "汇款金额", "扫码支付"}},
      {1, {"收款账号", "转账备注", "开户姓名", "开户行", "汇款金额"}},
      {3, {"支付", "赠金", "到账"}},
      {2, {}},
      {std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type ? int(*c.type) : -1);
    const auto sheet = show(deposit(c.type));
    EXPECT_EQ(sheet->rowTitles(), c.rows);
    EXPECT_FALSE(sheet->finishButton()->isHidden());
    // Comparing an empty optional with 0 is false, so the deposit without a type expects no QR
    // code either.
    EXPECT_EQ(bool(sheet->qrImageView()), c.type == 0);
    if (c.type == 0 || c.type == 1) {
      EXPECT_TRUE(app.driver.find(QStringLiteral("1000人民币/153.85美元")))
          << "yuan in its own form, dollars with two decimals";
    }
    app.navigation->popViewControllerAnimated(false);
    app.settle();
  }
}

TEST_F(RemitDetailTest, CopyButtonsCopyWhatTheyStandBesideAndTheQRCodeIsSaved) {
  // The variable belongs to the whole process, so its old value is kept and put back at the end.
  const QByteArray pictureFolder = qgetenv("QV_PICTURES_DIR");
  // Sends saved pictures to the test's scratch folder.
  qputenv("QV_PICTURES_DIR", app.scratch.file(QStringLiteral("pictures")).toUtf8());
  const auto sheet = show(deposit(0));
  auto copies = app.driver.findAll(QStringLiteral("复制"));
  ASSERT_EQ(copies.size(), 2u);
  // Sorted from top to bottom, so copies[1] is the button of the second row, the remark, however
  // the search orders its results.
  std::sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) {
    return ui::TestDriver::screenCenter(*a).y() < ui::TestDriver::screenCenter(*b).y();
  });
  // Pushed alone, the sheet's first row lies under the navigation bar (in the flow it starts
  // below the header): its button is pressed by its action.
  sheet->copyNo();
  EXPECT_EQ(ui::Pasteboard::general().string(), rt::settings().remittance.alipayAccount);
  app.driver.tap(*copies[1]);
  EXPECT_EQ(ui::Pasteboard::general().string(), QStringLiteral("20481024"));
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Success), QStringLiteral("复制成功"));

  // The album may already hold pictures, so the check compares with this count and expects one
  // more.
  const auto pictures = ui::PhotoAlbum::pictures().size();
  const auto qr = sheet->qrImageView();
  app.driver.longPress(app.driver.screenCenter(*qr), 1.0);
  app.settle();
  EXPECT_EQ(app.driver.findAll(QStringLiteral("保存到相册")).size(), 1u) << "one sheet per press";
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("保存到相册")));
  app.settle();
  EXPECT_EQ(ui::PhotoAlbum::pictures().size(), pictures + 1);
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Success), QStringLiteral("保存成功"));
  qputenv("QV_PICTURES_DIR", pictureFolder);
}

// The flag alone turns an online payment's sheet into the failure form: another title and no
// finish button, while the exchange rate line stays.
TEST_F(RemitDetailTest, AFailedPaymentShowsNoFinishButton) {
  auto failed = deposit(3);
  failed->DPin_faild = true;
  const auto sheet = show(failed);
  EXPECT_EQ(sheet->titleLabel()->text(), QStringLiteral("支付失败"));
  EXPECT_TRUE(sheet->finishButton()->isHidden());
  EXPECT_TRUE(app.driver.find(QStringLiteral("当前汇率：6.5人民币/美元")));
}

class SmallRemitDetailTest : public RemitDetailTest {
 protected:
  SmallRemitDetailTest() : RemitDetailTest(QSizeF(320, 480)) {}
};

// Types 0 and 1 are the ones whose sheet has a remark row. Its label is drawn at 12 points and its
// value, the account number 20481024, at 13.
TEST_F(SmallRemitDetailTest, TheSlipUsesSmallerFontsOnA480PointScreen) {
  for (const qint64 type : {0, 1}) {
    SCOPED_TRACE(type);
    show(deposit(type));
    const auto label =
        std::dynamic_pointer_cast<ui::Label>(app.driver.find(QStringLiteral("转账备注")));
    const auto value =
        std::dynamic_pointer_cast<ui::Label>(app.driver.find(QStringLiteral("20481024")));
    // Both casts give null when the text is missing or is not in a label, and the font checks need
    // both.
    ASSERT_TRUE(label && value);
    EXPECT_EQ(label->font().pointSize(), 12);
    EXPECT_EQ(value->font().pointSize(), 13);
    app.navigation->popViewControllerAnimated(false);
    app.settle();
  }
}

}  // namespace
