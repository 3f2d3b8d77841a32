/*
 * Sets up the app harness for the profile's tests and carries out their common steps. Both
 * constructors end in prepare(); showSideMenu() must then run before selectedStack() or the
 * `tabs`, `mine` and `menu` members are used. The tap helpers all go through tap(), which settles
 * after a tap that landed.
 */
#include "tests/app/profile/profile_test_support.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include "app/base/AppDelegate.h"
#include "app/base/LeftSlideViewController.h"
#include "app/base/MainNavigationController.h"
#include "app/base/QVHUDPresenter.h"
#include "app/core/widgets/UINavigationItemSpacing.h"
#include "app/profile/QVNewProfileViewController.h"
#include "app/profile/QVProfileInterfaceFiles.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/hud/progress_hud.h"
#include "platform/ui/views/window.h"

namespace profiletest {

ProfileApp::ProfileApp(QSizeF screen) : apptest::AppHarness(screen) {
  prepare();
}

ProfileApp::ProfileApp(apptest::HarnessOptions options) : apptest::AppHarness(std::move(options)) {
  prepare();
}

void ProfileApp::prepare() {
  UINavigationItemSpacing::install();
  QVProfileInterfaceFiles::registerAll();
  for (const QString& name : kOtherScreens)
    record(name);
}

void ProfileApp::showSideMenu() {
  tabs = ui::ViewController::create<ui::TabBarController>();
  std::vector<std::shared_ptr<ui::ViewController>> stacks;
  for (int i = 0; i < 3; ++i)
    stacks.push_back(ui::ViewController::create<MainNavigationController>(
        ui::ViewController::create<ui::ViewController>()));
  tabs->setViewControllers(stacks);
  mine = ui::ViewController::create<QVNewProfileViewController>();
  menu = ui::ViewController::create<LeftSlideViewController>(mine, tabs);
  // The application object is given both controllers before the menu is shown, so code that runs
  // as the page appears can already find them there.
  app->setMainTabBarVC(tabs);
  app->setLeftSlideVC(menu);
  show(menu, false);
}

ui::NavigationController& ProfileApp::selectedStack() const {
  // The cast is unchecked and holds because showSideMenu() puts nothing but navigation controllers
  // into the tabs.
  return static_cast<ui::NavigationController&>(*tabs->selectedViewController());
}

std::shared_ptr<ui::TableViewCell> ProfileApp::cell(ui::TableView& table, int section, int row) {
  table.layoutIfNeeded();
  const ui::IndexPath path{section, row};
  // An off-screen row has no cell yet, so it is scrolled in without animation and laid out again;
  // the table stays scrolled afterwards.
  if (!table.cellForRowAtIndexPath(path)) {
    table.scrollToRowAtIndexPath(path, ui::TableViewScrollPosition::Middle, false);
    table.layoutIfNeeded();
  }
  return table.cellForRowAtIndexPath(path);
}

bool ProfileApp::tap(const std::shared_ptr<ui::View>& view) {
  // Takes null as well, so the results of cell() and find() can be passed on unchecked.
  if (!view || !driver.tap(*view)) return false;
  settle();
  return true;
}

bool ProfileApp::tapCell(ui::TableView& table, int section, int row) {
  return tap(cell(table, section, row));
}

bool ProfileApp::tapText(const QString& text) {
  return tap(driver.find(text));
}

void ProfileApp::showHudOnScreen() {
  QVInstallProgressHUD();
  // Replaces the presenter, so it has to go on filling `hud` itself; noProgressLeft() reads from
  // there.
  QVHUD::setPresenter([this](QVHUD::Kind kind, const QString& text) {
    hud.emplace_back(kind, text);
    QVShowOnProgressHUD(kind, text);
  });
}

bool ProfileApp::noProgressLeft() const {
  // Only the last request counts: Progress followed by Error gives true, and so does no request at
  // all.
  return hud.empty() || hud.back().first != QVHUD::Kind::Progress;
}

void ProfileApp::snapshot(const QString& name) {
  const QString path = driver.saveSnapshot(QStringLiteral("profile-") + name);
  EXPECT_TRUE(QFileInfo::exists(path)) << name.toStdString();
}

}  // namespace profiletest
