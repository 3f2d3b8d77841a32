#include "app/base/QVModalStacks.h"

#include "app/base/AppDelegate.h"
#include "app/base/MainNavigationController.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "platform/ui/views/window.h"

namespace QVModalStacks {

void presentStack(std::shared_ptr<ui::ViewController> stack, ui::ViewController* fallback) {
  if (!stack) return;
  const auto app = AppDelegate::getInstance();
  const auto window = app ? app->window() : nullptr;
  const auto root = window ? window->rootViewController() : nullptr;
  ui::ViewController* presenter = root ? root.get() : fallback;
  if (!presenter) return;
  presenter->presentViewController(std::move(stack), true);
}

void presentFromRoot(std::shared_ptr<ui::ViewController> screen, ui::ViewController* fallback) {
  if (!screen) return;
  presentStack(ui::ViewController::create<MainNavigationController>(std::move(screen)), fallback);
}

std::shared_ptr<ui::ViewController> presentLogin(std::function<void()> loginBlock,
                                                 ui::ViewController* fallback) {
  QVScreenValues values;
  values.loginBlock = std::move(loginBlock);
  auto login = QVScreens::shared().make(QVScreenNames::kLoginViewController, values);
  presentFromRoot(login, fallback);
  return login;
}

}  // namespace QVModalStacks
