// The rewards screens on the smallest phone, and the overlay without WeChat, for a person to
// look at; with the few checks of what the small screens change.
#include <gtest/gtest.h>

#include "app/base/QVViewController.h"
#include "app/rewards/QVInvideRecordViewController.h"
#include "app/rewards/QVMatchListCell.h"
#include "app/rewards/QVMatchSectionViews.h"
#include "app/rewards/QVMatchViewController.h"
#include "app/rewards/QVShareTargetsPanel.h"
#include "app/rewards/QVShareViewController.h"
#include "app/rewards/QVTaskViewController.h"
#include "platform/runtime/settings.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "tests/app/rewards/rewards_test_support.h"

namespace {

// The screen size is fixed when the app is built, so the small phone needs its own fixture and
// cannot be switched to inside a test.
class SmallScreenTest : public ::testing::Test {
 protected:
  rewardstest::RewardsApp app{apptest::kSmallScreen};
};

TEST_F(SmallScreenTest, TasksRecordsAndTheListFitTheSmallPhone) {
  app.signIn();
  auto tasks = app.show(ui::ViewController::create<QVTaskViewController>());
  const auto header = tasks->tableView()->headerViewForSection(0);
  // The section header is itself the button, hence the cast; a plain header view would give null
  // and stop the test before the inset is read.
  const auto button = std::dynamic_pointer_cast<ui::Button>(header);
  ASSERT_TRUE(button);
  EXPECT_EQ(button->contentEdgeInsets().left, 13.5);
  app.driver.saveSnapshot(QStringLiteral("rewards_tasks_320"));

  app.show(ui::ViewController::create<QVInvideRecordViewController>());
  app.driver.saveSnapshot(QStringLiteral("rewards_records_320"));

  auto list = app.show(ui::ViewController::create<QVMatchViewController>());
  // Needs at least one competition in the broker's default answer, as nothing is scripted here.
  const auto row = std::dynamic_pointer_cast<QVMatchListCell>(
      list->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, 0}));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->titleLabel()->font().pointSize(), 15);
  EXPECT_EQ(row->timeLabel()->font().pointSize(), 13);
  const auto section =
      std::dynamic_pointer_cast<QVMatchSectionHeader>(list->tableView()->headerViewForSection(0));
  EXPECT_EQ(section->titleLabel()->font().pointSize(), 16);
  app.driver.saveSnapshot(QStringLiteral("rewards_competitions_320"));
}

TEST(ShareOverlaySnapshotTest, TheOverlayWithoutWeChat) {
  // The default phone this time, so the small fixture is not used.
  rewardstest::RewardsApp app;
  // Comes before the overlay is created, so its panel is built without the two targets.
  app.changeSettings([](rt::AppSettings& settings) { settings.weChatInstalled = false; });
  app.signIn();
  auto records = app.show(ui::ViewController::create<QVInvideRecordViewController>());
  // Goes through the records screen's own method, where the share tests present the overlay by
  // hand. It must have settled before the presented controller is read.
  records->shareInvideView();
  app.settle();
  const auto overlay =
      std::dynamic_pointer_cast<QVShareViewController>(app.navigation->presentedViewController());
  ASSERT_TRUE(overlay);
  EXPECT_TRUE(overlay->bottomView()->button(1001)->isHidden());
  app.driver.saveSnapshot(QStringLiteral("rewards_share_overlay_no_wechat"));
}

}  // namespace
