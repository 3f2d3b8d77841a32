#include <gtest/gtest.h>

#include "app/api/QVJPushModel.h"
#include "app/base/LeftSlideViewController.h"
#include "app/base/MainNavigationController.h"
#include "app/base/MsgCalculate.h"
#include "app/core/QVAppNotifications.h"
#include "app/session/QVLogin.h"
#include "platform/runtime/log.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/controllers/tab_bar.h"
#include "platform/ui/controllers/tab_bar_item.h"
#include "shell_app_support.h"

namespace {

using shellapp::App;
using shellapp::RecordingDetailScreen;
using shellapp::RecordingScreen;

const char* const kProductPush =
    R"({"type": "live_follow", "user": {"id": 3}, "product": {"id": 12, "name": "欧元美元"}})";
const char* const kMessagePush =
    R"({"type": "message", "message": {"id": 1, "sender": {"id": 4, "name": "高手"}}})";

// The program on the tab interface, past its first-run pages.
class MainTabBarTest : public ::testing::Test {
 protected:
  void launch() {
    shell.seenFirstRunPages();
    shell.launch();
    tabs = shell.tabs();
    ASSERT_TRUE(tabs);
  }
  // A tap on the tab titled `title`, as a person makes it.
  void tapTab(const QString& title) {
    const auto tab = shell.driver.find(title);
    ASSERT_TRUE(tab) << title.toStdString();
    shell.driver.tap(*tab);
    shell.settle();
  }
  void deliver(const char* payload, svc::PushCallback callback = svc::PushCallback::Opened) {
    ASSERT_TRUE(svc::Push::shared().deliverForTesting(callback, App::payload(payload)));
    shell.settle();
  }
  void dismissPresented() {
    shell.root()->dismissViewControllerAnimated(false);
    shell.settle();
  }

  App shell;
  std::shared_ptr<MainTabBarViewController> tabs;
};

TEST_F(MainTabBarTest, ThreeTabsInTheirOwnStacksWithTheirTitlesAndColours) {
  launch();
  const QString names[] = {QStringLiteral("发现"), QStringLiteral("行情"), QStringLiteral("资金")};
  ASSERT_EQ(tabs->viewControllers().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto stack =
        std::dynamic_pointer_cast<MainNavigationController>(tabs->viewControllers()[i]);
    ASSERT_TRUE(stack);
    const auto item = stack->viewControllers().at(0)->tabBarItem();
    EXPECT_EQ(item->title(), names[i]);
    EXPECT_EQ(item->image().renderingMode(), gfx::Image::RenderingMode::AlwaysOriginal);
    EXPECT_EQ(item->selectedImage().renderingMode(), gfx::Image::RenderingMode::AlwaysOriginal);
    EXPECT_FALSE(item->image().isNull());
    EXPECT_EQ(item->titleTextAttributesForState(ui::ControlState::Normal).foregroundColor,
              QColor("#858585"));
    EXPECT_EQ(item->titleTextAttributesForState(ui::ControlState::Selected).foregroundColor,
              QColor("#d6262e"));
  }
  ASSERT_EQ(shell.discoveryPages.size(), 1u);
  EXPECT_TRUE(shell.discoveryPages[0]->isViewLoaded());
  EXPECT_EQ(shell.discoveryPages[0]->view()->backgroundColor(), QColor(Qt::white));
  EXPECT_EQ(tabs->supportedInterfaceOrientations(), ui::InterfaceOrientationMask::Portrait);
}

TEST_F(MainTabBarTest, SignedOutTheFundsTabAsksForASignInFirst) {
  launch();
  tapTab(QStringLiteral("行情"));
  ASSERT_EQ(tabs->selectedIndex(), 1);

  tapTab(QStringLiteral("资金"));
  EXPECT_EQ(tabs->selectedIndex(), 1) << "the tab stays";
  const auto login = shell.presented();
  ASSERT_TRUE(login);
  EXPECT_EQ(login->className, QStringLiteral("QVLoginViewController"));
  EXPECT_TRUE(
      std::dynamic_pointer_cast<MainNavigationController>(shell.root()->presentedViewController()));
  ASSERT_TRUE(login->values.loginBlock);

  // The login signs in and runs its block before it goes.
  shell.signIn();
  login->values.loginBlock();
  dismissPresented();
  EXPECT_EQ(tabs->selectedIndex(), MainTabBarViewController::kFundsTab);
}

TEST_F(MainTabBarTest, SignedInTheFundsTabOpensAtOnce) {
  shell.signIn();
  launch();
  tapTab(QStringLiteral("资金"));
  EXPECT_EQ(tabs->selectedIndex(), MainTabBarViewController::kFundsTab);
  EXPECT_FALSE(shell.root()->presentedViewController());
}

TEST_F(MainTabBarTest, TappingTheSelectedDiscoveryTabRefreshesItsPage) {
  launch();
  const auto discovery = shell.discoveryPages.at(0);
  tapTab(QStringLiteral("行情"));
  tapTab(QStringLiteral("发现"));
  EXPECT_EQ(discovery->refreshes, 0) << "a tap that switches tabs does not refresh";
  tapTab(QStringLiteral("发现"));
  EXPECT_EQ(discovery->refreshes, 1);
}

TEST_F(MainTabBarTest, SigningOutOnTheFundsTabReturnsToDiscoveryAndElsewhereStays) {
  shell.signIn();
  launch();
  tabs->setSelectedIndex(MainTabBarViewController::kFundsTab);
  QVLogin::loginOut();
  EXPECT_EQ(tabs->selectedIndex(), 0);

  shell.signIn();
  tabs->setSelectedIndex(1);
  QVLogin::loginOut();
  EXPECT_EQ(tabs->selectedIndex(), 1);
}

TEST_F(MainTabBarTest, AProductPushOpensOneDetailAtATime) {
  launch();
  shell.app->leftSlideVC()->openLeftView();
  shell.settle();
  deliver(kProductPush);
  const auto details = shell.made(QStringLiteral("QVMarketDetialViewController"));
  ASSERT_EQ(details.size(), 1u);
  const auto detail = std::dynamic_pointer_cast<RecordingDetailScreen>(details[0]);
  ASSERT_TRUE(detail && detail->remoteProduct);
  EXPECT_EQ(detail->remoteProduct->id, 12);
  EXPECT_EQ(shell.presentedScreen(), detail);
  EXPECT_TRUE(tabs->isShowDetial());
  EXPECT_TRUE(shell.app->leftSlideVC()->closed()) << "the side menu closed first";

  deliver(kProductPush);
  EXPECT_EQ(shell.made(QStringLiteral("QVMarketDetialViewController")).size(), 1u)
      << "a second push while the first is shown is ignored";

  QVNotify::post(QVNotes::RemetoDetialViewControllerWillDismiss, detail.get());
  dismissPresented();
  deliver(kProductPush);
  EXPECT_EQ(shell.made(QStringLiteral("QVMarketDetialViewController")).size(), 2u);
}

TEST_F(MainTabBarTest, AMessagePushPresentsTheChatWithItsSender) {
  launch();
  deliver(kMessagePush);
  const auto chat = shell.presented();
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->className, QStringLiteral("QVChatViewController"));
  ASSERT_TRUE(chat->values.user);
  EXPECT_EQ(chat->values.user->id, 4);
  EXPECT_TRUE(chat->values.isPresent);
}

TEST_F(MainTabBarTest, BelowVersion10AnActiveAppOnlyPlaysTheSoundsForAProduct) {
  rt::AppSettings settings = rt::settings();
  settings.systemVersion = QStringLiteral("9.3.5");
  rt::setSettingsForTesting(settings);
  launch();
  // The older delivery callbacks: with fetch completion routes.
  deliver(kProductPush, svc::PushCallback::DeliveryWithFetch);
  EXPECT_EQ(ui::SystemSound::played(), (std::vector<int>{4095, 1007}));
  EXPECT_TRUE(shell.made(QStringLiteral("QVMarketDetialViewController")).empty());
  deliver(kMessagePush, svc::PushCallback::DeliveryWithFetch);
  EXPECT_TRUE(shell.made(QStringLiteral("QVChatViewController")).empty());
  EXPECT_EQ(ui::SystemSound::played().size(), 2u);

  ui::Application::shared().enterBackground();
  deliver(kProductPush, svc::PushCallback::DeliveryWithFetch);
  EXPECT_EQ(shell.made(QStringLiteral("QVMarketDetialViewController")).size(), 1u);
}

TEST_F(MainTabBarTest, APayloadWithoutItsSubjectOpensNothing) {
  launch();
  rt::LogCapture log;
  for (const char* payload :
       {R"({"type": "live_follow"})", R"({"type": "subscribe_price", "product": 12})",
        R"({"type": "message", "message": {"id": 1}})",
        R"({"type": "message", "sender": {"id": 4}})",
        R"({"type": "message", "message": "hello"})"}) {
    SCOPED_TRACE(payload);
    deliver(payload);
    EXPECT_FALSE(shell.root()->presentedViewController());
  }
  EXPECT_FALSE(tabs->isShowDetial());
  EXPECT_TRUE(log.contains(QStringLiteral("without its product")));
  EXPECT_TRUE(log.contains(QStringLiteral("without its sender")));
}

TEST_F(MainTabBarTest, OnlyTheTabBarTheWindowShowsOpensScreensAndCountsChatMessages) {
  launch();
  // Phone binding puts a new tab bar in the window while the first lives on.
  const auto second = shell.app->makeMainTabBar();
  shell.window()->setRootViewController(second);
  shell.settle();
  MsgCalculate::cleanMessageCount();

  deliver(kProductPush);
  EXPECT_EQ(shell.made(QStringLiteral("QVMarketDetialViewController")).size(), 1u);
  EXPECT_FALSE(tabs->isShowDetial());
  EXPECT_TRUE(std::dynamic_pointer_cast<MainTabBarViewController>(second)->isShowDetial());
  dismissPresented();

  svc::Chat::shared().deliverMessageForTesting({QStringLiteral("您好"), {}});
  EXPECT_EQ(MsgCalculate::messageCount(), 1);
  rt::UserDefaults::standard().setBool(QStringLiteral("enterMQ"), true);
  svc::Chat::shared().deliverMessageForTesting({QStringLiteral("您好"), {}});
  EXPECT_EQ(MsgCalculate::messageCount(), 1) << "the chat is open";

  // Without a side menu, opening a screen for a push skips closing it.
  shell.app->setLeftSlideVC(nullptr);
  deliver(kMessagePush);
  EXPECT_TRUE(shell.presented());
}

TEST_F(MainTabBarTest, TheUnreadCountTakesTheServerAndTheChatOncePerSignIn) {
  shell.broker.script("GET", "/api/v2/users/detail",
                      broker::Answer::json(200, boost::json::parse(R"({"user": {"id": 10001,
          "unread_notifications_counter": 7, "unread_messages_counter": 5}})")));
  shell.signIn();
  launch();
  EXPECT_EQ(MsgCalculate::messageCount(), 12);
  const std::size_t asked = shell.requestsTo("/api/v2/users/detail").size();

  // A second tab bar loading does not count the same answers again.
  shell.window()->setRootViewController(shell.app->makeMainTabBar());
  shell.settle();
  shell.waitForRequests();
  EXPECT_EQ(MsgCalculate::messageCount(), 12);
  EXPECT_EQ(shell.requestsTo("/api/v2/users/detail").size(), asked);

  // The answer for the previous user that arrives after a sign-out is dropped.
  shell.broker.script("GET", "/api/v2/users/detail",
                      broker::Answer::json(200, boost::json::parse(R"({"user": {"id": 10001,
          "unread_notifications_counter": 7, "unread_messages_counter": 5}})"))
                          .after(0.3));
  QVLogin::loginOut();
  shell.signIn();  // asks again, slowly
  QVLogin::loginOut();
  shell.waitForRequests();
  EXPECT_EQ(MsgCalculate::messageCount(), 0);
}

}  // namespace
