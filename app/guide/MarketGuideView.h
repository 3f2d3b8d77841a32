#pragma once

#include <memory>

#include "app/guide/GuideView.h"

class QVStepView;
namespace ui {
class ImageView;
}

// Step 2 of the tour, over the market tab (W × H the screen, s the overlay's scale; the fixed
// lengths stand for the market tab's 64-point navigation bar, its category bar at 64 to 112
// and the forex list's first row at 154 to 206).
//
// Phase 1: the category bar's hole (0, 64, W, 48) pulsing, the picture "guide_ico_round"
// (235s × 176s, centred, top 112 + 15s) fading in and the pop-up "这里可以交易全球最热门的金融
// 商品!" sliding in from the left to (20s, 112 + 201s, W − 40s, 79s) over 1 s. While the leave
// panel is open the pop-up takes no taps. The tour controller takes every other touch.
//
// "下一步" (gotoNext1) starts phase 2 once; further taps do nothing. The leave control hides and
// the pop-up slides out to the right while picture and dim layer fade (1 s); when that ends,
// finished or cut short:
// Phase 2: one hole over the first row (0, 154, W, 52), pulsing; the hand-over block runs (the
// market tab selects its forex page and stops paging); the overlay, its dim layer and the tour
// controller stop taking touches and two window masks, (0, 0, W, 100) and (0, 206, W, H − 206),
// leave only the band y 100 to 206 touchable. On the lower mask the arrow "guide_ico_click"
// (19s × 20s, centred, 20s from its top) bobs 12 points up every 0.95 s, and the prompt
// "guide_text_prompt" (93s × 20s, 40s under the arrow's top) fades in with the dim layer
// (0.8 s). teardown() takes the masks off the window.
class MarketGuideView : public GuideView {
 public:
  enum class Phase { Pointing, Leaving, RowOpen };

  explicit MarketGuideView(const QRectF& frame = {});
  ~MarketGuideView() override;

  Phase phase() const { return phase_; }
  const std::shared_ptr<ui::View>& blinkBackgroundView() const { return blinkBackgroundView_; }
  const std::shared_ptr<ui::ImageView>& roundImageView() const { return roundImageView_; }
  const std::shared_ptr<QVStepView>& nextStepView() const { return nextStepView_; }
  const std::shared_ptr<ui::View>& maskView1() const { return maskView1_; }
  const std::shared_ptr<ui::View>& maskView2() const { return maskView2_; }
  const std::shared_ptr<ui::ImageView>& arrowView() const { return arrowView_; }
  const std::shared_ptr<ui::ImageView>& promptView() const { return promptView_; }

  // Phase 2, from the pop-up's "下一步".
  void gotoNext1();

 protected:
  void initialize() override;

 private:
  void showView();
  void openRow();

  Phase phase_ = Phase::Pointing;
  std::shared_ptr<ui::View> blinkBackgroundView_;
  std::shared_ptr<ui::ImageView> roundImageView_;
  std::shared_ptr<QVStepView> nextStepView_;
  std::shared_ptr<ui::View> maskView1_;
  std::shared_ptr<ui::View> maskView2_;
  std::shared_ptr<ui::ImageView> arrowView_;
  std::shared_ptr<ui::ImageView> promptView_;
};
