/*
 * Puts a screen on the stack its receiver stands on, moving the caller's reference into that stack
 * instead of copying it.
 */
#include "app/base/UIViewControllerPush.h"

#include "platform/ui/controllers/navigation_controller.h"

void UIViewControllerPush::push(ui::ViewController& receiver,
                                std::shared_ptr<ui::ViewController> controller, bool animation) {
  if (!controller) return;
  if (ui::NavigationController* navigation = receiver.navigationController())
    navigation->pushViewController(std::move(controller), animation);
}
