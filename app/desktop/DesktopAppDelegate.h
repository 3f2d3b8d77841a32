#pragma once

#include <memory>

#include "app/shell/base/AppDelegate.h"

// The program's application object until the shell's launch sequence, root choice and root
// tab bar are built: at launch it shows the signed-in root, the side menu (the mine page on the
// left) around a tab bar of the discovery, market and funds pages, each page made through the
// screen table inside a MainNavigationController.
class DesktopAppDelegate : public AppDelegate {
 public:
  // Overridden from AppDelegate:
  void loginInWithState(bool state) override;
  std::shared_ptr<ui::TabBarController> makeMainTabBar() override;

  // Overridden from ui::ApplicationDelegate:
  void applicationDidFinishLaunching() override;
  void applicationDidBecomeActive() override;
  void applicationWillTerminate() override;
};
