#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/views/view.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

// The white panel of share targets at the bottom of the invite-share screen, in both of its
// modes: the heading "邀请好友方式" over a hairline, then six buttons in two rows of three, tagged
// 1000 to 1005 ("新浪微博", "微信好友", "微信朋友圈", "QQ空间", "QQ好友", "二维码"), each with the
// picture "qv_share_<tag − 1000>" and its caption under it. Lengths are in u = screen height /
// 667; the panel stands 1 point beyond the screen's sides and bottom. Without WeChat the two
// WeChat targets are hidden and the others keep their places.
class QVShareTargetsPanel : public ui::View {
 public:
  static constexpr int kFirstTag = 1000;
  static constexpr int kTargetCount = 6;
  static constexpr double kHeight = 240;  // in u

  // `u` is the screen's height / 667, `screenWidth` the screen's width.
  QVShareTargetsPanel(double u, double screenWidth, bool weChatInstalled);
  ~QVShareTargetsPanel() override;

  // The panel's frame in a view as large as the screen.
  QRectF frameInScreen(const QSizeF& screen) const;

  // The target's button and caption; `tag` from 1000 to 1005.
  std::shared_ptr<ui::Button> button(int tag) const;
  std::shared_ptr<ui::Label> caption(int tag) const;
  static QString captionText(int tag);

  // Runs with the tag of the button touched.
  void setOnShare(std::function<void(int tag)> onShare) { onShare_ = std::move(onShare); }

  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  double u_;
  double screenWidth_;
  bool weChatInstalled_;
  std::function<void(int)> onShare_;
  std::vector<std::shared_ptr<ui::Button>> buttons_;
  std::vector<std::shared_ptr<ui::Label>> captions_;
  std::shared_ptr<ui::View> line_;
  std::shared_ptr<ui::Label> heading_;
  std::shared_ptr<ui::ImageView> message_;
};
