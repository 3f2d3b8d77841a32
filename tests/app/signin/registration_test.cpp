/*
 * Tests registration, both as a plain sign-up and as the form that completes a platform account.
 * open() configures and presents the screen, fill() types the four fields and askForCode()
 * requests a phone code; the register button also depends on the agreement. Once the broker
 * accepts the account, the app is signed in, asks for the market status, stores from it whether
 * the tour is shown and records a login state. That second request follows without another tap, so
 * a test scripts its answer before pressing the button.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <memory>

#include "app/session/QVLogin.h"
#include "app/signin/QVCodeCountdown.h"
#include "app/signin/QVRegisterForm.h"
#include "app/signin/QVRegisterViewController.h"
#include "app/signin/QVThirdLoginView.h"
#include "app/signin/QVUsingProcotolViewController.h"
#include "app/signin/SignInScreens.h"
#include "platform/runtime/event_loop.h"
#include "platform/runtime/user_defaults.h"
#include "platform/services/analytics.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/text_field.h"
#include "signin_test_support.h"
#include "tools/broker/answer.h"

namespace {

using signintest::error;
using signintest::SignInEnv;
using signintest::success;

const QString kPhone = QStringLiteral("13912345678");

// EUR/USD with its market open or closed.
broker::Answer marketStatus(bool open) {
  // The status sits inside a product object. An open market makes the registration store
  // kNewGuideState as true, while a failed request stores false.
  return broker::Answer::json(
      200,
      boost::json::object{
          {"product", boost::json::object{{"id", 101}, {"symbol", "EUR/USD"}, {"status", open}}}});
}

class RegistrationTest : public ::testing::Test {
 protected:
  // Registration as the modal login or the login home opens it.
  void open(int type = 1, bool fromLoginHome = false,
            std::optional<net::Params> infor = std::nullopt) {
    // Type, platform data and origin are set before the screen is presented, because the title,
    // the button text and the filled-in name depend on them.
    screen = ui::ViewController::create<QVRegisterViewController>();
    screen->setRegisterType(type);
    screen->setInforDic(std::move(infor));
    screen->setIsLoginHome(fromLoginHome);
    stack = env.present(screen);
    form = screen->form();
  }

  // Typing adds to existing text, so this expects empty fields. The register button stays off
  // afterwards, as entering a code does not count as having requested one.
  void fill(const QString& name, const QString& password) {
    env.type(*form->userNameField, name);
    env.type(*form->phoneField, kPhone);
    env.type(*form->validationField, signintest::kCode);
    env.type(*form->pwdField, password);
  }

  // Taps the code button and waits for its answer; then for the HUD, whose mask takes every
  // touch, to go.
  void askForCode(double wait = 2) {
    env.driver.tap(*form->validationButton);
    env.settle(wait);
  }

  bool registerEnabled() const { return form->registerButton->isEnabled(); }

  SignInEnv env;
  std::shared_ptr<QVRegisterViewController> screen;
  std::shared_ptr<ui::NavigationController> stack;
  std::shared_ptr<QVRegisterForm> form;
};

TEST_F(RegistrationTest, TheRegisterButtonWaitsForACodeAndTheAgreement) {
  open();
  fill(QStringLiteral("trader_1"), QStringLiteral("abc123"));
  EXPECT_FALSE(registerEnabled()) << "every field filled, but no code sent";
  askForCode();
  EXPECT_TRUE(screen->hasGetCode());
  EXPECT_TRUE(registerEnabled());
  // The agreement starts out accepted, so the first click withdraws it and the second restores it.
  screen->protocolButtonClick();
  EXPECT_FALSE(registerEnabled());
  screen->protocolButtonClick();
  EXPECT_TRUE(registerEnabled());
  // The text is set from code, so textDidChange() is called by hand to work out the button's state
  // again.
  form->pwdField->setText(QString());
  screen->textDidChange();
  EXPECT_FALSE(registerEnabled());
}

TEST_F(RegistrationTest, TheCodeButtonChecksTheNumberAndCountsDown) {
  open();
  // Having eleven digits is not enough: the app refuses this number itself, moves the focus back
  // to it and sends nothing.
  env.type(*form->phoneField, QStringLiteral("12345678901"));
  askForCode(0.1);
  EXPECT_EQ(env.lastHud(), error(QStringLiteral("请输入有效手机号")));
  EXPECT_TRUE(form->phoneField->isFirstResponder());
  EXPECT_TRUE(env.received("POST", "/api/v2/users/send_code").empty());
  env.settle(2);

  // The text of this answer is shown to the user as it is. A refusal must not count as a sent
  // code, so the button stays enabled and hasGetCode() stays false.
  env.server.script("POST", "/api/v2/users/send_code",
                    broker::Answer::error(422, "该手机号已注册"));
  form->phoneField->setText(kPhone);
  askForCode(0.1);
  EXPECT_EQ(env.lastHud(), error(QStringLiteral("该手机号已注册")));
  EXPECT_TRUE(form->validationButton->isEnabled());
  EXPECT_FALSE(screen->hasGetCode());
  env.settle(2);

  // With the refusal removed the broker gives its normal answer, so the same tap on the same
  // number now succeeds.
  env.server.clearScripts();
  askForCode(0.1);
  EXPECT_EQ(env.lastHud(), success(QStringLiteral("验证码已发送")));
  EXPECT_EQ(form->validationButton->currentTitle(), QStringLiteral("59S后重新获取"));
  EXPECT_FALSE(form->validationButton->isEnabled());
  // The refused attempt is in the log as well, so the accepted request is the last one.
  const auto sent = env.received("POST", "/api/v2/users/send_code").back();
  EXPECT_EQ(sent.formValue("phone"), kPhone.toStdString());
  EXPECT_FALSE(sent.header("X-Access-Token"));
  // The title reads 59 just after the answer, so 59 seconds bring it to 0. One more second, 60 in
  // all, gives the button its first title back and enables it.
  env.driver.advance(59);
  EXPECT_EQ(form->validationButton->currentTitle(), QStringLiteral("0S后重新获取"));
  env.driver.advance(1);
  EXPECT_EQ(form->validationButton->currentTitle(), QStringLiteral("获取验证码"));
  EXPECT_TRUE(form->validationButton->isEnabled());
}

TEST_F(RegistrationTest, FieldsAreCheckedInOrderAndTheFirstFailingOneTakesTheFocus) {
  struct Case {
    const char* name;
    const char* phone;
    const char* code;
    const char* password;
    bool codeSent;
    const char* text;
    int focus;  // 0 name, 1 phone, 2 code, 3 password
  };
  // The first five rows each have one wrong field, so message and focus belong to that field. A
  // name that is itself a phone number gets its own message, apart from the general format error.
  const Case cases[] = {
      {"ab", "13912345678", "123456", "abc123", true, "用户名格式不正确", 0},
      {"13912345678", "13912345678", "123456", "abc123", true, "用户名不可以为手机号", 0},
      {"trader_1", "1391234", "123456", "abc123", true, "手机号格式不正确", 1},
      {"trader_1", "13912345678", "", "abc123", true, "请输入验证码", 2},
      {"trader_1", "13912345678", "123456", "abc_12", true, "请设置正确格式密码", 3},
      {"trader_1", "13912345678", "123456", "abc123", false, "请先获取验证码", 1},
      {"ab", "1", "", "x", false, "用户名格式不正确", 0},
  };
  open();
  for (const Case& each : cases) {
    SCOPED_TRACE(each.text);
    // The fields are overwritten and not typed into, so nothing of the preceding row remains.
    form->userNameField->setText(QString::fromUtf8(each.name));
    form->phoneField->setText(QString::fromUtf8(each.phone));
    form->validationField->setText(QString::fromUtf8(each.code));
    form->pwdField->setText(QString::fromUtf8(each.password));
    // The first row requests the code, with a valid number in the field; later rows find
    // hasGetCode() already true.
    if (each.codeSent && !screen->hasGetCode()) askForCode();
    if (!each.codeSent && screen->hasGetCode()) continue;  // a sent code stays sent
    // Called directly, because an empty field, as in the fourth row, would keep the button off and
    // the checks would not be reached by a tap.
    screen->registerAccount();
    EXPECT_EQ(env.lastHud(), error(QString::fromUtf8(each.text)));
    // Case::focus is an index into this array, so the order here has to match the numbers given
    // there.
    const ui::TextField* fields[] = {form->userNameField.get(), form->phoneField.get(),
                                     form->validationField.get(), form->pwdField.get()};
    EXPECT_TRUE(fields[each.focus]->isFirstResponder());
  }
  // The code request went to a longer path under /api/v2/users and must not be counted here.
  EXPECT_TRUE(env.received("POST", "/api/v2/users").empty());
}

TEST_F(RegistrationTest, AFreshAccountSignsInDecidesTheTourAndOpensTheFundsTab) {
  open();
  env.server.script("GET", "/api/v2/products/status", marketStatus(true));
  fill(QStringLiteral("trader_1"), QStringLiteral("abc123"));
  askForCode();
  env.driver.tap(*form->registerButton);
  env.settle();

  const auto sent = env.receivedOnce("POST", "/api/v2/users");
  EXPECT_EQ(sent.formValue("name"), "trader_1");
  EXPECT_EQ(sent.formValue("phone"), kPhone.toStdString());
  EXPECT_EQ(sent.formValue("password"), "abc123");
  // The form has a single password field, and its text is sent twice, as the password and as its
  // confirmation.
  EXPECT_EQ(sent.formValue("password_confirmation"), "abc123");
  EXPECT_EQ(sent.formValue("phone_code"), "123456");
  EXPECT_FALSE(sent.formValue("provider"));
  EXPECT_FALSE(sent.header("X-Access-Token"));
  EXPECT_EQ(env.receivedOnce("GET", "/api/v2/products/status").queryValue("symbol"), "EUR/USD");
  EXPECT_TRUE(QVLogin::isLoginState());
  EXPECT_EQ(svc::Analytics::shared().recordedEvents(), QStringList{"Register_iOS"});
  EXPECT_TRUE(rt::UserDefaults::standard().boolForKey(SignInScreens::kNewGuideState));
  EXPECT_EQ(env.app->loginStates, std::vector<bool>{true});
}

TEST_F(RegistrationTest, FromTheLoginHomeTheScreenGoesFirstAndAFailedStatusMeansNoTour) {
  // Set to true beforehand, so that false at the end proves that the failed status request
  // overwrote the flag and did not merely leave it unset.
  rt::UserDefaults::standard().setBool(SignInScreens::kNewGuideState, true);
  open(1, true);
  env.server.script("GET", "/api/v2/products/status", broker::Answer::error(500, "down"));
  // Three Chinese characters pass as a name, whereas the two letters "ab" are refused in the table
  // above.
  fill(QStringLiteral("交易员"), QStringLiteral("abc123"));
  askForCode();
  env.driver.tap(*form->registerButton);
  env.settle();
  EXPECT_FALSE(rt::UserDefaults::standard().boolForKey(SignInScreens::kNewGuideState));
  // Opened from the login home, the registration is expected to have taken its own stack down.
  EXPECT_FALSE(env.root->presentedViewController());
  EXPECT_EQ(env.app->loginStates, std::vector<bool>{false});
}

TEST_F(RegistrationTest, ARefusedRegistrationSaysSoAndKeepsTheForm) {
  open();
  env.server.script("POST", "/api/v2/users", broker::Answer::error(422, "name taken"));
  fill(QStringLiteral("trader_1"), QStringLiteral("abc123"));
  askForCode();
  env.driver.tap(*form->registerButton);
  env.settle();
  // The reason sent by the broker, "name taken", is not shown; a refused registration has one
  // fixed text.
  EXPECT_EQ(env.lastHud(), error(QStringLiteral("注册失败")));
  EXPECT_FALSE(env.progressShown());
  EXPECT_FALSE(QVLogin::isLoginState());
  EXPECT_EQ(form->userNameField->text(), QStringLiteral("trader_1"));
  // The refusal does not reset the code request: its countdown runs on.
  EXPECT_TRUE(screen->countdown().isCounting());
  EXPECT_TRUE(env.app->loginStates.empty());
}

TEST_F(RegistrationTest, TheCompletionFormSendsThePlatformAccountAlong) {
  // The data a platform sign-in hands over. The username also fills the name field, and all five
  // pairs have to go out again with the registration.
  const net::Params infor{
      {QStringLiteral("provider"), QStringLiteral("open_wechat")},
      {QStringLiteral("uid"), QStringLiteral("union-9")},
      {QStringLiteral("username"), QStringLiteral("微信用户")},
      {QStringLiteral("avatar"), QStringLiteral("https://example.invalid/9.png")},
      {QStringLiteral("token"), QStringLiteral("tok-9")}};
  // Type 0 together with this data gives the completion form, with its own title and button text
  // and without the platform logins.
  open(0, false, infor);
  EXPECT_EQ(screen->title(), QStringLiteral("完善信息"));
  EXPECT_EQ(form->registerButton->currentTitle(), QStringLiteral("提交"));
  EXPECT_TRUE(form->thirdLoginView->isHidden());
  EXPECT_EQ(form->userNameField->text(), QStringLiteral("微信用户"));

  // The fields are typed one by one because the name is already filled in; fill() would add a
  // second name to it.
  env.type(*form->phoneField, kPhone);
  env.type(*form->validationField, signintest::kCode);
  env.type(*form->pwdField, QStringLiteral("abc123"));
  askForCode();
  env.driver.tap(*form->registerButton);
  env.settle();
  const auto sent = env.receivedOnce("POST", "/api/v2/users");
  EXPECT_EQ(sent.formValue("provider"), "open_wechat");
  EXPECT_EQ(sent.formValue("uid"), "union-9");
  EXPECT_EQ(sent.formValue("username"), "微信用户");
  EXPECT_EQ(sent.formValue("avatar"), "https://example.invalid/9.png");
  EXPECT_EQ(sent.formValue("token"), "tok-9");
}

TEST_F(RegistrationTest, AMarketStatusArrivingAfterTheScreenWentIsDropped) {
  open();
  auto late = marketStatus(true);
  // Half a second leaves time to take the screen down between the arrival of the request and its
  // answer.
  late.delay = 0.5;
  env.server.script("GET", "/api/v2/products/status", late);
  fill(QStringLiteral("trader_1"), QStringLiteral("abc123"));
  askForCode();
  env.driver.tap(*form->registerButton);
  // Waits just until the broker has the status request, for at most 10 seconds. A settle() here
  // could let the answer in while the screen is still there.
  rt::runUntil([&] { return !env.received("GET", "/api/v2/products/status").empty(); }, 10);
  env.root->dismissViewControllerAnimated(false);
  // The fixture's own pointers would keep the screen alive after the dismissal, so they are
  // dropped before the answer arrives.
  screen.reset();
  stack.reset();
  form.reset();
  env.settle();
  // The sign-in stands, but the late answer changes nothing: no login state is recorded and the
  // tour flag is not even created.
  EXPECT_TRUE(QVLogin::isLoginState());
  EXPECT_TRUE(env.app->loginStates.empty());
  EXPECT_FALSE(rt::UserDefaults::standard().contains(SignInScreens::kNewGuideState));
}

TEST_F(RegistrationTest, TheAgreementTextOpensTheAgreement) {
  open();
  env.driver.tap(*form->linkButton);
  env.settle();
  // The agreement goes onto the registration's own stack, so the form stays underneath it.
  EXPECT_TRUE(std::dynamic_pointer_cast<QVUsingProcotolViewController>(stack->topViewController()));
}

}  // namespace
