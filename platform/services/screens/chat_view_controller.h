#pragma once

#include <QColor>
#include <QString>
#include <memory>
#include <optional>

#include "platform/services/screens/chat_view_manager.h"
#include "platform/ui/views/view_controller.h"

namespace ui {
class Label;
}

namespace svc {

// The chat screen while no chat service is connected: titled "在线客服", it says that the
// service is not connected. While it is on top of its stack the navigation bar takes the
// style's bar colour and tint; they return to what they were when it leaves. The bubble and
// button colours are kept for a conversation, which this screen never shows. When it closes
// (popped off its stack, or the stack it lies in dismissed) the chat service posts
// Chat::kEndOfChatNotification.
class ChatViewController : public ui::ViewController {
 public:
  static inline const QString kTitle = QStringLiteral("在线客服");
  static inline const QString kNotConnectedText = QStringLiteral("暂未连接在线客服服务");
  // The left bar item of a chat shown in a stack of its own.
  static inline const QString kCloseTitle = QStringLiteral("关闭");

  explicit ChatViewController(const ChatViewStyle& style) : style_(style) {}

  const ChatViewStyle& style() const { return style_; }
  std::shared_ptr<ui::Label> noticeLabel() const { return notice_; }

  // Overridden from ui::ViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

 protected:
  void initialize() override;

 private:
  struct BarLook {
    QColor barTintColor;
    QColor tintColor;
  };

  // Whether the screen has just left for good rather than gone under another.
  bool hasClosed() const;

  ChatViewStyle style_;
  std::shared_ptr<ui::Label> notice_;
  std::optional<BarLook> previousBarLook_;
};

}  // namespace svc
