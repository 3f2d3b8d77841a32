/*
 * Feeds banners written as JSON to UIViewControllerBannerPush::gotoFrom and checks which screen
 * opens, how it opens and with what values. The fixture puts a page in a navigation stack, and
 * route() sends a banner from it, catches the screen that was pushed or presented, and takes it
 * off again so the next case starts from the bare page. The recording screens keep the values they
 * were made with, so these can still be read after the screen has gone. Sign-in state carries over
 * between the rounds of a test, which makes the order of the rounds matter.
 */
#include <gtest/gtest.h>

#include "app/api/QVBanner.h"
#include "app/api/QVProduct.h"
#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/base/MainNavigationController.h"
#include "app/base/MsgCalculate.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVViewController.h"
#include "app/base/UIViewControllerBannerPush.h"
#include "app/core/QVAppNotifications.h"
#include "app/session/QVLogin.h"
#include "platform/json/mapper.h"
#include "platform/runtime/notification_center.h"
#include "platform/services/chat.h"
#include "platform/services/screens/chat_view_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "shell_test_support.h"

namespace {

using apptest::RecordingScreen;

// Takes JSON text so that a case can leave a key out altogether, which is a different input from
// giving it an empty value. Malformed text makes the parser throw.
std::shared_ptr<QVBanner> banner(const char* json) {
  const boost::json::value value = boost::json::parse(json);
  return jsonmap::mapObject<QVBanner>(&value);
}

// A page in a stack of the app's on screen, calling the router as the discovery page's banner
// carousel does, with recording screens in the screen table for every screen the router opens.
class BannerRouterTest : public ::testing::Test {
 protected:
  BannerRouterTest() {
    // The names have to be in the table before the first route, or the router would not get
    // recording screens. The chat screen is not among them: its test expects the real
    // svc::ChatViewController.
    for (const QString& name :
         {QVScreenNames::kLoginViewController, QVScreenNames::kMarketDetialViewController,
          QVScreenNames::kBannerHTMLLinkViewController, QVScreenNames::kSuperDetailViewController,
          QVScreenNames::kExplainDetailViewController, QVScreenNames::kChartLandscapeViewController,
          QVScreenNames::kMessageViewController, QVScreenNames::kFollowListViewController,
          QVScreenNames::kShareViewController, QVScreenNames::kTaskViewController,
          QVScreenNames::kEditViewController, QVScreenNames::kMatchViewController,
          QVScreenNames::kMatchRankingViewController, QVScreenNames::kMasterHandViewController,
          QVScreenNames::kProductRankingViewController, QVScreenNames::kPayViewController,
          QVScreenNames::kWithdrawalViewController})
      shell.record(name);
    page->setTitle(QStringLiteral("发现"));
    // The page is the root of its stack, so a stack deeper than one means that the router pushed
    // something.
    shell.show(ui::ViewController::create<MainNavigationController>(page));
  }
  // Routes `target` from the page; answers the screen it pushed or presented (and which of the
  // two in `presented`).
  std::shared_ptr<ui::ViewController> route(const char* target) {
    UIViewControllerBannerPush::gotoFrom(*page, banner(target));
    shell.settle();
    std::shared_ptr<ui::ViewController> opened;
    // Cleared for each route, or a presented chart would leave its mark on the pushed screens that
    // follow.
    presented = false;
    // Presented screens are looked for on the window's root, not on the page, and before the stack
    // is examined.
    if (auto shown = root()->presentedViewController()) {
      opened = shown;
      presented = true;
      root()->dismissViewControllerAnimated(false);
    } else if (auto* stack = page->navigationController();
               stack && stack->viewControllers().size() > 1) {
      // Taken before the pop, and held by a shared pointer, so the caller can examine the screen
      // after it has left the stack.
      opened = stack->topViewController();
      stack->popToRootViewControllerAnimated(false);
    }
    // Lets the dismissal or pop finish, so the next route does not find this screen still up.
    shell.settle();
    return opened;
  }

  std::shared_ptr<ui::ViewController> root() const { return shell.window->rootViewController(); }

  // Signs in as the demo user, every field of the sign-in record given.
  static void signIn() {
    auto result = std::make_shared<QVUserModel>();
    // The id and the name set here come back in the chat test as the client's "comment" and
    // "name".
    result->user = std::make_shared<QVUser>();
    result->user->id = 10001;
    result->user->phone = QStringLiteral("13800138000");
    result->user->setEmail(QStringLiteral("demo@qq.com"));
    result->user->avatar_url = QStringLiteral("https://img.qv.com/10001.png");
    result->user->authentication_token = QStringLiteral("tok-1");
    result->name = QStringLiteral("demo");
    // A failed assertion returns from this helper alone; the calling test is marked as failed but
    // runs on.
    ASSERT_TRUE(QVLogin::loginInWithLoginUser(result));
  }

  // Must stay ahead of the page: members are made in this order and destroyed in reverse, so the
  // page lives entirely within the shell's lifetime.
  shelltest::Shell shell;
  std::shared_ptr<QVViewController> page = ui::ViewController::create<QVViewController>();
  bool presented = false;
};

TEST_F(BannerRouterTest, EachKeyOpensItsScreenWithItsValuesWhenItsConditionHolds) {
  struct Case {
    const char* target;
    const char* screen;  // null: nothing opens
    // False stands for a push onto the page's stack; in this table the chart is the one screen
    // that is presented.
    bool presented = false;
    // Null leaves the title unchecked.
    const char* title = nullptr;
  };
  // An "h5" banner needs both a title and a link: the empty title and the missing link open
  // nothing. "app" banners go by push_key, and some keys need a value from the option: key 1 with
  // a chart_name but no product_id opens nothing, and neither does key 3 with an empty faq_url or
  // key 5 with an empty chart_symbol. Keys 11, 13 and 14 need no option. The key has to match as
  // text, so "01" is not taken for "1". Another type, a missing type or a JSON array in place of
  // an object opens nothing, even when a key or link is given.
  const Case cases[] = {
      {R"({"type": "h5", "title": "活动", "link": "https://example.com/a"})",
       "QVBannerHTMLLinkViewController"},
      {R"({"type": "h5", "title": "", "link": "https://example.com/a"})", nullptr},
      {R"({"type": "h5", "title": "活动"})", nullptr},
      {R"({"type": "app", "push_key": "1", "option": {"product_id": 12}})",
       "QVMarketDetialViewController"},
      {R"({"type": "app", "push_key": "1", "option": {"chart_name": "欧元美元"}})", nullptr},
      {R"({"type": "app", "push_key": "2", "option": {"user_id": 10001}})",
       "QVSuperDetailViewController"},
      {R"({"type": "app", "push_key": "2"})", nullptr},
      {R"({"type": "app", "push_key": "3", "option": {"faq_title": "帮助", "faq_url": "/help"}})",
       "QVExplainDetailViewController", false, "帮助"},
      {R"({"type": "app", "push_key": "3", "option": {"faq_title": "帮助", "faq_url": ""}})",
       nullptr},
      {R"({"type": "app", "push_key": "5",
           "option": {"chart_name": "欧元美元", "chart_symbol": "EUR/USD"}})",
       "QVChartLandscapeViewController", true},
      {R"({"type": "app", "push_key": "5", "option": {"chart_name": "欧元美元", "chart_symbol": ""}})",
       nullptr},
      {R"({"type": "app", "push_key": "11"})", "QVMatchViewController"},
      {R"({"type": "app", "push_key": "12", "option": {"match_id": 5}})",
       "QVMatchRankingViewController"},
      {R"({"type": "app", "push_key": "13"})", "QVMasterHandViewController"},
      {R"({"type": "app", "push_key": "14"})", "QVProductRankingViewController"},
      {R"({"type": "app", "push_key": "17"})", nullptr},
      {R"({"type": "app", "push_key": "01"})", nullptr},
      {R"({"type": "app"})", nullptr},
      {R"({"type": "web", "title": "活动", "link": "https://example.com/a"})", nullptr},
      {R"({"push_key": "11"})", nullptr},
      {R"([])", nullptr},
  };
  for (const Case& c : cases) {
    // Adds the banner's JSON to failure messages, since the cases share the same checks.
    SCOPED_TRACE(c.target);
    const auto opened = route(c.target);
    if (!c.screen) {
      EXPECT_FALSE(opened);
      continue;
    }
    const auto screen = std::dynamic_pointer_cast<RecordingScreen>(opened);
    // Fatal, because the lines below read through the pointer.
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->className, QString::fromLatin1(c.screen));
    EXPECT_EQ(presented, c.presented);
    if (c.title) EXPECT_EQ(screen->navigationItem()->title(), QString::fromUtf8(c.title));
  }

  // The values each screen was made with.
  const auto detail = shell.openedAs(QStringLiteral("QVMarketDetialViewController")).at(0);
  // Each class read from here on was opened by a single case above, so index 0 is that case's
  // screen.
  ASSERT_TRUE(detail->values.product);
  EXPECT_EQ(detail->values.product->id, 12);
  EXPECT_FALSE(detail->values.product->name) << "a product without a name";
  const auto master = shell.openedAs(QStringLiteral("QVSuperDetailViewController")).at(0);
  // The banner gives user_id as the number 10001; the screen receives it as text.
  EXPECT_EQ(master->values.userID, QStringLiteral("10001"));
  EXPECT_TRUE(master->values.fromFindList);
  const auto document = shell.openedAs(QStringLiteral("QVExplainDetailViewController")).at(0);
  EXPECT_EQ(document->values.detailUrl, QStringLiteral("/help"));
  const auto chart = shell.openedAs(QStringLiteral("QVChartLandscapeViewController")).at(0);
  EXPECT_EQ(chart->values.product->symbol, QStringLiteral("EUR/USD"));
  // The chart's product is known by its symbol and has no id, the reverse of key 1, whose product
  // has the id 12 and no name.
  EXPECT_FALSE(chart->values.product->id);
  EXPECT_EQ(shell.openedAs(QStringLiteral("QVMatchRankingViewController")).at(0)->values.matchID,
            5);
  EXPECT_TRUE(
      shell.openedAs(QStringLiteral("QVBannerHTMLLinkViewController")).at(0)->values.banner);
}

TEST_F(BannerRouterTest, SignInKeysAskForTheLoginWhileSignedOutAndOpenOnceSignedIn) {
  struct Case {
    const char* key;
    const char* screen;
    // Null where no title is compared.
    const char* title;
  };
  const Case cases[] = {
      {"6", "QVMessageViewController", "高手动态"},
      {"7", "QVFollowListViewController", "我的关注"},
      {"8", "QVShareViewController", "邀请好友"},
      {"9", "QVTaskViewController", "赠金任务"},
      {"10", "QVEditViewController", "编辑资料"},
      {"15", "QVPayViewController", nullptr},
      {"16", "QVWithdrawalViewController", nullptr},
  };
  // The signed-out round must come first: signing in lasts for the rest of the test, and the check
  // that the wanted screen was not opened would fail once the signed-in round had opened it.
  for (const bool signedIn : {false, true}) {
    if (signedIn) signIn();
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.key << (signedIn ? " signed in" : " signed out"));
      // Key 6, for instance, becomes {"type": "app", "push_key": "6"}; these keys work without an
      // option.
      const std::string target = std::string(R"({"type": "app", "push_key": ")") + c.key + R"("})";
      const auto opened = route(target.c_str());
      const auto screen = std::dynamic_pointer_cast<MainNavigationController>(opened);
      if (!signedIn) {
        ASSERT_TRUE(screen) << "the login, in its own stack";
        const auto login =
            std::dynamic_pointer_cast<RecordingScreen>(screen->viewControllers().at(0));
        EXPECT_EQ(login->className, QStringLiteral("QVLoginViewController"));
        // The login is given no block to run afterwards, so signing in there does not carry the
        // user on to the screen the banner named.
        EXPECT_FALSE(login->values.loginBlock);
        EXPECT_TRUE(shell.openedAs(QString::fromLatin1(c.screen)).empty());
        continue;
      }
      const auto pushed = std::dynamic_pointer_cast<RecordingScreen>(opened);
      ASSERT_TRUE(pushed);
      EXPECT_EQ(pushed->className, QString::fromLatin1(c.screen));
      if (c.title) EXPECT_EQ(pushed->navigationItem()->title(), QString::fromUtf8(c.title));
    }
  }
  // The withdrawal screen gets its caption as a value, which is why its row has no title to
  // compare.
  EXPECT_EQ(shell.openedAs(QStringLiteral("QVWithdrawalViewController")).at(0)->values.name,
            QStringLiteral("取款"));
}

TEST_F(BannerRouterTest, TheChatKeyPushesTheChatServiceScreenAndTellsItTheClient) {
  // Signed in comes first, so the second round also shows that the client information from the
  // first is gone after signing out.
  for (const bool signedIn : {true, false}) {
    SCOPED_TRACE(signedIn ? "signed in" : "signed out");
    if (signedIn)
      signIn();
    else
      QVLogin::loginOut();
    shell.settle();
    int updates = 0;
    const auto observer = QVNotify::observe(QVNotes::MessageCountDidUpdate, {}, [&] { ++updates; });
    MsgCalculate::cleanMessageCount();
    MsgCalculate::updateMessageCount(3);
    // Setting the count up may itself post updates. Zeroing here leaves just those that come from
    // opening the chat: one is expected, with the count still at 3.
    updates = 0;

    const auto opened = route(R"({"type": "app", "push_key": "4"})");
    // Removed before the assertions, because a fatal one would return while the observer still
    // referred to the local counter.
    rt::NotificationCenter::defaultCenter().removeObserver(observer);
    EXPECT_TRUE(std::dynamic_pointer_cast<svc::ChatViewController>(opened));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(MsgCalculate::messageCount(), 3);
    const auto& info = svc::Chat::shared().clientInfo();
    if (!signedIn) {
      EXPECT_FALSE(info);
      continue;
    }
    ASSERT_TRUE(info);
    EXPECT_EQ(info->size(), 6u);
    EXPECT_EQ(info->at(QStringLiteral("source")), QStringLiteral("iOS客户端"));
    // The user's id, sent as text.
    EXPECT_EQ(info->at(QStringLiteral("comment")), QStringLiteral("10001"));
    EXPECT_EQ(info->at(QStringLiteral("name")), QStringLiteral("demo"));
  }
}

TEST_F(BannerRouterTest, FromAScreenWithoutAStackOnlyTheChartOpens) {
  // This screen is in no navigation stack and not on the window, so there is nothing for it to
  // push onto.
  auto loose = ui::ViewController::create<QVViewController>();
  // Key 13 opens its screen by a push in the table above, so here it comes to nothing.
  UIViewControllerBannerPush::gotoFrom(*loose, banner(R"({"type": "app", "push_key": "13"})"));
  shell.settle();
  EXPECT_FALSE(root()->presentedViewController());
  UIViewControllerBannerPush::gotoFrom(*loose, banner(R"({"type": "app", "push_key": "5",
                          "option": {"chart_name": "欧元美元", "chart_symbol": "EUR/USD"}})"));
  shell.settle();
  // The chart is presented from the window's root, so it does not depend on the stack of the
  // screen that asked for it.
  const auto chart = std::dynamic_pointer_cast<RecordingScreen>(root()->presentedViewController());
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->className, QStringLiteral("QVChartLandscapeViewController"));
}

}  // namespace
