#include "platform/services/screens/chat_view_manager.h"

#include "platform/runtime/log.h"
#include "platform/services/screens/chat_view_controller.h"
#include "platform/ui/controllers/navigation_controller.h"

namespace svc {

std::shared_ptr<ui::ViewController> ChatViewManager::pushChatViewController(
    ui::ViewController& controller) const {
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

}  // namespace svc
