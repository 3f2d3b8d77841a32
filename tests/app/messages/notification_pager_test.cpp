/*
 * Exercises a pager of three pages behind a segmented control, by tapping segments and counting
 * the requests that follow. Showing the pager makes and loads the first page only; the other two
 * are made when first chosen. The request counts add up over the whole test, so a reload shows as
 * a rise and a page left alone as an unchanged number.
 */
#include <gtest/gtest.h>

#include "app/messages/QVMessageListViewController.h"
#include "app/messages/QVMessageViewController.h"
#include "app/messages/QVNoticationCenterViewController.h"
#include "app/messages/QVSystemMessageListViewController.h"
#include "messages_test_support.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/segmented_control.h"

namespace {

using messagestest::MessagesApp;

// Nothing in the app opens the pager: a host screen shows it, as another screen would.
class NotificationPagerTest : public ::testing::Test {
 protected:
  // Signs in before showing the pager, because its first page sends a request as soon as it
  // appears.
  NotificationPagerTest() {
    app.signIn();
    pager = app.show(ui::ViewController::create<QVNoticationCenterViewController>());
    app.settle();
  }

  // Taps the middle of a segment in window coordinates: index 0 lands at 1/6 of the control's
  // width, 1 at 1/2 and 2 at 5/6.
  void choose(int index) {
    const auto control = pager->segmentedControl();
    const QRectF frame = control->convertRectTo(control->bounds(), nullptr);
    app.driver.tap(QPointF(frame.left() + frame.width() * (index + 0.5) / 3, frame.center().y()));
    app.settle();
  }
  std::size_t asked(const std::string& path) { return app.received(path).size(); }

  MessagesApp app;
  std::shared_ptr<QVNoticationCenterViewController> pager;
};

TEST_F(NotificationPagerTest, PagesAreMadeOnFirstChoiceAndTheLaterTwoReloadOnEachChoice) {
  const double width = rt::Device::current().screenSize().width();
  ASSERT_TRUE(pager->messageVC());
  EXPECT_FALSE(pager->messageListVC());
  EXPECT_FALSE(pager->systemMessageVC());
  EXPECT_EQ(asked("/api/v2/users/followee_orders"), 1u);
  EXPECT_EQ(pager->segmentedControl()->frame(), QRectF(15, 79, width - 30, 32));
  app.driver.saveSnapshot(QStringLiteral("messages_pager_trades"));

  // Goes straight from the first page to the third, to show that the one passed over is not made.
  choose(2);
  ASSERT_TRUE(pager->systemMessageVC());
  EXPECT_EQ(pager->scrollView()->contentOffset().x(), 2 * width);
  EXPECT_EQ(pager->systemMessageVC()->view()->frame().left(), 2 * width);
  EXPECT_EQ(asked("/api/v2/notifications"), 1u);
  EXPECT_FALSE(pager->messageListVC());
  app.driver.saveSnapshot(QStringLiteral("messages_pager_notices"));

  choose(1);
  const auto list = pager->messageListVC();
  ASSERT_TRUE(list);
  EXPECT_EQ(asked("/api/v2/messages"), 1u);
  app.driver.saveSnapshot(QStringLiteral("messages_pager_conversations"));
  choose(2);
  choose(1);
  EXPECT_EQ(pager->messageListVC(), list) << "made once";
  EXPECT_EQ(asked("/api/v2/messages"), 2u) << "reloaded on each choice";
  EXPECT_EQ(asked("/api/v2/notifications"), 2u);

  choose(0);
  EXPECT_EQ(pager->scrollView()->contentOffset().x(), 0);
  EXPECT_EQ(asked("/api/v2/users/followee_orders"), 1u) << "the first page is never reloaded";
  // Three children after six choices: coming back to a page adds no second controller.
  EXPECT_EQ(pager->childViewControllers().size(), 3u);
}

}  // namespace
