/*
 * Shows push banners on a test screen and checks how long they stay, what a tap does and that a
 * new banner takes the place of the old. Time is moved by the test driver, so no test waits for
 * real seconds.
 */
#include "platform/services/screens/push_banner.h"

#include <gtest/gtest.h>

#include "platform/ui/controls/label.h"
#include "platform/ui/views/view_controller.h"
#include "tests/platform/ui_controllers/controllers_test_support.h"

namespace {

using svc::PushBanner;

class PushBannerTest : public ::testing::Test {
 protected:
  PushBannerTest() { screen.show(ui::ViewController::create()); }
  // The current banner outlives a test that leaves it showing, so it is hidden here. This body
  // runs before the members are destroyed, while `screen` still exists.
  ~PushBannerTest() override {
    if (const auto banner = PushBanner::current()) banner->hide();
  }

  controllerstest::Screen screen;
  int opened = 0;
};

TEST_F(PushBannerTest, ABannerShowsForFourSecondsAtTheTop) {
  const auto banner = PushBanner::show(QStringLiteral("金牛先生: 明天见"), [this] { ++opened; });
  ASSERT_TRUE(banner);
  screen.driver.runUntilIdle();
  EXPECT_TRUE(screen.driver.find(QStringLiteral("金牛先生: 明天见")));
  EXPECT_EQ(banner->frame().top(), 0);
  screen.driver.saveSnapshot(QStringLiteral("push-banner"));
  // With four seconds on show, the two checks fall at about 3.5 and 4.5 seconds, on either side of
  // the end.
  screen.driver.advance(PushBanner::kShownSeconds - 0.5);
  EXPECT_TRUE(screen.driver.find(QStringLiteral("金牛先生: 明天见")));
  screen.driver.advance(1);
  EXPECT_FALSE(screen.driver.find(QStringLiteral("金牛先生: 明天见")));
  EXPECT_EQ(opened, 0);
}

TEST_F(PushBannerTest, ATapOpensItOnceAndANewerBannerReplacesTheOlder) {
  // The callbacks add different amounts so the total names the one that ran: 1 is the newer banner
  // once, 2 would be it twice, and 10 or more would involve the older one.
  PushBanner::show(QStringLiteral("第一条"), [this] { opened += 10; });
  PushBanner::show(QStringLiteral("第二条"), [this] { ++opened; });
  screen.driver.runUntilIdle();
  EXPECT_FALSE(screen.driver.find(QStringLiteral("第一条")));
  const auto text = screen.driver.find(QStringLiteral("第二条"));
  ASSERT_TRUE(text);
  ASSERT_TRUE(screen.driver.tap(*text));
  screen.driver.runUntilIdle();
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(screen.driver.find(QStringLiteral("第二条")));
  EXPECT_FALSE(PushBanner::current());
}

}  // namespace
