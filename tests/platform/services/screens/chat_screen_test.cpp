/*
 * Drives the chat screen inside a working navigation stack and checks both what appears and what
 * the rest of the program is told. The fixture shows a stack with the caller at its root and
 * counts end-of-chat notifications. Each test asks ChatViewManager for the chat, lets the screen
 * settle, then looks at the stack, the bar or the count. Pushing and presenting are both covered,
 * including pushing from a caller that belongs to no stack.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <memory>

#include "platform/runtime/log.h"
#include "platform/runtime/notification_center.h"
#include "platform/services/chat.h"
#include "platform/services/screens/chat_view_controller.h"
#include "platform/services/screens/chat_view_manager.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/view_controller.h"
#include "tests/platform/ui_controllers/controllers_test_support.h"

namespace {

using svc::ChatViewController;
using svc::ChatViewManager;
using ui::NavigationController;
using ui::ViewController;

// The two colours differ so that a bar wearing the chat's style can be told from one that has its
// own look back.
const QColor kRed(0xd6, 0x26, 0x2e);
const QColor kBarBlue(0x20, 0x40, 0x80);

// With this style the tests expect a red bar with white buttons and red outgoing bubbles.
svc::ChatViewStyle appStyle() {
  return {Qt::white, Qt::white, kRed, kRed};
}

// A navigation stack with a blue bar and black buttons on screen.
class ChatScreenTest : public ::testing::Test {
 protected:
  ChatScreenTest() {
    navigation->navigationBar()->setBarTintColor(kBarBlue);
    navigation->navigationBar()->setTintColor(Qt::black);
    screen.show(navigation);
    // Members are initialised before the constructor body runs, so endsOwner already exists here
    // although it is declared last. The callback checks the sender itself: a notification from
    // another object fails the test but is still counted.
    rt::NotificationCenter::defaultCenter().addObserver(
        endsOwner, svc::Chat::kEndOfChatNotification, nullptr,
        [this](const rt::Notification& note) {
          EXPECT_EQ(note.object, &svc::Chat::shared());
          ++ends;
        });
  }

  void settle() { screen.settle(); }

  controllerstest::Screen screen;
  // A reference into `screen`, which therefore has to be declared first.
  ui::TestDriver& driver = screen.driver;
  std::shared_ptr<ViewController> caller = ViewController::create();
  // Takes `caller` as its root, so `caller` must be declared, and thus initialised, before it.
  std::shared_ptr<NavigationController> navigation =
      ViewController::create<NavigationController>(caller);
  // The end-of-chat notifications seen.
  int ends = 0;
  std::shared_ptr<int> endsOwner = std::make_shared<int>();
};

TEST_F(ChatScreenTest, TheChatScreenIsPushedOntoTheCallersStackAndSaysNoServiceIsConnected) {
  const auto shown = ChatViewManager(appStyle()).pushChatViewController(*caller);
  settle();
  ASSERT_TRUE(shown);
  EXPECT_EQ(navigation->topViewController(), shown);
  // The caller at the root plus the chat above it.
  EXPECT_EQ(navigation->viewControllers().size(), 2u);
  EXPECT_EQ(shown->title(), QStringLiteral("在线客服"));
  EXPECT_TRUE(driver.find(QStringLiteral("暂未连接在线客服服务")));
  EXPECT_EQ(std::dynamic_pointer_cast<ChatViewController>(shown)->style().outgoingBubbleColor,
            kRed);

  // A navigation controller given as the caller takes the screen itself.
  const auto second = ChatViewManager(appStyle()).pushChatViewController(*navigation);
  settle();
  EXPECT_EQ(navigation->topViewController(), second);
}

TEST_F(ChatScreenTest, TheBarTakesTheStyleWhileTheChatIsOnTopAndGetsItsLookBack) {
  ChatViewManager(appStyle()).pushChatViewController(*caller);
  settle();
  const auto bar = navigation->navigationBar();
  EXPECT_EQ(bar->barTintColor(), kRed);
  EXPECT_EQ(bar->tintColor(), QColor(Qt::white));

  navigation->popViewControllerAnimated(true);
  settle();
  EXPECT_EQ(bar->barTintColor(), kBarBlue);
  EXPECT_EQ(bar->tintColor(), QColor(Qt::black));
}

TEST_F(ChatScreenTest, AScreenInNoStackShowsNothing) {
  const auto alone = ViewController::create();
  rt::LogCapture log;
  EXPECT_FALSE(ChatViewManager(appStyle()).pushChatViewController(*alone));
  settle();
  // Only the caller is left in the fixture's stack: the failed push did not fall back to the stack
  // that happens to be on screen.
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  EXPECT_FALSE(alone->presentedViewController());
  EXPECT_TRUE(log.contains("no navigation stack"));
}

TEST_F(ChatScreenTest, TheEndOfChatIsAnnouncedWhenTheChatIsPoppedNotWhenCovered) {
  ChatViewManager(appStyle()).pushChatViewController(*caller);
  settle();
  // The stack is now caller, chat, cover. The first pop below removes the cover and the second the
  // chat, so the count may rise only after the second.
  navigation->pushViewController(ViewController::create(), true);
  settle();
  EXPECT_EQ(ends, 0) << "a screen above the chat does not end it";
  navigation->popViewControllerAnimated(true);
  settle();
  EXPECT_EQ(ends, 0);
  navigation->popViewControllerAnimated(true);
  settle();
  EXPECT_EQ(ends, 1);
}

TEST_F(ChatScreenTest, AScreenInNoStackShowsTheChatInAStackOfItsOwnThatItsCloseButtonEnds) {
  const auto alone = ViewController::create();
  screen.show(alone);
  const auto shown = ChatViewManager(appStyle()).presentChatViewController(*alone);
  settle();
  ASSERT_TRUE(shown);
  const auto stack =
      std::dynamic_pointer_cast<NavigationController>(alone->presentedViewController());
  ASSERT_TRUE(stack) << "the chat comes in a stack of its own";
  // The chat is the root of this stack, so there is nothing to pop back to and the close button
  // has to dismiss the whole stack.
  EXPECT_EQ(stack->viewControllers(), std::vector<std::shared_ptr<ViewController>>{shown});
  EXPECT_TRUE(driver.find(QStringLiteral("暂未连接在线客服服务")));
  EXPECT_EQ(stack->navigationBar()->barTintColor(), kRed);
  EXPECT_EQ(ends, 0);

  const auto close = driver.find(QStringLiteral("关闭"));
  ASSERT_TRUE(close);
  ASSERT_TRUE(driver.tap(*close));
  settle();
  EXPECT_FALSE(alone->presentedViewController());
  EXPECT_EQ(ends, 1);
}

}  // namespace
