#pragma once

#include <QColor>
#include <memory>

namespace ui {
class ViewController;
}

namespace svc {

// The look the app asks of the chat screen.
struct ChatViewStyle {
  QColor buttonTextColor;      // text of the chat's own buttons
  QColor navBarTintColor;      // the bar's buttons and back arrow
  QColor navBarColor;          // the bar's background
  QColor outgoingBubbleColor;  // the client's own messages
};

// Shows the customer-service chat's screen. No chat service is connected on this machine, so
// the screen (ChatViewController) says so instead of showing a conversation.
class ChatViewManager {
 public:
  explicit ChatViewManager(const ChatViewStyle& style) : style_(style) {}

  // Pushes a new chat screen, animated, onto the navigation stack of `controller` (the
  // controller itself when it is a navigation controller) and answers it; answers null, showing
  // nothing, when the controller is in no stack (logged).
  std::shared_ptr<ui::ViewController> pushChatViewController(ui::ViewController& controller) const;
  // Presents, animated from `controller`, a navigation stack of its own holding a new chat
  // screen, whose left bar item (ChatViewController::kCloseTitle) dismisses the stack, and
  // answers the chat screen. Whether `controller` lies in a stack does not matter; it presents
  // as any controller does (ui::ViewController::presentViewController).
  std::shared_ptr<ui::ViewController> presentChatViewController(
      ui::ViewController& controller) const;

 private:
  ChatViewStyle style_;
};

}  // namespace svc
