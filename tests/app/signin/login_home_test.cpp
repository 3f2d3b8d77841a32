#include <gtest/gtest.h>

#include <memory>

#include "app/session/QVLogin.h"
#include "app/session/QVLoginKeys.h"
#include "app/signin/QVFindPasswordViewController.h"
#include "app/signin/QVLoginHomeBands.h"
#include "app/signin/QVLoginHomeViewController.h"
#include "app/signin/QVRegisterViewController.h"
#include "app/signin/QVValidationViewController.h"
#include "app/signin/SignInScreens.h"
#include "platform/runtime/keychain.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/keyboard.h"
#include "signin_test_support.h"
#include "tools/broker/answer.h"

namespace {

using signintest::error;
using signintest::SignInEnv;

// The login home as the window's root.
struct LoginHome {
  // The controller is already created when beforeShowing runs, but not yet shown. Stored state
  // that the page reads on showing, such as a remembered user name, can therefore be set there.
  explicit LoginHome(QSizeF size = QSizeF(375, 667),
                     const std::function<void()>& beforeShowing = {})
      : env(size) {
    rt::UserDefaults::standard().setBool(SignInScreens::kLoginHomeState, true);
    if (beforeShowing) beforeShowing();
    stack = env.showInStack(home);
  }
  // Typing adds to the fields, so an empty name keeps the one already filled in. Clear a field
  // first to replace its text.
  void signIn(const QString& name, const QString& password) {
    env.type(*home->userNameTextField(), name);
    env.type(*home->passWordTextField(), password);
    env.driver.tap(*home->buttons()->loginBtn);
    env.settle();
  }
  // What the home presents, at the root of its stack.
  template <class Screen>
  std::shared_ptr<Screen> presented() const {
    // Gives null when nothing is presented, when it is not a navigation stack, or when the stack's
    // first screen is of another class.
    const auto presentedStack =
        std::dynamic_pointer_cast<ui::NavigationController>(stack->presentedViewController());
    return presentedStack
               ? std::dynamic_pointer_cast<Screen>(presentedStack->viewControllers().front())
               : nullptr;
  }

  SignInEnv env;
  std::shared_ptr<QVLoginHomeViewController> home =
      ui::ViewController::create<QVLoginHomeViewController>();
  std::shared_ptr<ui::NavigationController> stack;
};

TEST(LoginHomeTest, TheFourBandsFillTheScreenAndScaleWithItsWidthAndHeight) {
  struct Case {
    QSizeF screen;
    double s;
    double r;
  };
  // The bands take 5/16, 3/16, 1/6 and 1/3 of the height, which add up to one: 150 + 90 + 80 + 160
  // = 480. The first factor follows the width, as in 414 / 375 = 1.104. The long decimals are 5/6
  // and 0.8 in single precision, and the 1e-9 tolerance would reject the rounded values.
  const Case cases[] = {{{375, 667}, 1, 1},
                        {{320, 568}, 1, 0.8333333134651184},
                        {{320, 480}, 1, 0.800000011920929},
                        {{414, 736}, 1.104, 1}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.screen.height());
    LoginHome page(each.screen);
    const double height = each.screen.height();
    EXPECT_DOUBLE_EQ(page.home->header()->frame().height(), height * 5 / 16);
    EXPECT_DOUBLE_EQ(page.home->footer()->frame().height(), height * 3 / 16);
    EXPECT_DOUBLE_EQ(page.home->inputs()->frame().height(), height / 6);
    EXPECT_DOUBLE_EQ(page.home->buttons()->frame().height(), height / 3);
    // Sizes scale by both factors, the left margin by the width's alone: at 414 wide the button
    // starts at 26 * 1.104 = 28.704.
    const double unit = each.s * each.r;
    EXPECT_NEAR(page.home->header()->logo->frame().width(), 86 * unit, 1e-9);
    EXPECT_NEAR(page.home->header()->logo->frame().height(), 121 * unit, 1e-9);
    EXPECT_NEAR(page.home->buttons()->loginBtn->frame().height(), 49 * unit, 1e-9);
    EXPECT_NEAR(page.home->buttons()->loginBtn->frame().left(), 26 * each.s, 1e-9);
    EXPECT_TRUE(page.stack->isNavigationBarHidden());
    EXPECT_TRUE(ui::Application::shared().isStatusBarHidden());
  }
}

TEST(LoginHomeTest, BrowsingWithoutSigningInClearsTheFlagAndOpensTheTabs) {
  LoginHome page;
  ASSERT_TRUE(page.env.tapText(QStringLiteral("随便逛逛")));
  EXPECT_FALSE(rt::UserDefaults::standard().boolForKey(SignInScreens::kLoginHomeState));
  EXPECT_EQ(page.env.app->loginStates, std::vector<bool>{false});
  EXPECT_FALSE(QVLogin::isLoginState());
}

TEST(LoginHomeTest, ADemoSignInOpensTheTabsAndAFailureKeepsThePage) {
  LoginHome page;
  page.env.server.script("POST", "/api/v2/users/login",
                         broker::Answer::error(422, "invalid login or password"));
  page.signIn(QStringLiteral("demo"), QStringLiteral("nope123"));
  // The page shows its own text for a wrong password, not the broker's English message.
  EXPECT_EQ(page.env.lastHud(), error(QStringLiteral("账号或密码错误")));
  EXPECT_FALSE(page.env.progressShown());
  EXPECT_TRUE(page.env.app->loginStates.empty());
  EXPECT_EQ(page.home->passWordTextField()->text(), QStringLiteral("nope123"));

  page.env.server.clearScripts();
  page.env.settle(2);
  // The failed password is still in the field, and typing would only add to it.
  page.home->passWordTextField()->setText(QString());
  page.env.type(*page.home->passWordTextField(), QStringLiteral("demo1234"));
  page.env.driver.tap(*page.home->buttons()->loginBtn);
  page.env.settle();
  EXPECT_TRUE(QVLogin::isLoginState());
  // One entry means the failed attempt added none. The value is false here just as when browsing
  // without signing in, so it does not say whether a user is signed in.
  EXPECT_EQ(page.env.app->loginStates, std::vector<bool>{false});
  EXPECT_FALSE(page.env.progressShown());
}

TEST(LoginHomeTest, AnAccountWithoutAPhoneGoesToPhoneBindingInstead) {
  LoginHome page;
  page.signIn(QStringLiteral("nophone"), QStringLiteral("demo1234"));
  EXPECT_TRUE(QVLogin::isLoginState());
  EXPECT_TRUE(rt::UserDefaults::standard().contains(QVLoginKeys::kNotHavePhone));
  // The session is open but the tabs are not: the account must go through phone binding first.
  EXPECT_TRUE(page.env.app->loginStates.empty());
  EXPECT_TRUE(page.presented<QVValidationViewController>());
}

TEST(LoginHomeTest, RememberMeAndTheFieldRulesMatchTheModalLogin) {
  LoginHome page(QSizeF(375, 667), [] { QVLogin::setUserName(QStringLiteral("demo")); });
  auto& home = *page.home;
  EXPECT_EQ(home.userNameTextField()->text(), QStringLiteral("demo"));
  EXPECT_FALSE(home.isChecked());
  EXPECT_FALSE(home.buttons()->loginBtn->isEnabled());
  page.env.tapText(QStringLiteral("记住我"));
  EXPECT_TRUE(QVLogin::isCheckState());
  // The empty name leaves the remembered "demo" in place. As the box is ticked, the password used
  // is stored in the keychain.
  page.signIn(QStringLiteral(""), QStringLiteral("demo1234"));
  EXPECT_EQ(rt::Keychain::shared().password(QVLoginKeys::kPassword), QStringLiteral("demo1234"));
}

TEST(LoginHomeTest, EditingLiftsTheTableAndATapPutsItBack) {
  LoginHome page;
  auto& table = *page.home->tableView();
  page.env.driver.tap(*page.home->userNameTextField());
  page.env.settle();
  // The two insets cancel out, so the content moves up by 50 without changing the total. The
  // password field lifts it by 100.
  EXPECT_EQ(table.contentInset().top, -50);
  EXPECT_EQ(table.contentInset().bottom, 50);
  page.env.driver.tap(*page.home->passWordTextField());
  page.env.settle();
  EXPECT_EQ(table.contentInset().top, -100);
  EXPECT_EQ(table.contentInset().bottom, 100);

  // A tap outside the fields ends editing, and with that the lift.
  page.env.driver.tap(page.home->header()->frame().center());
  page.env.settle();
  EXPECT_EQ(table.contentInset().top, 0);
  EXPECT_FALSE(page.home->passWordTextField()->isFirstResponder());
}

// The desktop program types on the computer's keyboard: nothing lifts, so the password field is
// where the user sees it, and the click that follows the user name focuses it.
TEST(LoginHomeTest, WithTheComputersKeyboardNothingLiftsAndTheSecondFieldTakesTheFirstClick) {
  LoginHome page;
  ui::Keyboard::shared().setHardware(true);
  auto& table = *page.home->tableView();
  // Measured before the first tap. Clicking this fixed point later, instead of the field itself,
  // proves that the field has not moved.
  const QPointF password = ui::TestDriver::screenCenter(*page.home->passWordTextField());
  page.env.driver.tap(*page.home->userNameTextField());
  page.env.driver.type(QStringLiteral("demo"));
  page.env.settle();
  EXPECT_EQ(table.contentInset().top, 0);
  EXPECT_EQ(table.contentOffset().y(), 0) << "the logo stays in view";

  page.env.driver.tap(password);
  page.env.driver.type(QStringLiteral("demo1234"));
  page.env.settle();
  EXPECT_TRUE(page.home->passWordTextField()->isFirstResponder());
  EXPECT_EQ(page.home->userNameTextField()->text(), QStringLiteral("demo"));
  EXPECT_EQ(page.home->passWordTextField()->text(), QStringLiteral("demo1234"));
  // The keyboard is shared by the whole process, so the setting is put back for tests that expect
  // the lift.
  ui::Keyboard::shared().setHardware(false);
}

TEST(LoginHomeTest, RegistrationIsPresentedAndRecoveryPushed) {
  LoginHome page;
  page.env.driver.tap(*page.home->buttons()->registerBtn);
  page.env.settle();
  const auto registration = page.presented<QVRegisterViewController>();
  ASSERT_TRUE(registration);
  EXPECT_EQ(registration->registerType(), 1);
  EXPECT_TRUE(registration->isLoginHome());
  registration->back();
  page.env.settle();
  EXPECT_FALSE(page.stack->presentedViewController());

  page.env.driver.tap(*page.home->buttons()->findPasswordBtn);
  page.env.settle();
  EXPECT_TRUE(
      std::dynamic_pointer_cast<QVFindPasswordViewController>(page.stack->topViewController()));
  // The home hides both bars; the pushed recovery page must bring them back.
  EXPECT_FALSE(page.stack->isNavigationBarHidden());
  EXPECT_FALSE(ui::Application::shared().isStatusBarHidden());
}

}  // namespace
