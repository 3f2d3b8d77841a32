/*
 * Drives the modal login through its fields and button, then checks the HUD record, the requests
 * the broker received and the stored login state. What the login remembers lives outside the
 * screen, in QVLogin, the keychain and the user defaults, so tests seed it before the screen opens
 * and read it back later. A tap that starts a request is followed by settle(), which has to finish
 * before its results are checked. The cases run from the remembered password and the order of the
 * field checks to failures by status and the steps after a successful sign-in.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/api/QVUserModel.h"
#include "app/core/QVAccessToken.h"
#include "app/core/QVAppNotifications.h"
#include "app/session/QVLogin.h"
#include "app/session/QVLoginKeys.h"
#include "app/signin/QVFindPasswordViewController.h"
#include "app/signin/QVLoginViewController.h"
#include "app/signin/QVRegisterViewController.h"
#include "app/signin/QVValidationViewController.h"
#include "app/signin/SignInScreens.h"
#include "app/signin/UIViewControllerGoLogin.h"
#include "platform/runtime/keychain.h"
#include "platform/runtime/log.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/text_field.h"
#include "signin_test_support.h"
#include "tools/broker/answer.h"

namespace {

using signintest::error;
using signintest::SignInEnv;

bool loginHomeState() {
  return rt::UserDefaults::standard().boolForKey(SignInScreens::kLoginHomeState);
}

// A forgotten password has to read back as a present but empty string: an empty optional does not
// equal QString(), so the comparisons below would fail if the entry were missing altogether.
std::optional<QString> rememberedPassword() {
  return rt::Keychain::shared().password(QVLoginKeys::kPassword);
}

class ModalLoginTest : public ::testing::Test {
 protected:
  // The login as gotoLogin puts it up.
  std::shared_ptr<QVLoginViewController> open() {
    UIViewControllerGoLogin::gotoLogin(*env.root);
    env.settle();
    // The login comes wrapped in a navigation stack. If nothing is presented, or something other
    // than a stack, the cast gives null and the caller gets a null login to assert on.
    const auto stack =
        std::dynamic_pointer_cast<ui::NavigationController>(env.root->presentedViewController());
    if (!stack) return nullptr;
    return std::dynamic_pointer_cast<QVLoginViewController>(stack->viewControllers().front());
  }

  // Typing adds to the text already in a field ("demo" and "x" give "demox" further down), so this
  // helper suits a login whose fields are empty. Both fields are filled before the tap because the
  // button is off while the password is empty.
  void signIn(QVLoginViewController& login, const QString& name, const QString& password) {
    env.type(*login.userNameTextField(), name);
    env.type(*login.passWordTextField(), password);
    env.driver.tap(*login.loginBtn());
    env.settle();
  }

  SignInEnv env;
};

// Seeding comes before open() because the stored name and password are expected in the fields as
// soon as the screen is up. The test goes both ways: unticking and leaving empties the stored
// password, ticking and signing in fills it again.
TEST_F(ModalLoginTest, RemembersThePasswordOnlyWhileAskedAndKeepsTheLoginHomeFlagWhileLoaded) {
  QVLogin::setUserName(QStringLiteral("demo"));
  QVLogin::setCheckState(true);
  QVLogin::setUserPassWord(QStringLiteral("demo1234"));
  {
    // This pointer lives only to the end of the block. The flag is true in here and expected to be
    // false afterwards, so a copy kept outside would hold the controller alive across that check.
    const auto login = open();
    ASSERT_TRUE(login);
    EXPECT_TRUE(loginHomeState());
    EXPECT_EQ(login->userNameTextField()->text(), QStringLiteral("demo"));
    EXPECT_EQ(login->passWordTextField()->text(), QStringLiteral("demo1234"));
    EXPECT_TRUE(login->loginBtn()->isEnabled());
    EXPECT_TRUE(env.driver.find(QStringLiteral("     记住我")));

    // Unticked: the choice is stored at once, and leaving forgets the password.
    env.tapText(QStringLiteral("     记住我"));
    EXPECT_FALSE(QVLogin::isCheckState());
    login->dismissSelf();
    env.settle();
  }
  EXPECT_FALSE(env.root->presentedViewController());
  EXPECT_EQ(rememberedPassword(), QString());
  EXPECT_FALSE(loginHomeState());

  // Ticked again, the password typed at a successful sign-in is kept for the next visit.
  QVLogin::setCheckState(true);
  const auto login = open();
  // Leaving emptied the stored password but not the name, so the password alone is typed before
  // the tap.
  EXPECT_EQ(login->passWordTextField()->text(), QString());
  env.type(*login->passWordTextField(), QStringLiteral("demo1234"));
  env.driver.tap(*login->loginBtn());
  env.settle();
  EXPECT_TRUE(QVLogin::isLoginState());
  EXPECT_EQ(rememberedPassword(), QStringLiteral("demo1234"));
}

// Starts with both fields filled from storage, since the rules concern edits to remembered values.
// One character typed into the password empties the stored entry; one typed into the name empties
// the password field, which also turns the button off.
TEST_F(ModalLoginTest, EditingTheNameEmptiesThePasswordAndEditingThePasswordForgetsTheStoredOne) {
  QVLogin::setUserName(QStringLiteral("demo"));
  QVLogin::setCheckState(true);
  QVLogin::setUserPassWord(QStringLiteral("demo1234"));
  const auto login = open();

  env.type(*login->passWordTextField(), QStringLiteral("5"));
  EXPECT_EQ(rememberedPassword(), QString()) << "forgotten at the first edit, before any login";
  env.type(*login->userNameTextField(), QStringLiteral("x"));
  EXPECT_EQ(login->userNameTextField()->text(), QStringLiteral("demox"));
  EXPECT_EQ(login->passWordTextField()->text(), QString());
  EXPECT_FALSE(login->loginBtn()->isEnabled());
}

// Return in the password field attempts the login even while the button is off, so the field
// checks cannot rely on the button. With both fields empty the name is reported; with the name
// filled, the password is.
TEST_F(ModalLoginTest, ReturnKeysMoveOnAndCheckTheNameBeforeThePassword) {
  const auto login = open();
  env.driver.tap(*login->userNameTextField());
  env.driver.pressReturn();
  EXPECT_TRUE(login->passWordTextField()->isFirstResponder());

  env.driver.pressReturn();  // both empty: the button is off, return still tries
  EXPECT_EQ(env.lastHud(), error(QStringLiteral("邮箱/用户名不可以为空哦")));
  env.settle(2);  // the HUD's mask takes every touch while it is up
  env.type(*login->userNameTextField(), QStringLiteral("demo"));
  env.driver.tap(*login->passWordTextField());
  env.driver.pressReturn();
  EXPECT_EQ(env.lastHud(), error(QStringLiteral("密码不可以为空哦")));
  env.settle();
  EXPECT_TRUE(env.received("POST", "/api/v2/users/login").empty());
}

TEST_F(ModalLoginTest, AFailedLoginSaysWhyTakesTheProgressDownAndKeepsTheFields) {
  struct Case {
    int status;
    std::optional<QString> text;
  };
  // Status 0 is no HTTP status and marks the case without an answer. The missing text for 418
  // means that no message is expected, only the progress going away. The 0 case stands last
  // because the loop silences the broker there and has no step that brings it back.
  const Case cases[] = {
      {400, QStringLiteral("验证错误")},         {403, QStringLiteral("服务器禁止登陆")},
      {404, QStringLiteral("登陆地址不存在")},   {422, QStringLiteral("账号或密码错误")},
      {500, QStringLiteral("服务器错误")},       {418, std::nullopt},
      {0, QStringLiteral("亲,您的网络不给力哦")}};
  const auto login = open();
  env.type(*login->userNameTextField(), QStringLiteral("demo"));
  env.type(*login->passWordTextField(), QStringLiteral("wrong99"));
  for (const Case& each : cases) {
    SCOPED_TRACE(each.status);
    // Clearing in each round makes front() the progress of this attempt and not a leftover of the
    // preceding one.
    env.clearHud();
    if (each.status == 0) {
      env.silenceBroker();
    } else {
      env.server.script("POST", "/api/v2/users/login", broker::Answer::error(each.status, "no"));
    }
    env.driver.tap(*login->loginBtn());
    env.settle();
    ASSERT_FALSE(env.hud().empty());
    EXPECT_EQ(env.hud().front(), (signintest::HudEvent{QVHUD::Kind::Progress, "正在登录..."}));
    if (each.text) {
      EXPECT_EQ(env.lastHud(), error(*each.text));
    } else {
      EXPECT_EQ(env.lastHud()->kind, QVHUD::Kind::Dismiss);
    }
    EXPECT_FALSE(env.progressShown());
    env.settle(2);  // the error goes, with the mask that takes every touch
    // The loop itself depends on the fields surviving a failure: the next round taps the button
    // without typing anything again.
    EXPECT_EQ(login->userNameTextField()->text(), QStringLiteral("demo"));
    EXPECT_EQ(login->passWordTextField()->text(), QStringLiteral("wrong99"));
    EXPECT_FALSE(QVLogin::isLoginState());
  }
}

TEST_F(ModalLoginTest, ASignInRunsTheLoginBlockBeforeTheStackGoes) {
  auto login = ui::ViewController::create<QVLoginViewController>();
  int blockRuns = 0;
  bool stackStillUp = false;
  // The state of the stack has to be recorded inside the block. Once signIn() has settled the
  // stack is gone, and the order of the two events could no longer be told.
  login->setLoginBlock([&] {
    ++blockRuns;
    stackStillUp = env.root->presentedViewController() != nullptr;
  });
  env.present(login);
  // Capture starts just before the sign-in so that it covers the request and its answer; neither
  // the password nor the new token may appear in the log.
  rt::LogCapture log;
  signIn(*login, QStringLiteral("demo"), QStringLiteral("demo1234"));

  EXPECT_FALSE(log.contains(QStringLiteral("demo1234")));
  ASSERT_TRUE(QVAccessToken::current());
  EXPECT_FALSE(log.contains(*QVAccessToken::current()));
  EXPECT_EQ(blockRuns, 1);
  EXPECT_TRUE(stackStillUp);
  EXPECT_FALSE(env.root->presentedViewController());
  EXPECT_TRUE(QVLogin::isLoginState());
  EXPECT_EQ(QVLogin::getUserName(), QStringLiteral("demo"));
  const auto request = env.receivedOnce("POST", "/api/v2/users/login");
  EXPECT_EQ(request.formValue("login"), "demo");
  EXPECT_EQ(request.formValue("password"), "demo1234");
  EXPECT_FALSE(request.header("X-Access-Token"));
}

// Being signed in and finishing the login are separate steps here. State and announcement both say
// signed in, yet the login block has run 0 times and kNotHavePhone is set, because the phone
// binding comes up first.
TEST_F(ModalLoginTest, AnAccountWithoutAPhoneIsSignedInThenBindsOneAndTheBlockWaits) {
  auto login = ui::ViewController::create<QVLoginViewController>();
  int blockRuns = 0;
  login->setLoginBlock([&] { ++blockRuns; });
  bool signedInWhenAnnounced = false;
  const auto observer = QVNotify::observe(
      QVNotes::LoginStateChange, {},
      [&](const QVLoginStateChange& change) { signedInWhenAnnounced = change.isLogin; });
  const auto stack = env.present(login);
  signIn(*login, QStringLiteral("nophone"), QStringLiteral("demo1234"));
  // The observer's lambda refers to a local variable, so it is removed before the test returns.
  // The sign-in has settled by then, so the announcement has already been made.
  rt::NotificationCenter::defaultCenter().removeObserver(observer);

  EXPECT_TRUE(signedInWhenAnnounced);
  EXPECT_TRUE(QVLogin::isLoginState());
  EXPECT_EQ(blockRuns, 0);
  EXPECT_TRUE(rt::UserDefaults::standard().contains(QVLoginKeys::kNotHavePhone));
  // The binding has a stack of its own, presented by the login's stack and not pushed onto it.
  // That is why the root still presents the login's stack at the end.
  const auto binding =
      std::dynamic_pointer_cast<ui::NavigationController>(stack->presentedViewController());
  ASSERT_TRUE(binding);
  const auto validation =
      std::dynamic_pointer_cast<QVValidationViewController>(binding->viewControllers().front());
  ASSERT_TRUE(validation);
  EXPECT_EQ(validation->user()->name, QStringLiteral("nophone"));
  EXPECT_EQ(env.root->presentedViewController(), stack) << "the login stays underneath";
}

TEST_F(ModalLoginTest, RegistrationAndRecoveryArePushedOntoTheLoginsStack) {
  const auto login = open();
  ASSERT_TRUE(env.tapText(QStringLiteral("注册")));
  env.settle();
  const auto registration = std::dynamic_pointer_cast<QVRegisterViewController>(
      login->navigationController()->topViewController());
  ASSERT_TRUE(registration);
  EXPECT_EQ(registration->registerType(), 1);
  EXPECT_FALSE(registration->isLoginHome());

  // The recovery link is on the login, so the registration has to leave the top of the stack
  // before the link can be tapped.
  login->navigationController()->popViewControllerAnimated(false);
  env.settle();
  ASSERT_TRUE(env.tapText(QStringLiteral("忘记密码?")));
  env.settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<QVFindPasswordViewController>(
      login->navigationController()->topViewController()));
}

}  // namespace
