// Pictures of every sign-in screen in its main states, for a person to look at, under
// <build>/test-output/snapshots/signin-*.png: 375 × 667 throughout, and 320 × 480 for the
// login home, the modal login, registration and phone binding.
#include <gtest/gtest.h>

#include <memory>

#include "app/signin/QVAlertPasswordViewController.h"
#include "app/signin/QVBindEmailView.h"
#include "app/signin/QVBindEmailViewController.h"
#include "app/signin/QVFindPasswordField.h"
#include "app/signin/QVFindPasswordOperationView.h"
#include "app/signin/QVFindPasswordViewController.h"
#include "app/signin/QVIdentityViewController.h"
#include "app/signin/QVLoginHomeViewController.h"
#include "app/signin/QVLoginViewController.h"
#include "app/signin/QVRegisterForm.h"
#include "app/signin/QVRegisterViewController.h"
#include "app/signin/QVSettingNewPasswordViewController.h"
#include "app/signin/QVUsingProcotolViewController.h"
#include "app/signin/QVValidationForm.h"
#include "app/signin/QVValidationViewController.h"
#include "app/signin/UIViewControllerGoLogin.h"
#include "platform/runtime/event_loop.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/web/web_view.h"
#include "signin_test_support.h"
#include "tools/broker/answer.h"

namespace {

using signintest::SignInEnv;

const QSizeF kPhone(375, 667);
const QSizeF kSmall(320, 480);

// The text starts with its own dash, so "login-home-empty" becomes "login-home-empty-375x667".
// Pictures taken at one size only leave it out.
QString sizeName(QSizeF size) {
  return QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
}

void save(SignInEnv& env, const QString& name) {
  // Pending work is run first, so a change made just before the call, such as a new scroll offset,
  // is in the picture.
  env.driver.runUntilIdle();
  EXPECT_FALSE(env.driver.saveSnapshot(QStringLiteral("signin-") + name).isEmpty());
}

// Takes the keyboard down and lets the HUD go, so the form shows whole.
void calm(SignInEnv& env, ui::ViewController& screen) {
  screen.view()->window()->endEditing(true);
  // Three seconds of the clock pass here, so a running countdown moves on as well.
  env.settle(3);
}

TEST(SignInSnapshots, LoginHome) {
  for (const QSizeF size : {kPhone, kSmall}) {
    // A new environment for each size starts again from an empty form and a broker with no earlier
    // requests.
    SignInEnv env(size);
    auto home = ui::ViewController::create<QVLoginHomeViewController>();
    env.showInStack(home);
    save(env, QStringLiteral("login-home-empty") + sizeName(size));
    env.type(*home->userNameTextField(), QStringLiteral("demo"));
    env.type(*home->passWordTextField(), QStringLiteral("demo1234"));
    env.settle();
    save(env, QStringLiteral("login-home-filled") + sizeName(size));
  }
}

TEST(SignInSnapshots, ModalLogin) {
  for (const QSizeF size : {kPhone, kSmall}) {
    SignInEnv env(size);
    UIViewControllerGoLogin::gotoLogin(*env.root);
    env.settle();
    save(env, QStringLiteral("modal-login-empty") + sizeName(size));
    const auto stack =
        std::dynamic_pointer_cast<ui::NavigationController>(env.root->presentedViewController());
    // The modal login arrives inside a navigation controller presented by the root; the login
    // screen is the first one in it.
    auto login = std::dynamic_pointer_cast<QVLoginViewController>(stack->viewControllers().front());
    env.type(*login->userNameTextField(), QStringLiteral("demo"));
    // This password is meant to be refused, which gives the error picture below.
    env.type(*login->passWordTextField(), QStringLiteral("wrong99"));
    calm(env, *login);
    save(env, QStringLiteral("modal-login-filled") + sizeName(size));
    env.driver.tap(*login->loginBtn());
    // The answer is waited for, but only 0.2 seconds of the clock pass, so the message is still up
    // when the picture is taken. The usual settle() could let it fade.
    env.settle(0.2);
    save(env, QStringLiteral("modal-login-error") + sizeName(size));
  }
}

TEST(SignInSnapshots, Registration) {
  for (const QSizeF size : {kPhone, kSmall}) {
    SignInEnv env(size);
    auto screen = ui::ViewController::create<QVRegisterViewController>();
    // Type 1 is ordinary registration. Type 0, further down, is the form that completes an account
    // after a social sign-in.
    screen->setRegisterType(1);
    env.present(screen);
    save(env, QStringLiteral("registration-empty") + sizeName(size));
    const auto form = screen->form();
    env.type(*form->userNameField, QStringLiteral("trader_1"));
    env.type(*form->phoneField, QStringLiteral("13912345678"));
    env.driver.tap(*form->validationButton);
    env.settle(0.2);
    save(env, QStringLiteral("registration-code-sent") + sizeName(size));
    // The message about the code has to go before the next fields are tapped.
    env.settle(3);
    env.type(*form->validationField, signintest::kCode);
    env.type(*form->pwdField, QStringLiteral("abc123"));
    calm(env, *screen);
    // At least 6.2 seconds of the clock have passed since the button was tapped: 0.2, then 3, then
    // 3 more in calm(). The countdown in the picture is therefore under way, not at its start.
    save(env, QStringLiteral("registration-counting-down") + sizeName(size));
  }
  SignInEnv env(kPhone);
  auto completion = ui::ViewController::create<QVRegisterViewController>();
  completion->setRegisterType(0);
  // The completion form takes its user name from these values, so a name as a social platform
  // might give it is supplied here.
  completion->setInforDic(net::Params{{QStringLiteral("username"), QStringLiteral("微信用户")}});
  env.present(completion);
  save(env, QStringLiteral("registration-type0") + sizeName(kPhone));
}

TEST(SignInSnapshots, PhoneBinding) {
  for (const QSizeF size : {kPhone, kSmall}) {
    SignInEnv env(size);
    auto screen = ui::ViewController::create<QVValidationViewController>();
    env.present(screen);
    save(env, QStringLiteral("phone-binding-empty") + sizeName(size));
    const auto form = screen->form();
    env.type(*form->phoneField, QStringLiteral("13712345678"));
    env.driver.tap(*form->phoneValidationButton);
    env.settle(0.2);
    save(env, QStringLiteral("phone-binding-code-sent") + sizeName(size));
    env.settle(3);
    env.type(*form->phoneValidationField, signintest::kCode);
    calm(env, *screen);
    // The offset is set after calm(), as the last step, so taking the keyboard down cannot move
    // the form again.
    form->setContentOffset(QPointF(0, 20));
    save(env, QStringLiteral("phone-binding-scrolled") + sizeName(size));
  }
}

// Walks through password recovery in one environment: a refused phone request, then the email
// half, then the new password screen pushed on the same stack.
TEST(SignInSnapshots, Recovery) {
  SignInEnv env;
  auto screen = ui::ViewController::create<QVFindPasswordViewController>();
  env.present(screen);
  save(env, QStringLiteral("recovery-phone-empty"));
  // The scripted 404 makes the request for a code fail, so the error state can be pictured.
  env.server.script("POST", "/api/v2/users/send_password_code", broker::Answer::error(404, "x"));
  // Setting the text directly does not tap the field, so no keyboard comes up to cover the form.
  screen->phoneView()->numberField()->setText(QStringLiteral("13912345678"));
  env.driver.tap(*screen->phoneView()->getValidationButton());
  env.settle(0.2);
  save(env, QStringLiteral("recovery-phone-error"));
  // Without this the scripted error would also answer the email request below.
  env.server.clearScripts();
  env.settle(3);
  // This switches to the email half. Its result is not checked here, but typing into the email
  // form's code field later fails if that field is not visible.
  env.tapText(QStringLiteral("邮箱"));
  env.type(*screen->emailView()->numberField(), QStringLiteral("demo@example.com"));
  env.driver.tap(*screen->emailView()->getValidationButton());
  env.settle(0.2);
  env.settle(2);
  env.type(*screen->emailView()->validationField(), signintest::kCode);
  calm(env, *screen);
  save(env, QStringLiteral("recovery-email-counting-down"));

  auto next = ui::ViewController::create<QVSettingNewPasswordViewController>();
  // The address and the code are handed over by the test, so the new password screen can be
  // pictured without submitting the recovery form.
  next->setEmail(QStringLiteral("demo@example.com"));
  next->setCode(signintest::kCode);
  screen->navigationController()->pushViewController(next, false);
  env.settle();
  save(env, QStringLiteral("new-password-empty"));
  env.type(*next->pwdField(), QStringLiteral("abc123"));
  // The two passwords differ in the last character only, "abc123" against "abc124", which brings
  // up the mismatch message.
  env.type(*next->confirmField(), QStringLiteral("abc124"));
  calm(env, *next);
  env.driver.tap(*next->submitButton());
  env.settle(0.2);
  save(env, QStringLiteral("new-password-mismatch"));
}

// One environment serves four screens in turn. Before the next is presented, the last is dismissed
// without animation, since the root presents them all, and three seconds let its HUD go.
TEST(SignInSnapshots, AccountForms) {
  SignInEnv env;
  auto identity = ui::ViewController::create<QVIdentityViewController>();
  env.present(identity);
  // Whatever keyboard or HUD came up with the screen is gone before the empty form is pictured.
  calm(env, *identity);
  save(env, QStringLiteral("identity-empty"));
  env.type(*identity->trueNameField(), QStringLiteral("张"));
  env.type(*identity->identityCardField(), QStringLiteral("110101199003077777"));
  calm(env, *identity);
  // The tap comes after calm(), because those three seconds would otherwise take the error message
  // away before the picture.
  env.driver.tap(*identity->identityButton());
  env.settle(0.2);
  save(env, QStringLiteral("identity-error"));
  env.root->dismissViewControllerAnimated(false);
  env.settle(3);

  auto email = ui::ViewController::create<QVBindEmailViewController>();
  env.present(email);
  calm(env, *email);
  save(env, QStringLiteral("bind-email-empty"));
  email->emailView()->emailField()->setText(QStringLiteral("me@mail.info"));
  env.driver.tap(*email->emailView()->getValidationButton());
  // A full three seconds pass here, as no picture of the message is wanted and it should be gone
  // before the code is typed.
  env.settle(3);
  env.type(*email->emailView()->codeField(), signintest::kCode);
  calm(env, *email);
  save(env, QStringLiteral("bind-email-counting-down"));
  env.root->dismissViewControllerAnimated(false);
  env.settle(3);

  auto alert = ui::ViewController::create<QVAlertPasswordViewController>();
  env.present(alert);
  save(env, QStringLiteral("change-password-form"));
  env.root->dismissViewControllerAnimated(false);
  env.settle(3);

  auto agreement = ui::ViewController::create<QVUsingProcotolViewController>();
  env.present(agreement);
  // The settle() helper watches only the shared HTTP client, so the web view's own loading is
  // waited for separately, up to a limit of 10. The settle() after it lets the page be drawn.
  rt::runUntil([&] { return !agreement->webView()->isLoading(); }, 10);
  env.settle();
  save(env, QStringLiteral("agreement"));
}

}  // namespace
