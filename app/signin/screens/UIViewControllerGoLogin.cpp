/*
 * Wraps a newly created login controller in a navigation controller and presents it modally from
 * the window's root, or from the receiver when no root can be reached.
 */
#include "app/signin/screens/UIViewControllerGoLogin.h"

#include "app/shell/base/AppDelegate.h"
#include "app/shell/base/MainNavigationController.h"
#include "app/signin/screens/QVLoginViewController.h"
#include "platform/ui/views/window.h"

namespace UIViewControllerGoLogin {

void gotoLogin(ui::ViewController& receiver) {
  const auto app = AppDelegate::getInstance();
  const auto window = app ? app->window() : nullptr;
  // Each step tolerates a null from the one before, so a missing application object or window
  // simply leaves root null.
  const auto root = window ? window->rootViewController() : nullptr;
  ui::ViewController& presenter = root ? *root : receiver;
  presenter.presentViewController(ui::ViewController::create<MainNavigationController>(
                                      ui::ViewController::create<QVLoginViewController>()),
                                  true);
}

}  // namespace UIViewControllerGoLogin
