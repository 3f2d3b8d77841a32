#pragma once

#include <memory>

#include "platform/services/screens/sheet_card.h"
#include "platform/services/share.h"
#include "platform/ui/views/view.h"

namespace ui {
class Button;
class ImageView;
class Label;
class TextView;
}  // namespace ui

namespace svc {

// How the local share service asks the person: a sheet over the key window, dimming what lies
// below, titled "分享到<platform>" with the platforms' names, showing the picture, the text and
// the link (and the title when the platform's settings carry one), and "取消" / "发送". On an
// edit (a platform's own screen) the text can be changed before it is sent; a direct post shows
// it as it is. "发送" answers kSuccess with the text, "取消" kCancelled; the sheet leaves the
// window once it has answered. Nothing is sent anywhere: the answer is what the person chose.
class ShareSheet : public ui::View {
 public:
  // Makes the sheet the shared Share's asker.
  static void install();
  // Puts a sheet for `request` over the key window; without one it answers kUnavailable at once.
  static std::shared_ptr<ShareSheet> show(const ShareRequest& request, Share::Answer answer);

  ShareSheet(ShareRequest request, Share::Answer answer);

  std::shared_ptr<ui::Label> titleLabel() const { return sheet_.title(); }
  std::shared_ptr<ui::TextView> textView() const { return text_; }
  std::shared_ptr<ui::Label> linkLabel() const { return link_; }
  std::shared_ptr<ui::Button> sendButton() const { return sheet_.rightButton(); }
  std::shared_ptr<ui::Button> cancelButton() const { return sheet_.leftButton(); }

  void send();
  void cancel();

  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  void finish(ShareOutcome outcome);

  ShareRequest request_;
  Share::Answer answer_;
  SheetCard sheet_;
  std::shared_ptr<ui::ImageView> picture_;
  std::shared_ptr<ui::TextView> text_;
  std::shared_ptr<ui::Label> link_;
};

}  // namespace svc
