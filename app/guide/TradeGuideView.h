#pragma once

#include <memory>

#include "app/guide/GuideView.h"

class QVGuideAlertView;
class QVStepView;
namespace ui {
class ImageView;
}

// The tour's overlay over the trading tab, in one of three kinds (W × H the screen, s the
// overlay's scale; holes and highlights have square corners):
//
// 1. Step 1, the welcome: the strip (0, 64, W, 92.5) under the navigation bar open and
//    pulsing, the dim layer at 0.66 from the start, the welcome card (QVGuideAlertView, white,
//    W − 40s × W/320 × 232) centred at (W/2, H/2 + 20s); its button tag goes on to
//    `clickBlock`. The leave control stays hidden.
// 2. Step 4, the new position: only the band y 301 to 360 of the screen below takes touches
//    (window masks (0, 0, W, 301) and (0, 360, W, H − 360)); the hole (0, 301, W, 59); the
//    prompt "guide_text_prompt2" (265s × 21s, centred, top 200) and under it, 20 points down,
//    the arrow "guide_ico_down_click" (19s × 20s) bobbing 12 points down every 0.95 s; all fade
//    in over 1 s.
// 3. Step 6, closed and the trades page: the leave control shown, the hole (0, 218, W, 44), the
//    pointer "guide_ico_point5" (20s × 97s, centred, top 277) and the pop-up "平仓成功;在“交易”
//    里您可以查看您的交易记录!" sliding in from the left to (20s, 287 + 97s, W − 40s, 79s) over
//    1 s; "下一步" runs the hand-over block, and does nothing while the leave panel is open.
// Any other kind is the bare dark overlay. teardown() takes kind 2's masks off the window.
class TradeGuideView : public GuideView {
 public:
  TradeGuideView(const QRectF& frame, int kind);
  ~TradeGuideView() override;

  int kind() const { return kind_; }
  const std::shared_ptr<ui::View>& maskView1() const { return maskView1_; }
  const std::shared_ptr<ui::View>& maskView2() const { return maskView2_; }
  const std::shared_ptr<ui::ImageView>& roundImageView() const { return roundImageView_; }
  const std::shared_ptr<QVStepView>& nextStepView() const { return nextStepView_; }
  const std::shared_ptr<QVGuideAlertView>& alertView() const { return alertView_; }
  const std::shared_ptr<ui::ImageView>& promptView() const { return promptView_; }
  const std::shared_ptr<ui::ImageView>& arrowView() const { return arrowView_; }

  // Kind 3's "下一步".
  void gotoNext1();

 protected:
  void initialize() override;

 private:
  void showGuideView1();
  void showGuideView2();
  void showGuideView3();

  int kind_ = 0;
  std::shared_ptr<ui::View> maskView1_;
  std::shared_ptr<ui::View> maskView2_;
  std::shared_ptr<ui::ImageView> roundImageView_;
  std::shared_ptr<QVStepView> nextStepView_;
  std::shared_ptr<QVGuideAlertView> alertView_;
  std::shared_ptr<ui::ImageView> promptView_;
  std::shared_ptr<ui::ImageView> arrowView_;
};
