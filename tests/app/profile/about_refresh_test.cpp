#include <gtest/gtest.h>

#include "app/base/MainNavigationController.h"
#include "app/profile/QVAboutViewController.h"
#include "app/profile/QVRefreshViewController.h"
#include "platform/runtime/settings.h"
#include "platform/services/analytics.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "tests/app/profile/profile_test_support.h"

namespace {

TEST(AboutTest, EveryLengthFollowsTheScreenHeight) {
  for (const QSizeF screen : {apptest::kPhoneScreen, apptest::kSmallScreen}) {
    SCOPED_TRACE(screen.height());
    profiletest::ProfileApp app(screen);
    app.changeSettings([](rt::AppSettings& settings) {
      settings.webHost = QStringLiteral("https://www.example.org:8443/pages");
      settings.builtInVersion = QStringLiteral("1.5.0");
    });
    const auto about = app.show(ui::ViewController::create<QVAboutViewController>());
    const double k = screen.height() / 667;
    const double w = screen.width();
    EXPECT_EQ(about->logoView()->frame(), QRectF((w - 230 * k) / 2, 90 * k, 230 * k, 230 * k));
    EXPECT_EQ(about->textImageView()->frame(),
              QRectF((w - 218 * k) / 2, 90 * k + 283 * k, 218 * k, 24 * k));
    EXPECT_FALSE(about->logoView()->image().isNull());
    EXPECT_FALSE(about->textImageView()->image().isNull());

    const auto address = about->addressLabel();
    EXPECT_EQ(address->text(), QStringLiteral("www.example.org"));
    EXPECT_DOUBLE_EQ(address->frame().bottom(), screen.height() - 35 * k);
    EXPECT_DOUBLE_EQ(address->frame().center().x(), w / 2);
    const auto version = about->versionLabel();
    EXPECT_EQ(version->text(), QStringLiteral("当前版本 1.5.0"));
    EXPECT_DOUBLE_EQ(version->frame().bottom(), address->frame().top() - 11 * k);
    EXPECT_DOUBLE_EQ(version->frame().center().x(), w / 2);
    EXPECT_EQ(svc::Analytics::shared().recordedScreenViews().last(),
              QStringLiteral("关于阔维界面"));
  }
}

// Nothing opens the refresh page; it is shown here so it can be seen to work.
TEST(RefreshTest, TwoSectionsOfIntervalsThatChooseNothing) {
  profiletest::ProfileApp app;
  // The tint is the whole run's (the app's stacks set it once): put back as it was afterwards.
  ui::ViewController::create<MainNavigationController>();
  const QColor runTint = ui::NavigationBar::appearance().tintColor;
  ui::NavigationBar::appearance().tintColor = QColor();
  const auto page = app.show(ui::ViewController::create<QVRefreshViewController>());
  EXPECT_EQ(ui::NavigationBar::appearance().tintColor, QColor(Qt::white));
  ui::NavigationBar::appearance().tintColor = runTint;
  app.snapshot(QStringLiteral("refresh"));
  const auto table = page->tableView();
  ASSERT_EQ(table->numberOfSections(), 2);
  EXPECT_EQ(page->titleForHeaderInSection(*table, 0), QStringLiteral("2G/3G/4G"));
  EXPECT_EQ(page->titleForHeaderInSection(*table, 1), QStringLiteral("WIFI"));
  const QStringList rows[] = {{"不刷新", "5秒", "15秒", "30秒", "60秒"}, {"不刷新", "5秒"}};
  for (int section = 0; section < 2; ++section) {
    ASSERT_EQ(table->numberOfRowsInSection(section), rows[section].size());
    for (int row = 0; row < rows[section].size(); ++row)
      EXPECT_EQ(app.cell(*table, section, row)->textLabel()->text(), rows[section][row]);
  }
  ASSERT_TRUE(app.tapCell(*table, 1, 1));
  EXPECT_EQ(app.navigation->viewControllers().size(), 1u);
  EXPECT_TRUE(app.opened.empty());
}

}  // namespace
