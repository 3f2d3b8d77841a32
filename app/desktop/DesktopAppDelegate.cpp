/*
 * Runs the application's launch, activation and exit, and puts the main screens into the window.
 * Launch creates the window before calling loginInWithState, because that method sets the window's
 * root, and shows the window only once the root is in place. The tab bar is built on first need
 * and kept, while every later call wraps it in a new slide controller.
 */
#include "app/desktop/DesktopAppDelegate.h"

#include "app/shell/base/LeftSlideViewController.h"
#include "app/shell/base/MainNavigationController.h"
#include "app/shell/base/QVHUDPresenter.h"
#include "app/shell/base/QVScreens.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/views/window.h"

namespace {

const QString kNewGuideState = QStringLiteral("NewGuideState");
// Counts from 0 in the page list of makeMainTabBar, so it must change with that list's order.
constexpr int kFundsTab = 2;

}  // namespace

void DesktopAppDelegate::applicationDidFinishLaunching() {
  setFirstRun(true);
  setWindow(ui::Window::create());
  ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::LightContent);
  QVInstallProgressHUD();
  loginInWithState(false);
  clearBadgeValue();
  window()->setBackgroundColor(Qt::white);
  window()->makeKeyAndVisible();
}

void DesktopAppDelegate::applicationDidBecomeActive() {
  if (isFirstRun()) setFirstRun(false);
}

void DesktopAppDelegate::applicationWillTerminate() {
  saveContext();
  // While this flag is true, loginInWithState opens the funds tab; clearing it at exit keeps a
  // leftover value from doing so at the next launch, which passes false.
  rt::UserDefaults::standard().setBool(kNewGuideState, false);
  rt::UserDefaults::standard().synchronize();
}

std::shared_ptr<ui::TabBarController> DesktopAppDelegate::makeMainTabBar() {
  auto tabs = ui::ViewController::create<ui::TabBarController>();
  std::vector<std::shared_ptr<ui::ViewController>> stacks;
  for (const char* page :
       {"QVFindViewController", "QVMarketViewController", "QVTransactionViewController"}) {
    if (auto root = QVScreens::shared().make(QString::fromLatin1(page)))
      stacks.push_back(ui::ViewController::create<MainNavigationController>(std::move(root)));
  }
  tabs->setViewControllers(std::move(stacks));
  return tabs;
}

void DesktopAppDelegate::loginInWithState(bool state) {
  if (!mainTabBarVC()) setMainTabBarVC(makeMainTabBar());
  auto mine = QVScreens::shared().make(QStringLiteral("QVNewProfileViewController"));
  // Without a profile page the window keeps its present root, and no tab is selected.
  if (!mine) return;
  setLeftSlideVC(ui::ViewController::create<LeftSlideViewController>(mine, mainTabBarVC()));
  window()->setRootViewController(nullptr);
  window()->setRootViewController(leftSlideVC());
  if (rt::UserDefaults::standard().boolForKey(kNewGuideState) || state)
    mainTabBarVC()->setSelectedIndex(kFundsTab);
}
