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
// button colours are kept for a conversation, which this screen never shows.
class ChatViewController : public ui::ViewController {
 public:
  static inline const QString kTitle = QStringLiteral("在线客服");
  static inline const QString kNotConnectedText = QStringLiteral("暂未连接在线客服服务");

  explicit ChatViewController(const ChatViewStyle& style) : style_(style) {}

  const ChatViewStyle& style() const { return style_; }
  std::shared_ptr<ui::Label> noticeLabel() const { return notice_; }

  // Overridden from ui::ViewController:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

 protected:
  void initialize() override;

 private:
  struct BarLook {
    QColor barTintColor;
    QColor tintColor;
  };

  ChatViewStyle style_;
  std::shared_ptr<ui::Label> notice_;
  std::optional<BarLook> previousBarLook_;
};

}  // namespace svc
