#pragma once

#include <memory>

#include "app/guide/GuideView.h"

class QVStepView;
namespace ui {
class ImageView;
}

// Step 7, the last of the tour, over the mine page in the open side menu (W × H the screen,
// s the overlay scale; lengths without s are fixed points):
//
// - Two holes with corners of 5 and their highlights: A (0, 236, 141, 49), the bonus-task row,
//   and B (0, H − 52, 115, 49), the footer's deposit button.
// - The finishing pop-up "完成更多赠金任务会有更多奖励;新注册用户当天充值,最高可获得100%赠金!" /
//   "完成教程", W − 40s × 100s at y Y = (236 + H − 52) ÷ 2 − 50s + 24, sliding in from the left to
//   x 0 over 0.8 s.
// - With G = (H − 52) − (Y + 100s) + 12, the pointers "guide_ico_point8" at (161, 260) and
//   "guide_ico_point7" at (135, Y + 100s + 12), each G × 37/119 wide and G high, fading in with
//   the dim layer over 0.5 s.
// "完成教程" runs the hand-over block (the mine page's end of the tour); without one it does
// nothing. The overlay puts nothing on the window; the tour controller takes every touch.
class MineGuideView : public GuideView {
 public:
  explicit MineGuideView(const QRectF& frame = {});
  ~MineGuideView() override;

  static QRectF holeA();
  static QRectF holeB(QSizeF screen);
  // Y and G above, for a screen of `screen`.
  static double popupY(QSizeF screen);
  static double pointerHeight(QSizeF screen);

  const std::shared_ptr<ui::View>& blinkBackgroundView() const { return blink_; }
  const std::shared_ptr<ui::View>& blinkBackgroundView1() const { return blink1_; }
  const std::shared_ptr<ui::ImageView>& roundImageView() const { return roundImageView_; }
  const std::shared_ptr<ui::ImageView>& roundImageView1() const { return roundImageView1_; }
  const std::shared_ptr<QVStepView>& nextStepView() const { return nextStepView_; }

  // "完成教程".
  void gotoNext1();

 protected:
  void initialize() override;

 private:
  void showView();

  std::shared_ptr<ui::View> blink_;
  std::shared_ptr<ui::View> blink1_;
  std::shared_ptr<ui::ImageView> roundImageView_;
  std::shared_ptr<ui::ImageView> roundImageView1_;
  std::shared_ptr<QVStepView> nextStepView_;
};
