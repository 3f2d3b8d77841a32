// Identity verification, e-mail binding, the agreement page and the bare change-password form.
#include <gtest/gtest.h>

#include <QUrl>
#include <memory>

#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/core/QVAppNotifications.h"
#include "app/session/QVLogin.h"
#include "app/signin/QVAlertPasswordViewController.h"
#include "app/signin/QVBindEmailView.h"
#include "app/signin/QVBindEmailViewController.h"
#include "app/signin/QVIdentityOpener.h"
#include "app/signin/QVIdentityViewController.h"
#include "app/signin/QVUsingProcotolViewController.h"
#include "platform/runtime/event_loop.h"
#include "platform/services/analytics.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/activity_indicator_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/web/web_view.h"
#include "signin_test_support.h"
#include "tools/broker/answer.h"
#include "tools/broker/store.h"

namespace {

using signintest::error;
using signintest::SignInEnv;
using signintest::success;

// Signs the demo user in through the broker, so token-bearing requests are accepted.
void signInDemo(SignInEnv& env) {
  // The id, token and phone are copied from the broker's store, so the token sent later is the one
  // the broker expects. The ASSERT needs a void function, and its failure leaves only this helper,
  // not the calling test.
  auto result = std::make_shared<QVUserModel>();
  env.server.withStore([&](broker::Store& store) {
    result->user = std::make_shared<QVUser>();
    result->user->id = store.user.id;
    result->user->authentication_token = QString::fromStdString(store.token);
    result->user->phone = QString::fromStdString(store.user.phone);
  });
  result->name = QStringLiteral("demo");
  ASSERT_TRUE(QVLogin::loginInWithLoginUser(result));
}

// An opener of the identity screen that writes down what it was asked.
class RecordingOpener : public QVIdentityOpener {
 public:
  void reloadData() override { calls.append("reload"); }
  void leaveAfterIdentityCancelled() override { calls.append("leave"); }
  QStringList calls;
};

// The demo user is signed in and the opener set before the screen is presented. The opener is made
// by its member initializer, so it already exists when the constructor body hands it over.
class IdentityTest : public ::testing::Test {
 protected:
  IdentityTest() {
    signInDemo(env);
    screen = ui::ViewController::create<QVIdentityViewController>();
    screen->setFatherViewController(opener);
    env.present(screen);
  }

  SignInEnv env;
  std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
  std::shared_ptr<QVIdentityViewController> screen;
};

TEST_F(IdentityTest, TheNameIsCheckedBeforeTheNumberAndNothingIsSentUntilBothPass) {
  struct Case {
    const char* name;
    const char* number;
    const char* text;
  };
  // One character, six characters, a Latin letter, a space and a middle dot are each refused as a
  // name. The row with 1234 is wrong in both fields and still gets the name's text, which proves
  // the order of the checks. Numbers of 16 and 17 characters fail; the next test passes one of 15
  // that ends in X.
  const Case cases[] = {
      {"张", "110101199003077777", "请输入真实姓名"},
      {"张三丰李四王", "110101199003077777", "请输入真实姓名"},
      {"张A", "110101199003077777", "请输入真实姓名"},
      {"张 三", "110101199003077777", "请输入真实姓名"},
      {"张·三", "1234", "请输入真实姓名"},
      {"张三", "1101011990030777", "请输入有效身份证"},
      {"张三", "11010119900307777", "请输入有效身份证"},
  };
  EXPECT_TRUE(screen->trueNameField()->isFirstResponder());
  EXPECT_FALSE(screen->identityButton()->isEnabled());
  // The button stands under the panel, not over it.
  EXPECT_EQ(screen->inputView()->frame(), QRectF(0, 74, 375, 96));
  // The panel ends at 74 + 96 = 170, so the button has to start below 185.
  EXPECT_GT(screen->identityButton()->frame().top(), screen->inputView()->frame().bottom() + 15);
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    screen->trueNameField()->setText(QString::fromUtf8(each.name));
    screen->identityCardField()->setText(QString::fromUtf8(each.number));
    // Called directly rather than by a tap, so the checks run whatever state the button is in.
    screen->postIdentity();
    EXPECT_EQ(env.lastHud(), error(QString::fromUtf8(each.text)));
  }
  // Gives a request sent by mistake time to reach the broker before the log is read.
  env.settle();
  EXPECT_TRUE(env.received("POST", "/api/v2/identities").empty());
  EXPECT_EQ(svc::Analytics::shared().recordedScreenViews().back(), QStringLiteral("身份认证界面"));
}

TEST_F(IdentityTest, AVerifiedNameClosesTheScreenAndTheOpenerReloads) {
  env.server.script("POST", "/api/v2/identities", broker::Answer::error(422, "身份证号不匹配"));
  // Typing sends edit events, which enable the button.
  env.type(*screen->trueNameField(), QStringLiteral("张三"));
  env.type(*screen->identityCardField(), QStringLiteral("11010119900307X"));
  EXPECT_TRUE(screen->identityButton()->isEnabled());
  env.driver.tap(*screen->identityButton());
  env.settle();
  EXPECT_EQ(env.lastHud(), error(QStringLiteral("身份证号不匹配")));
  // A refusal keeps the screen open with its text, and the opener hears nothing until the second
  // try succeeds.
  EXPECT_TRUE(opener->calls.isEmpty());
  EXPECT_EQ(screen->trueNameField()->text(), QStringLiteral("张三"));
  EXPECT_FALSE(env.progressShown());

  env.server.clearScripts();
  env.settle(2);
  env.driver.tap(*screen->identityButton());
  env.settle();
  // The refused attempt is logged too, so the last entry is the one that went through.
  const auto sent = env.received("POST", "/api/v2/identities").back();
  EXPECT_EQ(sent.formValue("name"), "张三");
  EXPECT_EQ(sent.formValue("id_num"), "11010119900307X");
  EXPECT_TRUE(sent.header("X-Access-Token"));
  // The whole HUD record is searched, as the success need not be its last entry.
  EXPECT_TRUE(std::count(env.hud().begin(), env.hud().end(), success(QStringLiteral("认证成功"))));
  EXPECT_FALSE(env.root->presentedViewController());
  EXPECT_EQ(opener->calls, QStringList{"reload"});
}

TEST_F(IdentityTest, GoingBackEndsTheOpenersFlow) {
  screen->back();
  env.settle();
  EXPECT_FALSE(env.root->presentedViewController());
  // Exactly one call: going back must not also make the opener reload.
  EXPECT_EQ(opener->calls, QStringList{"leave"});
}

// A plain controller lies under the binding screen, so that a successful binding has something to
// return to.
class BindEmailTest : public ::testing::Test {
 protected:
  BindEmailTest() {
    signInDemo(env);
    auto editor = ui::ViewController::create<ui::ViewController>();
    screen = ui::ViewController::create<QVBindEmailViewController>();
    screen->setUserModel(std::make_shared<QVUserModel>());
    stack = env.present(editor);
    stack->pushViewController(screen, false);
    env.settle();
    form = screen->emailView();
  }

  // Sets the address, taps the code button and lets `wait` seconds pass. A wait of 0.1 catches the
  // HUD and the first countdown title before they change.
  void askForCode(const QString& address, double wait = 2) {
    form->emailField()->setText(address);
    env.driver.tap(*form->getValidationButton());
    env.settle(wait);
  }

  SignInEnv env;
  std::shared_ptr<ui::NavigationController> stack;
  std::shared_ptr<QVBindEmailViewController> screen;
  std::shared_ptr<QVBindEmailView> form;
};

TEST_F(BindEmailTest, TheCodeButtonChecksTheAddressAndCountsDown) {
  EXPECT_TRUE(form->emailField()->isFirstResponder());
  // An empty address, a one-letter ending and a host without a dot are refused before any request
  // is made; mail.info passes below.
  for (const char* address : {"", "me@mail.c", "me@mail"}) {
    askForCode(QString::fromLatin1(address), 0.1);
    EXPECT_EQ(env.lastHud(), error(QStringLiteral("请输入正确的邮箱"))) << address;
    env.settle(2);
  }
  EXPECT_TRUE(env.received("POST", "/api/v2/users/send_email").empty());

  env.server.script("POST", "/api/v2/users/send_email", broker::Answer::error(422, "已被占用"));
  askForCode(QStringLiteral("me@mail.info"), 0.1);
  EXPECT_EQ(env.lastHud(), error(QStringLiteral("已被占用")));
  // A refused send frees the button at once, without running the countdown.
  EXPECT_TRUE(form->getValidationButton()->isEnabled());
  EXPECT_EQ(form->getValidationButton()->currentTitleColor(), QColor(Qt::red));
  env.settle(2);

  env.server.clearScripts();
  askForCode(QStringLiteral("me@mail.info"), 0.1);
  EXPECT_EQ(env.lastHud(), success(QStringLiteral("邮件已发送")));
  EXPECT_EQ(form->getValidationButton()->currentTitle(), QStringLiteral("59S后重新获取"));
  // Asking for the code carries no token even though the user is signed in; the binding request
  // further down does carry one.
  EXPECT_FALSE(env.received("POST", "/api/v2/users/send_email").back().header("X-Access-Token"));
  // 60 seconds cover the whole count, after which the idle title is back.
  env.driver.advance(60);
  EXPECT_EQ(form->getValidationButton()->currentTitle(), QStringLiteral("获取验证码"));
  EXPECT_TRUE(form->getValidationButton()->isEnabled());
}

TEST_F(BindEmailTest, TheBindButtonFollowsEditsOnlyAndABindingIsAnnouncedOnce) {
  // The code goes in before the address is set and the mail requested. All that binding needs is
  // then present, but no edit follows, so the button stays disabled.
  env.type(*form->codeField(), signintest::kCode);
  askForCode(QStringLiteral("new@mail.info"));
  EXPECT_TRUE(screen->hasGetCode());
  EXPECT_FALSE(screen->bindButton()->isEnabled()) << "re-evaluated on the next edit only";
  env.type(*form->codeField(), QString());
  // Typing adds to what the field holds. Without this clearing the code would stand there twice,
  // as 123456123456.
  form->codeField()->setText(QString());
  env.type(*form->codeField(), signintest::kCode);
  EXPECT_TRUE(screen->bindButton()->isEnabled());

  env.server.script("PUT", "/api/v2/users/update_email", broker::Answer::error(422, "验证码错误"));
  env.driver.tap(*screen->bindButton());
  env.settle();
  EXPECT_EQ(env.lastHud(), error(QStringLiteral("验证码错误")));
  EXPECT_FALSE(env.progressShown());
  // After a refused code the screen stays on top with its button enabled, so the user can try
  // again.
  EXPECT_TRUE(screen->bindButton()->isEnabled());
  EXPECT_EQ(stack->topViewController(), screen);
  env.server.clearScripts();
  env.settle(2);

  std::vector<std::shared_ptr<QVUserModel>> announced;
  // Registered only after the failed attempt, so it counts the announcements of the successful
  // one. The handler holds a reference to the local vector and is removed below before that goes
  // away.
  const auto observer = QVNotify::observe(
      QVNotes::UserInforEdit, {},
      [&](const std::shared_ptr<QVUserModel>& model) { announced.push_back(model); });
  env.driver.tap(*screen->bindButton());
  env.settle();
  rt::NotificationCenter::defaultCenter().removeObserver(observer);
  const auto bind = env.received("PUT", "/api/v2/users/update_email").back();
  EXPECT_EQ(bind.formValue("email"), "new@mail.info");
  EXPECT_EQ(bind.formValue("code"), "123456");
  EXPECT_TRUE(bind.header("X-Access-Token"));
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced.front()->user->email, QStringLiteral("new@mail.info"));
  // Only the plain controller is left, so the binding screen has been popped.
  EXPECT_EQ(stack->viewControllers().size(), 1u);
  EXPECT_TRUE(std::count(env.hud().begin(), env.hud().end(),
                         (signintest::HudEvent{QVHUD::Kind::Progress, "正在保存"})));
}

TEST(AgreementPageTest, LoadsTheHostsAgreementOnEveryAppearanceAndSaysWhenItCannot) {
  SignInEnv env;
  auto page = ui::ViewController::create<QVUsingProcotolViewController>();
  const auto stack = env.present(page);
  EXPECT_EQ(page->title(), QStringLiteral("阔维用户使用协议"));
  // The web view loads through the real event loop, so the test waits for its state instead of a
  // fixed time.
  ASSERT_TRUE(rt::runUntil([&] { return !page->webView()->isLoading(); }, 10));
  env.settle();
  EXPECT_EQ(page->webView()->url().path(), QStringLiteral("/live_useragreement"));
  EXPECT_EQ(env.received("GET", "/live_useragreement").size(), 1u);
  EXPECT_TRUE(page->activity()->isHidden());
  EXPECT_EQ(svc::Analytics::shared().recordedScreenViews().back(),
            QStringLiteral("用户使用协议界面"));

  // Covering the page and popping the cover makes the page appear a second time, which must load
  // the agreement again.
  auto cover = ui::ViewController::create<ui::ViewController>();
  stack->pushViewController(cover, false);
  env.settle();
  env.server.script("GET", "/live_useragreement", broker::Answer::error(503, "down"));
  stack->popViewControllerAnimated(false);
  // Wait for the second request first. Until the reload begins, isLoading() is still false from
  // the first load, and the next wait would end at once.
  ASSERT_TRUE(rt::runUntil([&] { return env.received("GET", "/live_useragreement").size() == 2; }));
  ASSERT_TRUE(rt::runUntil([&] { return !page->webView()->isLoading(); }, 10));
  env.settle(0.2);
  EXPECT_EQ(env.lastHud(), error(QStringLiteral("亲,您的网络不给力哦")));
}

TEST(AlertPasswordTest, ABareFormOfThreeMaskedRows) {
  SignInEnv env;
  auto form = ui::ViewController::create<QVAlertPasswordViewController>();
  env.present(form);
  // Stops here if a field is absent, because each of them is dereferenced below.
  ASSERT_TRUE(form->initialTextField() && form->newTextField() && form->affirmTextField());
  EXPECT_TRUE(env.driver.find(QStringLiteral("输入旧密码")));
  EXPECT_TRUE(env.driver.find(QStringLiteral("输入新密码，至少六位")));
  EXPECT_TRUE(env.driver.find(QStringLiteral("再次输入新密码")));
  for (const auto& field :
       {form->initialTextField(), form->newTextField(), form->affirmTextField()})
    EXPECT_TRUE(field->isSecureTextEntry());
  EXPECT_EQ(form->tableView()->rectForRowAtIndexPath(ui::IndexPath::forRow(2, 0)).height(), 44);
  env.type(*form->newTextField(), QStringLiteral("secret1"));
  form->alertPassword();
  env.settle();
  // The whole request log is checked, not a single route, so no call of any kind may have left.
  EXPECT_TRUE(env.server.received().empty());
  EXPECT_TRUE(env.hud().empty());
}

}  // namespace
