#include <gtest/gtest.h>

#include <QFileInfo>

#include "app/base/LeftSlideViewController.h"
#include "app/base/MsgCalculate.h"
#include "app/base/QVScreenNames.h"
#include "app/core/widgets/UINavigationItemSpacing.h"
#include "app/discovery/QVFindViewController.h"
#include "app/market/QVMarketViewController.h"
#include "app/profile/QVNewProfileViewController.h"
#include "app/profile/QVProfileInterfaceFiles.h"
#include "app/shell/QVNewFeatureController.h"
#include "app/trading/QVTransactionViewController.h"
#include "shell_app_support.h"

// Pictures of the shell for a person to look at, under <build>/test-output/snapshots/shell-*.png:
// the program as it launches, with the bare pages of the tabs and the mine page.

namespace {

using shellapp::App;

// A program with the real tab pages and mine page in the screen table.
class Snapshots : public App {
 public:
  explicit Snapshots(QSizeF size = QSizeF(375, 667)) : App(size) {
    UINavigationItemSpacing::install();
    QVProfileInterfaceFiles::registerAll();
    registerPage<QVFindViewController>(QVScreenNames::kFindViewController);
    registerPage<QVMarketViewController>(QVScreenNames::kMarketViewController);
    registerPage<QVTransactionViewController>(QVScreenNames::kTransactionViewController);
    registerPage<QVNewProfileViewController>(QVScreenNames::kNewProfileViewController);
  }

  template <class Page>
  static void registerPage(const QString& className) {
    QVScreens::shared().registerScreen(className, QVScreens::plain<Page>());
  }

  void save(const QString& name) {
    settle();
    const QString path = driver.saveSnapshot(QStringLiteral("shell-") + name);
    EXPECT_TRUE(QFileInfo::exists(path)) << name.toStdString();
  }
  // The first-run pages, settled on `page` (1 to 3).
  void showFirstRunPage(int page) {
    const auto pages = std::dynamic_pointer_cast<QVNewFeatureController>(root());
    ASSERT_TRUE(pages);
    pages->scrollView()->setContentOffset(QPointF((page - 1) * window()->bounds().width(), 0));
    pages->scrollViewDidEndDecelerating(*pages->scrollView());
  }
  // A finger held down on the main view, `dx` points right of where it went down.
  void holdDrag(QPointF from, double dx) {
    auto& application = ui::Application::shared();
    application.sendTouches({{9, ui::TouchPhase::Began, from}});
    const int steps = 12;
    for (int i = 1; i <= steps; ++i) {
      driver.advance(0.02);
      application.sendTouches({{9, ui::TouchPhase::Moved, from + QPointF(dx * i / steps, 0)}});
    }
    driver.advance(0.02);
  }
};

TEST(ShellSnapshotsTest, FirstRunPages) {
  for (const QSizeF size : {QSizeF(375, 667), QSizeF(320, 480)}) {
    Snapshots shell(size);
    shell.launch();
    const QString suffix = size.width() == 375
                               ? QString()
                               : QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
    if (size.width() == 375) {
      shell.showFirstRunPage(1);
      shell.save(QStringLiteral("first-run-page1") + suffix);
    }
    shell.showFirstRunPage(3);
    shell.save(QStringLiteral("first-run-page3") + suffix);
  }
}

TEST(ShellSnapshotsTest, TabsWithTheirBellsAndTheSideMenu) {
  Snapshots shell;
  shell.seenFirstRunPages();
  shell.launch();
  const auto tabs = shell.tabs();
  ASSERT_TRUE(tabs);
  const std::pair<qint64, const char*> badges[] = {
      {0, "none"}, {7, "7"}, {42, "42"}, {100, "dots"}};
  for (const auto& [count, label] : badges) {
    MsgCalculate::cleanMessageCount();
    MsgCalculate::updateMessageCount(count);
    for (int tab = 0; tab < 3; ++tab) {
      tabs->setSelectedIndex(tab);
      shell.save(QStringLiteral("tab%1-badge-%2").arg(tab).arg(QString::fromLatin1(label)));
    }
  }

  tabs->setSelectedIndex(0);
  shell.settle();
  shell.holdDrag(QPointF(40, 300), 170);
  shell.driver.saveSnapshot(QStringLiteral("shell-side-menu-half"));
  ui::Application::shared().sendTouches({{9, ui::TouchPhase::Cancelled, QPointF(210, 300)}});
  shell.settle();
  shell.app->leftSlideVC()->openLeftView();
  shell.save(QStringLiteral("side-menu-open"));
}

TEST(ShellSnapshotsTest, TheOpenSideMenuOnTheSmallestScreen) {
  Snapshots shell(QSizeF(320, 480));
  shell.seenFirstRunPages();
  shell.launch();
  MsgCalculate::updateMessageCount(7);
  shell.app->leftSlideVC()->openLeftView();
  shell.save(QStringLiteral("side-menu-open-320x480"));
}

TEST(ShellSnapshotsTest, VersionAlerts) {
  for (const bool available : {true, false}) {
    Snapshots shell;
    shell.seenFirstRunPages();
    shell.broker.withStore([&](broker::Store& store) {
      store.version.available = available;
      store.version.latest_version = "1.6.0";
    });
    shell.launch();
    shell.save(available ? QStringLiteral("version-alert-optional")
                         : QStringLiteral("version-alert-forced"));
  }
}

}  // namespace
