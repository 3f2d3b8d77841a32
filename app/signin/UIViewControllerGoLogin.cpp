/*
 * Opens a modal login on top of the interface from whatever controller asks for it. The login
 * comes from the QVScreens table if its name is registered there, otherwise it is created
 * directly, so this also works before registerAll has run.
 */
#include "app/signin/UIViewControllerGoLogin.h"

#include "app/base/AppDelegate.h"
#include "app/base/MainNavigationController.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/signin/QVLoginViewController.h"
#include "platform/ui/views/window.h"

namespace UIViewControllerGoLogin {

void gotoLogin(ui::ViewController& receiver) {
  const QString loginName = QVScreenNames::kLoginViewController;
  auto& screens = QVScreens::shared();
  std::shared_ptr<ui::ViewController> login =
      screens.hasScreen(loginName) ? screens.make(loginName)
                                   : ui::ViewController::create<QVLoginViewController>();
  // A registered factory may yield no controller; nothing is presented then.
  if (!login) return;
  const auto app = AppDelegate::getInstance();
  const auto window = app ? app->window() : nullptr;
  const auto root = window ? window->rootViewController() : nullptr;
  // A missing application object, window or root each ends up here as a null root, and the
  // receiver takes over.
  ui::ViewController* presenter = root ? root.get() : &receiver;
  // Walks to the end of the chain: if the root presents A and A presents B, the presenter becomes
  // B.
  while (const auto presented = presenter->presentedViewController())
    presenter = presented.get();
  presenter->presentViewController(
      ui::ViewController::create<MainNavigationController>(std::move(login)), true);
}

}  // namespace UIViewControllerGoLogin
