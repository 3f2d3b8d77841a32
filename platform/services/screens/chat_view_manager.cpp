/*
 * Builds a chat screen in the stored style and shows it in one of two ways: pushed onto an
 * existing navigation stack, or as the root of a new stack that is presented. Each call makes a
 * fresh screen, and the manager keeps no reference to it.
 */
#include "platform/services/screens/chat_view_manager.h"

#include "platform/runtime/log.h"
#include "platform/services/screens/chat_view_controller.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"

namespace svc {

std::shared_ptr<ui::ViewController> ChatViewManager::pushChatViewController(
    ui::ViewController& controller) const {
  // A navigation controller passed in is itself the stack to push on, so the cast goes first;
  // navigationController() would look for a stack around it instead.
  auto* navigation = dynamic_cast<ui::NavigationController*>(&controller);
  if (!navigation) navigation = controller.navigationController();
  if (!navigation) {
    rt::logWarning(
        QStringLiteral("chat: no chat screen shown: the screen is in no navigation "
                       "stack"));
    return nullptr;
  }
  auto chat = ui::ViewController::create<ChatViewController>(style_);
  navigation->pushViewController(chat, true);
  rt::logInfo(QStringLiteral("chat: chat screen shown; no chat service is connected"));
  return chat;
}

std::shared_ptr<ui::ViewController> ChatViewManager::presentChatViewController(
    ui::ViewController& controller) const {
  auto chat = ui::ViewController::create<ChatViewController>(style_);
  // The close handler holds the screen weakly. A strong capture would let the screen keep itself
  // alive through its navigation item and button.
  std::weak_ptr<ChatViewController> weakChat = chat;
  chat->navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::withTitle(
      ChatViewController::kCloseTitle, ui::BarButtonItem::Style::Plain,
      [weakChat](ui::BarButtonItem&) {
        if (const auto shown = weakChat.lock()) shown->dismissViewControllerAnimated(true);
      },
      chat));
  controller.presentViewController(ui::ViewController::create<ui::NavigationController>(chat),
                                   true);
  rt::logInfo(QStringLiteral("chat: chat screen shown; no chat service is connected"));
  return chat;
}

}  // namespace svc
