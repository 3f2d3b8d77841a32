#pragma once

#include <memory>

#include "platform/ui/controllers/navigation_controller.h"

// The navigation controller of every stack of the app. The first one made sets the red theme
// for every navigation bar (a red bar image 64 points high and as wide as the screen, white
// title and tint, no hairline). A controller pushed above a stack's root hides the tab bar; the
// root keeps it. Portrait only.
class MainNavigationController : public ui::NavigationController {
 public:
  explicit MainNavigationController(std::shared_ptr<ui::ViewController> root = nullptr);

  // Sets the theme on the bars' appearance; runs once, before the first stack is made.
  static void setupNaviTheme();

  // Overridden from ui::NavigationController:
  void pushViewController(std::shared_ptr<ui::ViewController> controller, bool animated) override;
  ui::InterfaceOrientationMask supportedInterfaceOrientations() const override;
};
