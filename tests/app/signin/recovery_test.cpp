/*
 * Walks through password recovery: a screen with a phone form and an email form, then a screen for
 * the new password. The fixture pushes the first from the login home, and two helpers request a
 * code and submit it. Going on hands the number or address and the code to the second screen,
 * which sends the change; success returns the stack to the login home without signing in. Input
 * the app refuses itself must not reach the broker, while each broker failure is matched to the
 * message it produces.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/session/QVLogin.h"
#include "app/signin/QVFindPasswordField.h"
#include "app/signin/QVFindPasswordOperationView.h"
#include "app/signin/QVFindPasswordViewController.h"
#include "app/signin/QVLoginHomeViewController.h"
#include "app/signin/QVSettingNewPasswordViewController.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/text_field.h"
#include "signin_test_support.h"
#include "tools/broker/answer.h"

namespace {

using signintest::error;
using signintest::SignInEnv;
using signintest::success;

const QString kDemoPhone = QStringLiteral("13800138000");
const QString kDemoEmail = QStringLiteral("demo@example.com");

// Recovery pushed from the login home, as a user gets there.
class RecoveryTest : public ::testing::Test {
 protected:
  RecoveryTest() {
    home = ui::ViewController::create<QVLoginHomeViewController>();
    stack = env.showInStack(home);
    home->gotoFindPassword();
    env.settle();
    // Null if another kind of screen is on top. phone() and email() dereference this pointer
    // without a check, so they need the lookup to have worked.
    recovery = std::dynamic_pointer_cast<QVFindPasswordViewController>(stack->topViewController());
  }

  QVFindPasswordOperationView& phone() { return *recovery->phoneView(); }
  QVFindPasswordOperationView& email() { return *recovery->emailView(); }

  // setText() replaces what the field holds, so the helper can be called repeatedly. The default
  // wait of 2 seconds lets the HUD and its mask go; callers that check a message pass 0.1 and wait
  // out the rest afterwards.
  void askForCode(QVFindPasswordOperationView& form, const QString& number, double wait = 2) {
    form.numberField()->setText(number);
    env.driver.tap(*form.getValidationButton());
    env.settle(wait);
  }

  void goOn(QVFindPasswordOperationView& form, const QString& code) {
    // env.type() adds to the existing text. Without this clearing, 12345 followed by 12a456 would
    // reach the form as 1234512a456.
    form.validationField()->setText(QString());
    env.type(*form.validationField(), code);
    env.driver.tap(*form.submitButton());
    env.settle();
  }

  SignInEnv env;
  std::shared_ptr<QVLoginHomeViewController> home;
  std::shared_ptr<ui::NavigationController> stack;
  std::shared_ptr<QVFindPasswordViewController> recovery;
};

TEST_F(RecoveryTest, StartsOnThePhoneTabAndSwitchingKeepsBothForms) {
  ASSERT_TRUE(recovery);
  EXPECT_EQ(recovery->selectedBtn()->currentTitle(), QStringLiteral("手机"));
  EXPECT_FALSE(phone().isHidden());
  EXPECT_TRUE(email().isHidden());
  EXPECT_FALSE(phone().submitButton()->isEnabled());
  // The slider marks the selected tab: its left edge is at 0 for the phone, and its right edge is
  // at 375 once email is selected.
  EXPECT_EQ(recovery->slider()->frame().left(), 0);

  // A single digit is no valid code, yet the button turns on. It reflects only that the fields
  // hold text; the content is checked on submitting.
  env.type(*phone().numberField(), kDemoPhone);
  env.type(*phone().validationField(), QStringLiteral("1"));
  EXPECT_TRUE(phone().submitButton()->isEnabled()) << "text alone enables it";
  // Requests a code before the form is hidden, because the last expectations need a countdown that
  // was already running.
  askForCode(phone(), kDemoPhone);
  ASSERT_TRUE(env.tapText(QStringLiteral("邮箱")));
  env.settle(0.5);
  EXPECT_EQ(recovery->selectedBtn()->currentTitle(), QStringLiteral("邮箱"));
  EXPECT_TRUE(phone().isHidden());
  EXPECT_FALSE(email().isHidden());
  EXPECT_EQ(recovery->slider()->frame().right(), 375);
  env.tapText(QStringLiteral("邮箱"));  // the selected tab: nothing happens
  EXPECT_FALSE(email().isHidden());

  env.tapText(QStringLiteral("手机"));
  env.settle(0.5);
  // Number, code request and countdown are found as they were, so switching tabs has to hide a
  // form and not rebuild it.
  EXPECT_EQ(phone().numberField()->text(), kDemoPhone);
  EXPECT_TRUE(phone().hasGetValidationCode());
  EXPECT_TRUE(phone().countdown().isCounting()) << "a hidden form's countdown keeps running";
}

TEST_F(RecoveryTest, ThePhoneFormsFailuresByStatus) {
  struct Case {
    const char* name;
    std::optional<int> status;
    const char* text;
  };
  // A missing answer shares the text of 422. That case comes last because the loop does not undo
  // silenceBroker().
  const Case cases[] = {{"404", 404, "手机号未注册!"},
                        {"400", 400, "手机号有误!"},
                        {"422", 422, "手机号无效!"},
                        {"no answer", std::nullopt, "手机号无效!"}};
  // Differs from kDemoPhone only in the second digit, a 2 in place of the 3, and is refused before
  // any request is made.
  askForCode(phone(), QStringLiteral("12800138000"), 0.1);
  EXPECT_EQ(env.lastHud(), error(QStringLiteral("请输入正确的手机号")));
  EXPECT_TRUE(env.received("POST", "/api/v2/users/send_password_code").empty());
  // The mask of this message has to be gone before the code button can be tapped again.
  env.settle(2);
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    if (each.status) {
      env.server.script("POST", "/api/v2/users/send_password_code",
                        broker::Answer::error(*each.status, "no"));
    } else {
      env.silenceBroker();
    }
    askForCode(phone(), kDemoPhone, 0.1);
    EXPECT_EQ(env.lastHud(), error(QString::fromUtf8(each.text)));
    // A failure must not start the countdown: the button is enabled and red again at once, and the
    // next round needs that for its tap.
    EXPECT_TRUE(phone().getValidationButton()->isEnabled());
    EXPECT_EQ(phone().getValidationButton()->currentTitleColor(), QColor(Qt::red));
    EXPECT_FALSE(env.progressShown());
    env.settle(2);
  }
}

TEST_F(RecoveryTest, TheEmailFormsFailuresByStatus) {
  struct Case {
    int status;
    const char* body;
    const char* text;
  };
  // For 422 and 404 the app shows its own text and ignores the body. For 500 the body itself is
  // shown, so body and text are the same in that row.
  const Case cases[] = {{422, "too often", "发送太频繁请稍后再试!"},
                        {404, "no such user", "邮箱不存在"},
                        {500, "mail server down", "mail server down"}};
  // Recovery starts on the phone tab, so the email form has to be brought up before its button can
  // be tapped.
  env.tapText(QStringLiteral("邮箱"));
  for (const Case& each : cases) {
    SCOPED_TRACE(each.status);
    env.server.script("POST", "/api/v2/users/send_password_code",
                      broker::Answer::error(each.status, each.body));
    askForCode(email(), kDemoEmail, 0.1);
    EXPECT_EQ(env.lastHud(), error(QString::fromUtf8(each.text)));
    EXPECT_TRUE(email().getValidationButton()->isEnabled());
    env.settle(2);
  }
}

// The checks are reached one at a time, as each step repairs just what the last message complained
// about. At first the number is wrong and no code has been requested either, but only the number
// is reported; next comes the missing request, and last the format of the code.
TEST_F(RecoveryTest, GoingOnChecksTheNumberTheCodeAndItsFormat) {
  env.type(*phone().numberField(), QStringLiteral("12800138000"));
  goOn(phone(), QStringLiteral("123456"));
  EXPECT_EQ(env.lastHud(), error(QStringLiteral("请输入正确的手机号")));
  EXPECT_EQ(phone().numberField()->text(), QStringLiteral("12800138000"));
  env.settle(2);

  phone().numberField()->setText(kDemoPhone);
  goOn(phone(), QStringLiteral("123456"));
  EXPECT_EQ(env.lastHud(), error(QStringLiteral("请先获取验证码")));
  env.settle(2);

  askForCode(phone(), kDemoPhone);
  // Five digits, six characters with a letter among them, and seven digits: each breaks the form
  // of six digits that kCode has.
  for (const char* code : {"12345", "12a456", "1234567"}) {
    goOn(phone(), QString::fromLatin1(code));
    EXPECT_EQ(env.lastHud(), error(QStringLiteral("请输入正确格式的验证码"))) << code;
    env.settle(2);
  }
  // None of the refused attempts may have pushed the next screen.
  EXPECT_EQ(stack->topViewController(), recovery);
}

TEST_F(RecoveryTest, ByPhoneTheNewPasswordIsSetAndTheStackReturnsToTheLoginHome) {
  askForCode(phone(), kDemoPhone);
  const auto sent = env.receivedOnce("POST", "/api/v2/users/send_password_code");
  EXPECT_EQ(sent.formValue("phone"), kDemoPhone.toStdString());
  EXPECT_FALSE(sent.formValue("email"));
  // The number handed on is the field's text now.
  phone().numberField()->setText(kDemoPhone);
  goOn(phone(), signintest::kCode);
  const auto next =
      std::dynamic_pointer_cast<QVSettingNewPasswordViewController>(stack->topViewController());
  ASSERT_TRUE(next);
  // The next screen builds its request from the values handed over here. The unset email is what
  // keeps that field out of the request.
  EXPECT_EQ(next->phone(), kDemoPhone);
  EXPECT_FALSE(next->email());
  EXPECT_EQ(next->code(), signintest::kCode);

  env.type(*next->pwdField(), QStringLiteral("newpass1"));
  // One filled field is not enough, as the button waits for the confirmation too.
  EXPECT_FALSE(next->submitButton()->isEnabled());
  env.type(*next->confirmField(), QStringLiteral("newpass1"));
  env.driver.tap(*next->submitButton());
  env.settle();
  const auto change = env.receivedOnce("PUT", "/api/v2/users/update_password_with_code");
  EXPECT_EQ(change.formValue("phone"), kDemoPhone.toStdString());
  EXPECT_FALSE(change.formValue("email"));
  EXPECT_EQ(change.formValue("code"), "123456");
  EXPECT_EQ(change.formValue("password"), "newpass1");
  EXPECT_EQ(change.formValue("password_confirmation"), "newpass1");
  EXPECT_FALSE(change.header("X-Access-Token"));
  // Both recovery screens have left the stack. The new password does not sign the user in, so the
  // login home is where they have to end up.
  EXPECT_EQ(stack->viewControllers().size(), 1u);
  EXPECT_EQ(stack->topViewController(), home);
  EXPECT_FALSE(QVLogin::isLoginState());
  EXPECT_FALSE(env.progressShown());
}

TEST_F(RecoveryTest, ByEmailTheAddressTravelsAndNotAPhone) {
  env.tapText(QStringLiteral("邮箱"));
  askForCode(email(), kDemoEmail);
  EXPECT_EQ(env.receivedOnce("POST", "/api/v2/users/send_password_code").formValue("email"),
            kDemoEmail.toStdString());
  goOn(email(), signintest::kCode);
  const auto next =
      std::dynamic_pointer_cast<QVSettingNewPasswordViewController>(stack->topViewController());
  ASSERT_TRUE(next);
  env.type(*next->pwdField(), QStringLiteral("newpass1"));
  env.type(*next->confirmField(), QStringLiteral("newpass1"));
  env.driver.tap(*next->submitButton());
  env.settle();
  const auto change = env.receivedOnce("PUT", "/api/v2/users/update_password_with_code");
  EXPECT_EQ(change.formValue("email"), kDemoEmail.toStdString());
  // The absent phone matters as much as the address, since the request is meant to name the
  // account in one way only.
  EXPECT_FALSE(change.formValue("phone"));
  EXPECT_EQ(stack->topViewController(), home);
}

TEST(NewPasswordTest, EqualityIsCheckedBeforeTheFormatAndFailuresSayWhy) {
  struct Case {
    const char* password;
    const char* confirmation;
    const char* text;
  };
  // Letters and digits alone fail at 5 and at 17 characters, while the 6 of abc123 pass further
  // down; an underscore or a space is refused too. In the last row both entries are malformed and
  // also different, and the message is about the difference, which shows that equality is checked
  // first.
  const Case cases[] = {{"abc12", "abc12", "请设置正确格式密码"},
                        {"abcdefgh123456789", "abcdefgh123456789", "请设置正确格式密码"},
                        {"abc_123", "abc_123", "请设置正确格式密码"},
                        {"abc 123", "abc 123", "请设置正确格式密码"},
                        {"abc123", "abc124", "密码不一致"},
                        {"ab", "a_b c", "密码不一致"}};
  // Declared before the screen, so it is destroyed after it.
  SignInEnv env;
  auto screen = ui::ViewController::create<QVSettingNewPasswordViewController>();
  screen->setPhone(QStringLiteral("13800138000"));
  // The broker refuses this code, which the part after the table relies on to get its error.
  screen->setCode(QStringLiteral("654321"));
  env.present(screen);
  for (const Case& each : cases) {
    SCOPED_TRACE(each.password);
    screen->pwdField()->setText(QString::fromUtf8(each.password));
    screen->confirmField()->setText(QString::fromUtf8(each.confirmation));
    // submit() is called and not tapped, so the mask of the preceding message does not get in the
    // way and the rows need no waits between them.
    screen->submit();
    EXPECT_EQ(env.lastHud(), error(QString::fromUtf8(each.text)));
    EXPECT_TRUE(screen->pwdField()->isFirstResponder());
  }
  // Gives a request sent by mistake time to arrive before the log is checked for being empty.
  env.settle();
  EXPECT_TRUE(env.received("PUT", "/api/v2/users/update_password_with_code").empty());

  // A wrong code: the service's text, and no progress left on screen.
  screen->pwdField()->setText(QStringLiteral("abc123"));
  screen->confirmField()->setText(QStringLiteral("abc123"));
  screen->submit();
  env.settle();
  EXPECT_EQ(env.lastHud(), error(QStringLiteral("invalid code")));
  EXPECT_FALSE(env.progressShown());
  // The entries stay as they are for a second submit(), which now gets no answer and has to show
  // the network message in place of the service's text.
  env.silenceBroker();
  env.settle(2);
  screen->submit();
  env.settle();
  EXPECT_EQ(env.lastHud(), error(QStringLiteral("亲,您的网络不给力哦")));
  EXPECT_FALSE(env.progressShown());
}

}  // namespace
