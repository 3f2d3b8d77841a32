#pragma once

#include <QSizeF>
#include <memory>
#include <utility>

#include "app/base/AppDelegate.h"
#include "app/base/LeftSlideViewController.h"
#include "app/base/MainNavigationController.h"
#include "app/base/QVRootViewController.h"
#include "app/discovery/QVFindViewController.h"
#include "app/market/QVMarketViewController.h"
#include "app/profile/QVNewProfileViewController.h"
#include "app/trading/QVTransactionViewController.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/testing/test_driver.h"
#include "platform/ui/views/window.h"
#include "tests/support/app/app_harness.h"

namespace shelltest {

using apptest::RecordingScreen;

// The app of the base screens' tests (apptest::AppHarness), off the network: no request is
// answered. build() puts the signed-in root of the real pages on screen: the side menu around
// a tab bar of the discovery, market and funds pages, each in a MainNavigationController, with
// the mine page on the left.
class Shell : public apptest::AppHarness {
 public:
  explicit Shell(QSizeF size = apptest::kPhoneScreen) : AppHarness(offline(size)) {}
  ~Shell() override { settle(); }

  // The tab bar of the three pages.
  static std::shared_ptr<ui::TabBarController> makeTabBar() {
    auto tabs = ui::ViewController::create<ui::TabBarController>();
    tabs->setViewControllers({
        ui::ViewController::create<MainNavigationController>(
            ui::ViewController::create<QVFindViewController>()),
        ui::ViewController::create<MainNavigationController>(
            ui::ViewController::create<QVMarketViewController>()),
        ui::ViewController::create<MainNavigationController>(
            ui::ViewController::create<QVTransactionViewController>()),
    });
    return tabs;
  }

  void build() {
    tabs = makeTabBar();
    mine = ui::ViewController::create<QVNewProfileViewController>();
    menu = ui::ViewController::create<LeftSlideViewController>(mine, tabs);
    app->setMainTabBarVC(tabs);
    app->setLeftSlideVC(menu);
    show(menu);
  }

  // Puts `root` in the window without letting time pass.
  void show(std::shared_ptr<ui::ViewController> root) {
    window->setRootViewController(std::move(root));
    window->makeKeyAndVisible();
    driver.runUntilIdle();
  }

  // The navigation stack of tab `index`.
  ui::NavigationController& stack(int index) const {
    return static_cast<ui::NavigationController&>(*tabs->viewControllers().at(index));
  }
  // The page at the root of tab `index`.
  template <class Page = QVRootViewController>
  std::shared_ptr<Page> page(int index) const {
    return std::dynamic_pointer_cast<Page>(stack(index).viewControllers().front());
  }

  void settle() override { letTransitionsEnd(); }

  std::shared_ptr<ui::TabBarController> tabs;
  std::shared_ptr<QVNewProfileViewController> mine;
  std::shared_ptr<LeftSlideViewController> menu;

 private:
  static apptest::HarnessOptions offline(QSizeF size) {
    apptest::HarnessOptions options;
    options.screen = size;
    options.connected = false;
    return options;
  }
};

}  // namespace shelltest
