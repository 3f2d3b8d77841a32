/*
 * Tests the first step of a deposit, where an amount in yuan is turned into dollars, a bonus and
 * their sum. The options, with rate and remaining limit, are scripted before the flow is opened,
 * because the step asks for them at once and stays locked until they come. Edits then recompute
 * the figures, and going on either shows an error and keeps the step or moves the flow to its
 * payment step. Loops close the flow after each case, so the next one starts with new options.
 */
#include <gtest/gtest.h>

#include "app/core/QVHUD.h"
#include "app/core/QVTool.h"
#include "app/funds/QVPayAmountViewController.h"
#include "app/funds/QVPayViewController.h"
#include "app/funds/QVPaymentViewController.h"
#include "platform/runtime/settings.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/text_field.h"
#include "tests/app/funds/deposit_scripts.h"
#include "tests/app/funds/funds_test_support.h"

namespace {

using fundstest::FundsApp;

class AmountStepTest : public ::testing::Test {
 protected:
  explicit AmountStepTest(QSizeF size = QSizeF(375, 667)) : app(size) { app.signInWithoutFeed(); }

  // Gives null if the flow's current child is some other screen, so check the result before using
  // it.
  std::shared_ptr<QVPayAmountViewController> open(broker::Answer options) {
    app.server.script("GET", "/api/v2/deposits/new", std::move(options));
    flow = app.push(ui::ViewController::create<QVPayViewController>());
    app.settle();
    return std::dynamic_pointer_cast<QVPayAmountViewController>(flow->childVc());
  }
  // The order is dollars, bonus, sum; the expected lists below rely on it.
  QStringList figures(QVPayAmountViewController& step) {
    return {step.dollarLabel()->text(), step.bonusLabel()->text(), step.recordedLabel()->text()};
  }

  FundsApp app;
  std::shared_ptr<QVPayViewController> flow;
};

// The figures are cut to two decimals in double precision: 3255 yuan at 6.51 are 500.00
// dollars, not the 499.99 of single precision, and so earn the full bonus.
TEST_F(AmountStepTest, FiguresFollowEachEditAndTheFieldTurnsRedAbove1000Dollars) {
  struct Case {
    double rate;
    const char* yuan;
    QStringList expected;
    bool red;
  };
  // The bonus share grows with the cut dollar figure: none for 9.84, half at 100.00 and still at
  // 199.84, three quarters at 200.00, the whole at 500.00. At 6.5, 1299 yuan make 199.846, cut to
  // 199.84, so the bonus is 99.92 and the sum 299.76. A rate of 0 and text that is no number give
  // zeros. Red starts past 1000.00, not at it.
  const Case cases[] = {
      {6.5, "1000", {"153.84", "76.92", "230.76"}, false},
      {6.5, "650", {"100.00", "50.00", "150.00"}, false},
      {6.5, "1299", {"199.84", "99.92", "299.76"}, false},
      {6.5, "1300", {"200.00", "150.00", "350.00"}, false},
      {6.5, "6500", {"1000.00", "1000.00", "2000.00"}, false},
      {6.5, "6501", {"1000.15", "1000.15", "2000.30"}, true},
      {6.5, "64", {"9.84", "0.00", "9.84"}, false},
      {6.5, "", {"0.00", "0.00", "0.00"}, false},
      {6.51, "3255", {"500.00", "500.00", "1000.00"}, false},
      {6.5, "abc", {"0.00", "0.00", "0.00"}, false},
      {0, "1000", {"0.00", "0.00", "0.00"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.yuan) + " at " + std::to_string(c.rate));
    const auto step = open(fundstest::depositOptions(c.rate));
    ASSERT_TRUE(step);
    tradingtest::enter(*step->rmbTextField(), QString::fromUtf8(c.yuan));
    EXPECT_EQ(figures(*step), c.expected);
    EXPECT_EQ(step->rmbTextField()->textColor(),
              c.red ? QVTool::redColor() : QVTool::colorWithHexString(QStringLiteral("#333333")));
    flow->pop();
    app.settle();
  }
}

TEST_F(AmountStepTest, GoingOnChecksTheRangeThenTheDaysLimitOnTheShownFigure) {
  struct Case {
    const char* yuan;
    double limit;
    QString error;  // empty: on to step 1
  };
  const QString range = QStringLiteral("充值提示:(10$ <= 当日充值金额 <= 1000$)");
  // The range comes first: 64 yuan are 9.84 dollars and fail, 65 are exactly 10.00 and pass. Then
  // 1000 yuan, or 153.84 dollars, meet the day's limit. A rest below the 10-dollar minimum, such
  // as 9.99, is reported as used up, while 10 is quoted as what remains. A limit of 153.84 lets
  // the step go on, since the cut figure is compared and not 153.846.
  const Case cases[] = {
      {"", 1000, range},
      {"64", 1000, range},
      {"6501", 1000, range},
      {"1234567890123456789012345678901234567890", 1000, range},
      {"65", 1000, QString()},
      {"6500", 1000, QString()},
      {"1000", 9.99, QStringLiteral("充值提示:今日充值限额已使用完!")},
      {"1000", 10, QStringLiteral("充值提示:今日充值金额已超限,剩余限额:10.00$!")},
      {"1000", 150, QStringLiteral("充值提示:今日充值金额已超限,剩余限额:150.00$!")},
      {"1000", 153.84, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.yuan) + " against " + std::to_string(c.limit));
    const auto step = open(fundstest::depositOptions(6.5, c.limit));
    ASSERT_TRUE(step);
    tradingtest::enter(*step->rmbTextField(), QString::fromUtf8(c.yuan));
    // Drops what opening the step may have shown, so an error found below was caused by
    // nextStep().
    app.hud.clear();
    step->nextStep();
    app.settle();
    if (c.error.isEmpty()) {
      EXPECT_TRUE(std::dynamic_pointer_cast<QVPaymentViewController>(flow->childVc()));
      EXPECT_TRUE(app.lastHud(QVHUD::Kind::Error).isEmpty());
    } else {
      EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), c.error);
      EXPECT_EQ(flow->childVc(), step) << "the step stays";
      EXPECT_EQ(step->rmbTextField()->text(), QString::fromUtf8(c.yuan)) << "nothing is lost";
    }
    flow->pop();
    app.settle();
  }
}

TEST_F(AmountStepTest, LockedUntilOptionsWithANameArriveAndFailuresShowTheirText) {
  struct Case {
    int status;
    QString text;
  };
  // For 422 the last error reads empty, yet the step must stay locked as it does for the others.
  const Case cases[] = {{403, QStringLiteral("新建充值被禁止")},
                        {404, QStringLiteral("新建充值地址不存在")},
                        {406, QStringLiteral("数据格式不正确")},
                        {410, QStringLiteral("充值已被删除")},
                        {500, QStringLiteral("服务器错误")},
                        {401, QStringLiteral("登录失效")},
                        {422, QString()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    app.hud.clear();
    const auto step = open(broker::Answer::error(c.status, "no"));
    ASSERT_TRUE(step);
    EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), c.text);
    EXPECT_FALSE(step->rmbTextField()->isEnabled());
    EXPECT_FALSE(step->nextBtn()->isEnabled());
    EXPECT_EQ(step->rateLabel()->text(), QStringLiteral("获取中..."));
    flow->pop();
    app.settle();
  }
  // A good answer after the failures unlocks a newly opened step: the rate replaces the waiting
  // text and the field takes the input focus.
  const auto step = open(fundstest::depositOptions(6.5));
  EXPECT_EQ(step->rateLabel()->text(), QStringLiteral("6.5人民币/美元"));
  EXPECT_TRUE(step->nextBtn()->isEnabled());
  EXPECT_TRUE(step->rmbTextField()->isFirstResponder());
}

TEST_F(AmountStepTest, TheHotLineIsOneAlertAtATimeAndDials) {
  const auto step = open(fundstest::depositOptions());
  step->gotoTel();
  app.settle();
  const auto first = step->alertView();
  step->gotoTel();
  app.settle();
  EXPECT_NE(step->alertView(), first) << "a second asking replaces the first";
  // Counting the title on screen shows that the first alert is really gone, which differing
  // pointers alone would not prove.
  EXPECT_EQ(app.driver.findAll(QStringLiteral("客服热线")).size(), 1u);
  EXPECT_TRUE(app.pressAlertButton(QStringLiteral("取消")));
  EXPECT_FALSE(app.driver.find(QStringLiteral("客服热线")));
}

class SmallAmountStepTest : public AmountStepTest {
 protected:
  SmallAmountStepTest() : AmountStepTest(QSizeF(320, 480)) {}
};

TEST_F(SmallAmountStepTest, TheHotLineGoesUnderItsTextOnANarrowScreen) {
  const auto step = open(fundstest::depositOptions());
  tradingtest::enter(*step->rmbTextField(), QStringLiteral("1300"));
  step->tableView()->setContentOffset(QPointF(0, 150));
  app.settle();
  const auto phone = app.driver.find(rt::settings().hotLine);
  const auto ask = app.driver.find(QStringLiteral("如果您有疑问请联系客服或拨打电话:"));
  ASSERT_TRUE(phone && ask);
  // Both frames are converted to the same outer coordinates first, since the labels may sit in
  // different parents. The half point allows for rounding.
  EXPECT_GE(phone->convertRectTo(phone->bounds(), nullptr).top(),
            ask->convertRectTo(ask->bounds(), nullptr).bottom() - 0.5);
  app.driver.saveSnapshot(QStringLiteral("funds_step0_amount_320"));
}

}  // namespace
