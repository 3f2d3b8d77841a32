#pragma once

#include <functional>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

// The welcome card that opens the guided tour: the picture "guide_pop_pto", "欢迎来到阔维实盘,10
// 美元已到账.您可以开启导航快速上手!" and two buttons side by side, "开启导航" (tag 10001) and
// "略过 导航" (tag 10002). It only reports the tag of the button tapped to `clickBlock`; without a
// block a tap does nothing.
//
// Its host sizes and places it: W − 40s wide and W/320 × 232 high, white (W the screen's width,
// s = W ÷ 375 on screens wider than 375 up to 414, else 1). Inside, by constraints and lengths
// of the screen at creation: corners 11.5s, clipped; the picture W − 40s × W × 222/638 at the
// top; the text (centred, "#333333", system 17s, line spacing 4, measured within W − 80s) as
// wide as it measures and W/320 × 48 high (as high as it measures where that is more),
// W/320 × 10 under the picture; each button
// (W − 40s)/2 − 0.5 wide and W/320 × 53 high along the bottom, system 18.5s, start in the app
// red, skip in "#666666"; grey hairlines along the buttons' top and between them.
class QVGuideAlertView : public ui::View {
 public:
  static constexpr int kStartTag = 10001;
  static constexpr int kSkipTag = 10002;

  QVGuideAlertView();
  ~QVGuideAlertView() override;

  double scale() const { return scale_; }
  const std::function<void(int)>& clickBlock() const { return clickBlock_; }
  void setClickBlock(std::function<void(int)> block) { clickBlock_ = std::move(block); }

  const std::shared_ptr<ui::ImageView>& pictureView() const { return picture_; }
  const std::shared_ptr<ui::Label>& welcomeLabel() const { return welcome_; }
  const std::shared_ptr<ui::Button>& startButton() const { return start_; }
  const std::shared_ptr<ui::Button>& skipButton() const { return skip_; }

  // Both buttons' action.
  void gotoGuide(ui::Button& sender);

 protected:
  void initialize() override;

 private:
  std::shared_ptr<ui::Button> makeButton(const QString& title, const QColor& color, int tag);

  double scale_ = 1;
  std::function<void(int)> clickBlock_;
  std::shared_ptr<ui::ImageView> picture_;
  std::shared_ptr<ui::Label> welcome_;
  std::shared_ptr<ui::Button> start_;
  std::shared_ptr<ui::Button> skip_;
};
