/*
 * Puts the login on top by walking from the window's root controller along the chain of presented
 * controllers and presenting from the last one.
 */
#include "app/market/UIViewControllerGoLogin.h"

#include "app/shell/base/AppDelegate.h"
#include "app/shell/base/MainNavigationController.h"
#include "app/shell/base/QVScreens.h"
#include "platform/ui/views/window.h"

namespace UIViewControllerGoLogin {

void gotoLogin(ui::ViewController& receiver) {
  auto login = QVScreens::shared().make(QStringLiteral("QVLoginViewController"));
  if (!login) return;
  const auto app = AppDelegate::getInstance();
  const auto window = app ? app->window() : nullptr;
  // Without an app, a window or a root controller the walk starts at the receiver's outermost
  // ancestor.
  ui::ViewController* presenter = window && window->rootViewController()
                                      ? window->rootViewController().get()
                                      : receiver.rootAncestor();
  while (const auto presented = presenter->presentedViewController())
    presenter = presented.get();
  // The qualified name switches off virtual dispatch, so an override of presentViewController in
  // the presenter's class does not run.
  presenter->ui::ViewController::presentViewController(
      ui::ViewController::create<MainNavigationController>(std::move(login)), true);
}

}  // namespace UIViewControllerGoLogin
