/*
 * Checks two shared services directly, without a screen: the record and log kept of screen views,
 * and the switch that allows notifications.
 */
#include <gtest/gtest.h>

#include "platform/runtime/log.h"
#include "platform/services/analytics.h"
#include "platform/services/push.h"

namespace {

TEST(AnalyticsTest, ScreenViewsAreRecordedInOrderAndLoggedLocally) {
  auto& analytics = svc::Analytics::shared();
  // The record is shared by the whole process, so views sent by earlier tests are dropped first.
  analytics.clearRecordedScreenViews();
  rt::LogCapture log;
  analytics.sendScreenView(QStringLiteral("身份认证界面"));
  analytics.sendScreenView(QStringLiteral("邀请记录界面"));
  EXPECT_EQ(analytics.recordedScreenViews(),
            QStringList({QStringLiteral("身份认证界面"), QStringLiteral("邀请记录界面")}));
  // Two views give exactly two lines, one for each.
  EXPECT_EQ(log.lines().size(), 2);
  EXPECT_TRUE(log.contains(QStringLiteral("身份认证界面")));
}

TEST(PushTest, NotificationsAreAllowedUntilTheUserTurnsThemOff) {
  auto& push = svc::Push::shared();
  EXPECT_TRUE(push.notificationsAllowed());
  push.setNotificationsAllowed(false);
  EXPECT_FALSE(push.notificationsAllowed());
  // Puts the shared switch back for tests that run later in the same process.
  push.setNotificationsAllowed(true);
}

}  // namespace
