/*
 * Covers the step in which an account without a phone binds one. The fixture signs in as "nophone"
 * on the login home, which brings up the binding screen in a stack of its own, and keeps that
 * screen and its form for the tests. From there a test requests a code and sends the binding, or
 * abandons it, which signs the account out. The fade of title and bar is checked first as a plain
 * function and later through the form's scroll offset.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/core/QVAccessToken.h"
#include "app/session/QVLogin.h"
#include "app/session/QVLoginKeys.h"
#include "app/signin/QVLoginHomeViewController.h"
#include "app/signin/QVUsingProcotolViewController.h"
#include "app/signin/QVValidationForm.h"
#include "app/signin/QVValidationViewController.h"
#include "platform/net/http_client.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/views/window.h"
#include "signin_test_support.h"
#include "tools/broker/answer.h"

namespace {

using signintest::error;
using signintest::SignInEnv;

const QString kPhone = QStringLiteral("13712345678");

TEST(PhoneBindingFadeTest, TheTitleAndTheBarFadeInBetweenMinus33And16) {
  struct Case {
    double offset;
    double factor;
  };
  // The value -8.5 is halfway between the ends, as (-33 + 16) / 2 = -8.5, and gives 0.5. The outer
  // values -64 and 40 show that the factor stays at 0 and 1 beyond the ends.
  const Case cases[] = {{-64, 0}, {-33, 0}, {-8.5, 0.5}, {16, 1}, {40, 1}};
  for (const Case& each : cases)
    EXPECT_DOUBLE_EQ(QVValidationViewController::fadeFactor(each.offset), each.factor)
        << each.offset;
}

// Phone binding over the login home after "nophone" signed in there.
class PhoneBindingTest : public ::testing::Test {
 protected:
  PhoneBindingTest() {
    home = ui::ViewController::create<QVLoginHomeViewController>();
    homeStack = env.showInStack(home);
    env.type(*home->userNameTextField(), QStringLiteral("nophone"));
    env.type(*home->passWordTextField(), QStringLiteral("demo1234"));
    // The binding appears only after the login has been answered, so settle() has to finish before
    // the presented stack is looked up.
    home->gotoLogin();
    env.settle();
    const auto stack =
        std::dynamic_pointer_cast<ui::NavigationController>(homeStack->presentedViewController());
    // A constructor cannot use ASSERT macros, so a failed lookup leaves binding and form null, and
    // the tests assert binding before they use either.
    if (stack)
      binding =
          std::dynamic_pointer_cast<QVValidationViewController>(stack->viewControllers().front());
    if (binding) form = binding->form();
  }

  // The phone goes in first because the code is requested for the number in the field. The two
  // seconds let the HUD and its mask go before the code is typed, and they also run down the
  // countdown that a test reads later.
  void enterPhoneAndCode() {
    env.type(*form->phoneField, kPhone);
    env.driver.tap(*form->phoneValidationButton);
    env.settle(2);
    env.type(*form->phoneValidationField, signintest::kCode);
  }

  // As the first member, env is built before the screens and destroyed after them.
  SignInEnv env;
  std::shared_ptr<QVLoginHomeViewController> home;
  std::shared_ptr<ui::NavigationController> homeStack;
  std::shared_ptr<QVValidationViewController> binding;
  std::shared_ptr<QVValidationForm> form;
};

TEST_F(PhoneBindingTest, ABoundPhoneOpensATabBarWithoutTheSideMenu) {
  ASSERT_TRUE(binding);
  EXPECT_TRUE(QVLogin::isLoginState());
  EXPECT_EQ(binding->titleLabel()->alpha(), 0);
  // Kept before the binding so that the request can be compared with the token this sign-in
  // produced.
  const auto token = QVAccessToken::current();
  enterPhoneAndCode();
  // The count starts at 59 and drops by one a second, so the two seconds spent in
  // enterPhoneAndCode() leave 57. A longer wait there would change this title.
  EXPECT_EQ(form->phoneValidationButton->currentTitle(), QStringLiteral("57S后重新获取"));
  EXPECT_FALSE(form->phoneValidationButton->isEnabled());
  EXPECT_TRUE(form->phoneValidationField->isFirstResponder());

  env.driver.tap(*form->registerButton);
  env.settle();
  const auto bind = env.receivedOnce("PUT", "/api/v2/users/update_phone");
  EXPECT_EQ(bind.formValue("phone"), kPhone.toStdString());
  EXPECT_EQ(bind.formValue("code"), "123456");
  EXPECT_EQ(bind.header("X-Access-Token"), token->toStdString());

  ASSERT_EQ(env.app->tabBarsMade.size(), 1u);
  EXPECT_EQ(env.window->rootViewController(), env.app->tabBarsMade.front());
  EXPECT_FALSE(env.app->leftSlideVC());
  EXPECT_TRUE(env.app->loginStates.empty()) << "not through loginInWithState";
  // The number goes into the user object in memory and the mark for a missing phone is removed,
  // while the stored phone stays absent.
  EXPECT_EQ(binding->user()->user->phone, kPhone);
  EXPECT_FALSE(rt::UserDefaults::standard().contains(QVLoginKeys::kNotHavePhone));
  EXPECT_FALSE(rt::UserDefaults::standard().contains(QVLoginKeys::kUserPhone))
      << "the stored record is rewritten only at the next sign-in";
  EXPECT_FALSE(env.progressShown());
}

TEST_F(PhoneBindingTest, TheBindButtonSendsOnceAndComesBackAfterARefusal) {
  ASSERT_TRUE(binding);
  enterPhoneAndCode();
  // The delay of 0.3 seconds keeps the request unanswered while the button is checked and the
  // second attempt is made.
  auto refusal = broker::Answer::error(422, "invalid code");
  refusal.delay = 0.3;
  env.server.script("PUT", "/api/v2/users/update_phone", refusal);
  // Drops whatever the code request left in the record, so that the check for an empty HUD speaks
  // for the refusal alone.
  env.clearHud();
  env.driver.tap(*form->registerButton);
  EXPECT_FALSE(form->registerButton->isEnabled());
  // Called directly because the button is already off, so this tests that registerAccount() itself
  // sends nothing more while a request is out.
  binding->registerAccount();  // a second tap while the first is out
  EXPECT_FALSE(form->registerButton->isEnabled());
  env.settle();
  EXPECT_EQ(env.received("PUT", "/api/v2/users/update_phone").size(), 1u);
  EXPECT_TRUE(form->registerButton->isEnabled());
  EXPECT_TRUE(env.hud().empty()) << "a refused binding shows nothing";
  EXPECT_TRUE(env.app->tabBarsMade.empty());
  EXPECT_TRUE(homeStack->presentedViewController());
}

TEST_F(PhoneBindingTest, AbandoningSignsOutWhateverTheLogoutAnswers) {
  struct Case {
    const char* name;
    std::optional<int> status;  // nothing: no answer at all
  };
  const Case cases[] = {{"answered", 200}, {"refused", 500}, {"no answer", std::nullopt}};
  ASSERT_TRUE(binding);
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    // The first case uses the fixture's sign-in. Every case ends signed out, so a later one signs
    // in again from the login home without retyping anything, after the scripted logout answer has
    // been cleared.
    if (!QVLogin::isLoginState()) {
      // Sign in again and come back to the binding.
      env.server.clearScripts();
      net::HttpClient::shared().setBaseUrl(QUrl(QString::fromStdString(env.server.baseUrl())));
      home->gotoLogin();
      env.settle();
      const auto stack =
          std::dynamic_pointer_cast<ui::NavigationController>(homeStack->presentedViewController());
      ASSERT_TRUE(stack);
      // Only binding is replaced. The form member still belongs to the first binding screen and is
      // not read in this test.
      binding =
          std::dynamic_pointer_cast<QVValidationViewController>(stack->viewControllers().front());
    }
    // Signing out removes the token, so it is copied before dismiss() to check the logout request
    // against it.
    const auto token = QVAccessToken::current();
    ASSERT_TRUE(token);
    // Empties the request log so that receivedOnce() sees the logout of this case alone.
    env.server.clearLog();
    if (!each.status) {
      env.silenceBroker();
    } else if (*each.status != 200) {
      env.server.script("DELETE", "/api/v2/users/logout",
                        broker::Answer::error(*each.status, "down"));
    }
    binding->dismiss();
    env.settle();
    if (each.status) {
      EXPECT_EQ(env.receivedOnce("DELETE", "/api/v2/users/logout").header("X-Access-Token"),
                token->toStdString());
    }
    EXPECT_FALSE(QVLogin::isLoginState());
    EXPECT_FALSE(QVAccessToken::current());
    // The name outlives the sign-out, while the login state, the token and the mark for a missing
    // phone do not.
    EXPECT_EQ(QVLogin::getUserName(), QStringLiteral("nophone"));
    EXPECT_FALSE(rt::UserDefaults::standard().contains(QVLoginKeys::kNotHavePhone));
    EXPECT_FALSE(env.progressShown());
    EXPECT_FALSE(homeStack->presentedViewController());
  }
}

TEST_F(PhoneBindingTest, TheAgreementOpensUnderARedStrip) {
  ASSERT_TRUE(binding);
  env.driver.tap(*form->linkButton);
  env.settle();
  const auto page = std::dynamic_pointer_cast<QVUsingProcotolViewController>(
      binding->navigationController()->topViewController());
  ASSERT_TRUE(page);
  // The strip is looked up as the last subview, so anything added to the page after it would break
  // this check.
  const auto& strip = page->view()->subviews().back();
  EXPECT_EQ(strip->frame(), QRectF(0, 0, 375, 64));
  EXPECT_EQ(strip->backgroundColor(), QColor(0xdf, 0x30, 0x1b));
}

TEST_F(PhoneBindingTest, ScrollingFadesTheBarAndTheTitleIn) {
  ASSERT_TRUE(binding);
  const auto& bar = *binding->navigationController()->navigationBar();
  // No settle() follows, so the fade has to be applied as part of the offset change. The bar's
  // fade is read from its first subview, not from the bar itself.
  form->setContentOffset(QPointF(0, -8.5));
  EXPECT_DOUBLE_EQ(binding->titleLabel()->alpha(), 0.5);
  EXPECT_DOUBLE_EQ(bar.subviews().front()->alpha(), 0.5);
  // An offset of 20 lies past the upper end of 16, so the factor stays at 1.
  form->setContentOffset(QPointF(0, 20));
  EXPECT_DOUBLE_EQ(binding->titleLabel()->alpha(), 1);
}

}  // namespace
