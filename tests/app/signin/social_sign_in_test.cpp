/*
 * Checks social sign-in from the tapped icon to its outcome. The platform's reply is supplied by
 * the test, the app sends a signed check to the broker, and the broker's answer decides what
 * follows: signed in, a completion form, or an error with the screen unchanged. The signature and
 * the row of icons are also tested by themselves. Most of the flow tests share a fixture that
 * presents the login screen over the root; the last one starts from registration.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/api/QVUserModel.h"
#include "app/session/QVLogin.h"
#include "app/signin/QVLoginViewController.h"
#include "app/signin/QVRegisterForm.h"
#include "app/signin/QVRegisterViewController.h"
#include "app/signin/QVThirdLoginView.h"
#include "app/signin/QVThirdPlatformManger.h"
#include "app/signin/SignInScreens.h"
#include "platform/runtime/event_loop.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/text_field.h"
#include "signin_test_support.h"
#include "tools/broker/answer.h"
#include "tools/broker/social_sign.h"

namespace {

using signintest::error;
using signintest::expectedSign;
using signintest::SignInEnv;
using svc::SocialAccount;

// Without a union id the check is expected to carry `usid` as its uid, as with "demo". The WeChat
// account below has both, and there the union id is the one sent.
SocialAccount account(const QString& usid, const QString& unionId = {}) {
  return {usid, unionId, QStringLiteral("社交用户"),
          QStringLiteral("https://example.invalid/s.png"), QString()};
}

TEST(SocialSignatureTest, IsTheBrokersDigestOfTheSortedTexts) {
  struct Case {
    const char* provider;
    const char* uid;
    const char* time;
    const char* word;
  };
  const Case cases[] = {
      {"qq_connect", "demo", "2026-12-17 15:00:00", "Kwsignx"},
      {"open_wechat", "9union", "2026-01-02 03:04:05", "Kwsignx"},  // a digit sorts first
      {"weibo", "Zed", "2026-01-02 03:04:05", "abcdefg"},  // a capital before a small letter
      {"", "", "", ""},
  };
  for (const Case& each : cases) {
    const QString sign = QVThirdPlatformManger::signature(each.provider, each.uid, each.time,
                                                          QString::fromLatin1(each.word));
    // Length and letter case are checked apart from the value, so a failure shows whether the form
    // or the digest itself is wrong.
    EXPECT_EQ(sign.size(), 64);
    EXPECT_EQ(sign, sign.toLower());
    EXPECT_EQ(sign.toStdString(),
              broker::socialSignature(each.provider, each.uid, each.time, each.word))
        << each.uid;
  }
  EXPECT_EQ(QVThirdPlatformManger::platformName(2), QStringLiteral("wxsession"));
  EXPECT_EQ(QVThirdPlatformManger::provider(1), QStringLiteral("weibo"));
  // A number that belongs to no platform gives an empty text.
  EXPECT_EQ(QVThirdPlatformManger::provider(7), QString());
}

TEST(ThirdLoginViewTest, EachStyleReportsTheTappedPlatformAndHidesWeChatInItsPlace) {
  SignInEnv env;
  for (int style : {0, 1, QVThirdLoginView::kNibStyle}) {
    SCOPED_TRACE(style);
    // The nib style has its own loader; the numbered styles go through initWithStyle().
    auto row = style == QVThirdLoginView::kNibStyle
                   ? QVThirdLoginView::loadNibFileForQVThirdLoginView()
                   : QVThirdLoginView::initWithStyle(style);
    ASSERT_TRUE(row);
    row->setFrame(QRectF(0, 400, 375, 120));
    env.root->view()->addSubview(row);
    // The list is new for each style, so taps on an earlier row cannot count for this one.
    std::vector<int> taps;
    row->setThirdLoginBlock([&taps](int type) { taps.push_back(type); });
    env.settle(0.1);
    // The icons are tapped out of numeric order on purpose: a row that reported 0, 1, 2 by order
    // of tapping would not match 2, 0, 1.
    for (int platform : {2, 0, 1})
      env.driver.tap(*row->icon(platform));
    EXPECT_EQ(taps, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(row->caption(2)->text(), QStringLiteral("微信登录"));
    row->removeFromSuperview();
  }

  // An unknown style still gives a view, but one with nothing in it, and asking it for an icon
  // gives null.
  auto empty = QVThirdLoginView::initWithStyle(5);
  EXPECT_TRUE(empty->subviews().empty());
  EXPECT_FALSE(empty->icon(0));

  // This is a copy, so the change takes effect only once it is set back, which has to happen
  // before the next row is made.
  auto settings = rt::settings();
  settings.weChatInstalled = false;
  rt::setSettingsForTesting(settings);
  auto withoutWeChat = QVThirdLoginView::initWithStyle(0);
  withoutWeChat->setFrame(QRectF(0, 0, 375, 120));
  withoutWeChat->layoutIfNeeded();
  EXPECT_TRUE(withoutWeChat->icon(2)->isHidden());
  EXPECT_TRUE(withoutWeChat->caption(2)->isHidden());
  auto withWeChat = QVThirdLoginView::initWithStyle(0);
  withWeChat->setFrame(QRectF(0, 0, 375, 120));
  withWeChat->layoutIfNeeded();
  EXPECT_EQ(withoutWeChat->icon(1)->frame(), withWeChat->icon(1)->frame()) << "places for three";
}

// The environment is declared first, so it exists before the constructor presents the login screen
// and is destroyed after the fixture's references to that screen.
class SocialSignInTest : public ::testing::Test {
 protected:
  SocialSignInTest() {
    login = ui::ViewController::create<QVLoginViewController>();
    stack = env.present(login);
  }

  // The check the broker received: its fields, and whether its sign is right.
  void expectSignedCheck(const char* provider, const char* uid) {
    const auto check = env.receivedOnce("POST", "/api/v2/users/third_reg");
    EXPECT_EQ(check.formValue("provider"), provider);
    EXPECT_EQ(check.formValue("uid"), uid);
    // Nobody is signed in yet, so the check must go out without an access token.
    EXPECT_FALSE(check.header("X-Access-Token"));
    // A missing time becomes an empty text and fails the length check: "2026-12-17 15:00:00" has
    // 10 + 1 + 8 = 19 characters.
    const QString time = QString::fromStdString(check.formValue("time").value_or(""));
    EXPECT_EQ(time.size(), 19) << "yyyy-MM-dd HH:mm:ss";
    // The test cannot know in advance which second the app signed, so the expected signature is
    // computed from the time the check itself carried.
    EXPECT_EQ(QString::fromStdString(check.formValue("sign").value_or("")),
              expectedSign(provider, uid, time));
  }

  SignInEnv env;
  std::shared_ptr<QVLoginViewController> login;
  std::shared_ptr<ui::NavigationController> stack;
};

TEST_F(SocialSignInTest, ARegisteredAccountSignsInWithTheServicesName) {
  env.answerSocialSignIn(account(QStringLiteral("demo")));
  login->loginTopWithType(0);
  env.settle();
  // The platform is asked for as "qq", while the broker is told "qq_connect"; the two names for
  // type 0 are separate.
  EXPECT_EQ(env.socialPlatformsAsked(), QStringList{"qq"});
  expectSignedCheck("qq_connect", "demo");
  EXPECT_TRUE(QVLogin::isLoginState());
  EXPECT_EQ(QVLogin::getUserName(), QStringLiteral("demo"));
  // A successful sign-in also takes the modal login off the root.
  EXPECT_FALSE(env.root->presentedViewController());
}

TEST_F(SocialSignInTest, AnUnregisteredWeChatAccountOpensTheCompletionFormWithItsUnionId) {
  // The two ids differ, so sending the wrong one shows up in the check's uid.
  env.answerSocialSignIn(account(QStringLiteral("wx-open-1"), QStringLiteral("u-wx-77")));
  login->loginTopWithType(2);
  env.settle();
  expectSignedCheck("open_wechat", "u-wx-77");
  EXPECT_FALSE(QVLogin::isLoginState());
  // The completion form is pushed on the login's own stack, so the login stays presented beneath
  // it.
  const auto registration =
      std::dynamic_pointer_cast<QVRegisterViewController>(stack->topViewController());
  ASSERT_TRUE(registration);
  EXPECT_EQ(registration->registerType(), 0);
  ASSERT_TRUE(registration->inforDic());
  const net::Params& infor = *registration->inforDic();
  EXPECT_EQ(infor.value("provider").toString(), QStringLiteral("open_wechat"));
  EXPECT_EQ(infor.value("uid").toString(), QStringLiteral("u-wx-77"));
  EXPECT_EQ(infor.value("username").toString(), QStringLiteral("社交用户"));
  EXPECT_EQ(infor.value("token").toString().size(), 32);
  EXPECT_EQ(registration->form()->userNameField->text(), QStringLiteral("社交用户"));
}

TEST_F(SocialSignInTest, OnlyA4xxMeansUnregisteredAndACancelAsksNothing) {
  struct Case {
    const char* name;
    std::optional<int> status;  // nothing: no answer at all
    std::optional<QString> text;
  };
  // The case without an answer comes last because silenceBroker() is not undone between cases.
  const Case cases[] = {{"server error", 502, QStringLiteral("服务器错误")},
                        {"no answer", std::nullopt, QStringLiteral("亲,您的网络不给力哦")}};
  env.answerSocialSignIn(account(QStringLiteral("wb-5")));
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    if (each.status) {
      env.server.script("POST", "/api/v2/users/third_reg",
                        broker::Answer::error(*each.status, "busy"));
    } else {
      env.silenceBroker();
    }
    login->loginTopWithType(1);
    env.settle();
    EXPECT_EQ(env.lastHud(), error(*each.text));
    // Only the login is on the stack. A second controller would mean the failure had been taken
    // for an unregistered account.
    EXPECT_EQ(stack->viewControllers().size(), 1u) << "the screen stays";
    EXPECT_FALSE(QVLogin::isLoginState());
  }

  env.server.clearLog();
  env.answerSocialSignIn(std::nullopt);
  // The errors of the cases above are still recorded, so they are cleared to show that a cancelled
  // sign-in puts up no HUD at all, not even progress.
  env.clearHud();
  login->loginTopWithType(1);
  env.settle();
  EXPECT_TRUE(env.server.received().empty());
  EXPECT_TRUE(env.hud().empty());
}

TEST_F(SocialSignInTest, AnAnswerReachingAScreenThatIsGoneIsDropped) {
  env.answerSocialSignIn(account(QStringLiteral("demo")));
  // An error answer is used because it would show a message if the screen were still there, as the
  // test above proves for a 502.
  auto late = broker::Answer::error(500, "slow");
  late.delay = 0.5;
  env.server.script("POST", "/api/v2/users/third_reg", late);
  login->loginTopWithType(0);
  // Waiting until the broker has the request, whose answer is held back 0.5 seconds, puts the
  // dismissal between the request and its answer.
  rt::runUntil([&] { return !env.received("POST", "/api/v2/users/third_reg").empty(); }, 10);
  env.root->dismissViewControllerAnimated(false);
  // The fixture's own references would keep the screen alive after the dismissal, so they are
  // dropped as well.
  login.reset();
  stack.reset();
  env.clearHud();
  // The request is still in flight, so settle() waits for the late answer, and the checks below
  // run after it has arrived.
  env.settle();
  // Only errors are ruled out, since taking down a progress HUD may be recorded too.
  for (const auto& shown : env.hud())
    EXPECT_NE(shown.kind, QVHUD::Kind::Error) << shown.text.toStdString();
  EXPECT_FALSE(QVLogin::isLoginState());
}

TEST(SocialSignInFromRegistrationTest, ARegisteredAccountLeavesTheTourFlagAlone) {
  SignInEnv env;
  auto registration = ui::ViewController::create<QVRegisterViewController>();
  registration->setRegisterType(1);
  env.present(registration);
  // The flag is set before the sign-in starts, so finding it still true at the end shows that the
  // sign-in did not clear it.
  rt::UserDefaults::standard().setBool(SignInScreens::kNewGuideState, true);
  env.answerSocialSignIn(account(QStringLiteral("demo")));
  registration->loginTopWithType(0);
  env.settle();
  EXPECT_TRUE(registration->isLogin());
  EXPECT_TRUE(QVLogin::isLoginState());
  EXPECT_FALSE(env.received("GET", "/api/v2/products/status").empty());
  EXPECT_TRUE(rt::UserDefaults::standard().boolForKey(SignInScreens::kNewGuideState));
  // The application object only records the call, so this shows that the signed-in root was asked
  // for exactly once.
  EXPECT_EQ(env.app->loginStates, std::vector<bool>{true});
}

}  // namespace
