// The unread count end to end, in the launched program against the broker: a private message
// pushed through the relay raises the bell, and reading it in the message centre, the
// conversations and the chat brings it down again.
#include <gtest/gtest.h>

#include "app/api/QVMessage.h"
#include "app/api/QVUser.h"
#include "app/base/MsgCalculate.h"
#include "app/base/QVMsgPopView.h"
#include "app/messages/QVChatViewController.h"
#include "app/messages/QVMessageCategoryCell.h"
#include "app/messages/QVMessageCenterViewController.h"
#include "app/messages/QVMessageListCell.h"
#include "app/messages/QVMessageListViewController.h"
#include "app/messages/QVMessagesScreens.h"
#include "messages_test_support.h"
#include "platform/services/screens/push_banner.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "tests/app/shell/shell_app_support.h"

namespace {

constexpr long long kGoldenBull = 10002;

class UnreadEndToEndTest : public ::testing::Test {
 protected:
  UnreadEndToEndTest() {
    shell.harness.changeSettings([this](rt::AppSettings& settings) {
      settings.pushRelayUrl = QString::fromStdString(shell.broker.baseUrl());
    });
    // The demo user has read everything.
    shell.broker.withStore([](broker::Store& store) {
      for (auto& message : store.records.messages)
        message.read = true;
      for (auto& notice : store.records.notifications)
        notice.read = true;
      store.records.followeeOrdersRead = {{store.user.id, 4e9}};
    });
    QVMessagesScreens::registerAll();
    svc::PushBanner::install();
    shell.seenFirstRunPages();
    shell.signIn();
    shell.launch();
    EXPECT_TRUE(rt::runUntil([this] { return shell.broker.pushStreamCount() == 1; }, 10));
    shell.settle();
  }
  ~UnreadEndToEndTest() override {
    if (const auto banner = svc::PushBanner::current()) banner->hide();
  }

  std::shared_ptr<shellapp::RecordingDiscoveryPage> page() { return shell.discoveryPages.at(0); }
  ui::NavigationController& stack() { return *page()->navigationController(); }
  bool badgeShown() { return !page()->msgPopView()->popView()->isHidden(); }
  QString badge() { return page()->msgPopView()->unReadLabel()->text(); }
  // Posts a message to the demo user and waits for its push.
  void receive(const char* text) {
    const std::size_t before = svc::Push::shared().deliveries().size();
    shell.broker.postMessage(kGoldenBull, shell.harness.userId(), text);
    ASSERT_TRUE(rt::runUntil([&] { return svc::Push::shared().deliveries().size() > before; }, 10));
    shell.driver.runUntilIdle();
  }
  template <class Cell>
  std::shared_ptr<Cell> row(ui::TableView& table, int index) {
    return messagestest::cellAt<Cell>(shell.driver, table, index);
  }
  void tap(const ui::View& view) {
    ASSERT_TRUE(shell.driver.tap(view));
    shell.harness.settle();
    shell.settle();
  }

  shellapp::App shell;
};

TEST_F(UnreadEndToEndTest, AMessageRaisesTheBellAndReadingItInTheChatBringsItDown) {
  ASSERT_TRUE(page());
  EXPECT_FALSE(badgeShown());

  receive("明天见");
  EXPECT_EQ(badge(), QStringLiteral("1"));
  ASSERT_TRUE(svc::PushBanner::current());
  EXPECT_EQ(svc::PushBanner::current()->textLabel()->text(), QStringLiteral("金牛先生: 明天见"));
  shell.driver.saveSnapshot(QStringLiteral("messages_tab_banner"));
  shell.driver.advance(svc::PushBanner::kShownSeconds);
  EXPECT_FALSE(svc::PushBanner::current());
  shell.driver.saveSnapshot(QStringLiteral("messages_tab_badge"));

  tap(*page()->msgPopView());
  const auto centre =
      std::dynamic_pointer_cast<QVMessageCenterViewController>(stack().topViewController());
  ASSERT_TRUE(centre);
  const auto privateRow = row<QVMessageCategoryCell>(*centre->tableView(), 2);
  EXPECT_EQ(privateRow->titleLabel()->text(), QStringLiteral("我的私信"));
  EXPECT_EQ(privateRow->unReadLabel()->text(), QStringLiteral("1"));
  EXPECT_EQ(privateRow->subTitleLabel()->text(), QStringLiteral("明天见"));

  tap(*privateRow);
  const auto list =
      std::dynamic_pointer_cast<QVMessageListViewController>(stack().topViewController());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->title(), QStringLiteral("我的私信"));
  int conversation = -1;
  for (int i = 0; i < static_cast<int>(list->messagesArr().size()); ++i)
    if (list->messagesArr()[i]->content == QStringLiteral("明天见")) conversation = i;
  ASSERT_GE(conversation, 0);
  tap(*row<QVMessageListCell>(*list->tableView(), conversation));
  const auto chat = std::dynamic_pointer_cast<QVChatViewController>(stack().topViewController());
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->messageArr().back()->content, QStringLiteral("明天见"));
  EXPECT_EQ(MsgCalculate::messageCount(), 0);

  stack().popToRootViewControllerAnimated(false);
  shell.settle();
  EXPECT_FALSE(badgeShown());
  tap(*page()->msgPopView());
  const auto again =
      std::dynamic_pointer_cast<QVMessageCenterViewController>(stack().topViewController());
  ASSERT_TRUE(again);
  EXPECT_TRUE(row<QVMessageCategoryCell>(*again->tableView(), 2)->popView()->isHidden())
      << "read on the server too";
}

TEST_F(UnreadEndToEndTest, TheBannerPresentsTheChatThatItsCloseItemDismisses) {
  receive("在吗");
  const auto banner = svc::PushBanner::current();
  ASSERT_TRUE(banner);
  tap(*banner);
  const auto chat = shell.presented<QVChatViewController>();
  ASSERT_TRUE(chat);
  EXPECT_TRUE(chat->isPresent());
  EXPECT_EQ(chat->user()->id, kGoldenBull);
  const auto close = chat->navigationItem()->leftBarButtonItem();
  ASSERT_TRUE(close);
  tap(*close->customView());
  EXPECT_FALSE(shell.root()->presentedViewController());
}

TEST_F(UnreadEndToEndTest, InTheBackgroundThePushPresentsTheChatAtOnce) {
  ui::Application::shared().enterBackground();
  receive("后台消息");
  shell.settle();
  EXPECT_EQ(MsgCalculate::messageCount(), 1);
  EXPECT_FALSE(svc::PushBanner::current());
  const auto chat = shell.presented<QVChatViewController>();
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->user()->id, kGoldenBull);
}

// A phone's push service keeps the alias from run to run; the local one is told it at launch.
TEST(UnreadRelaunchTest, ASignedInLaunchListensForThePushesAgain) {
  shellapp::App shell;
  shell.harness.changeSettings([&](rt::AppSettings& settings) {
    settings.pushRelayUrl = QString::fromStdString(shell.broker.baseUrl());
  });
  shell.seenFirstRunPages();
  shell.signIn();
  svc::Push::shared().resetForTesting();  // what a new run of the program starts with
  ASSERT_FALSE(svc::Push::shared().isRelaying());
  shell.launch();
  EXPECT_TRUE(svc::Push::shared().isRelaying());
  EXPECT_EQ(svc::Push::shared().alias(), QString::number(shell.harness.userId()));
  EXPECT_TRUE(rt::runUntil([&] { return shell.broker.pushStreamCount() == 1; }, 10));
}

}  // namespace
