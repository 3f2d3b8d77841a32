#pragma once

#include <memory>

#include "app/guide/GuideView.h"

namespace ui {
class ImageView;
}

// Step 5 of the tour, over the position detail screen: only the middle third of the bottom
// strip, the footer's "平仓", takes touches (W × H the screen, s the overlay scale).
//
// - Window masks (0, 0, W, H − 54s), (0, H − 54s, W/3, 54s) and (2W/3, H − 54s, W/3, 54s).
// - The hole and its highlight (W/3 + 1, H − 54s, W/3 − 1, 54s), square corners.
// - The arrow "guide_ico_down_click" (19s × 20s, centred, its bottom 79s above the screen's
//   bottom) bobbing 12 points down every 0.95 s; the prompt "guide_text_prompt4" (299s × 45s,
//   centred, its bottom 40s above the arrow's bottom), both shown at once; the dim layer fades
//   in over 1 s.
// The overlay has no control of its own; teardown() takes the masks off the window.
class TradeDetailGuideView : public GuideView {
 public:
  explicit TradeDetailGuideView(const QRectF& frame = {});
  ~TradeDetailGuideView() override;

  const std::shared_ptr<ui::View>& maskView1() const { return maskView1_; }
  const std::shared_ptr<ui::View>& maskView2() const { return maskView2_; }
  const std::shared_ptr<ui::View>& maskView3() const { return maskView3_; }
  const std::shared_ptr<ui::ImageView>& arrowView() const { return arrowView_; }
  const std::shared_ptr<ui::ImageView>& promptView() const { return promptView_; }

 protected:
  void initialize() override;

 private:
  void showView();

  std::shared_ptr<ui::View> maskView1_;
  std::shared_ptr<ui::View> maskView2_;
  std::shared_ptr<ui::View> maskView3_;
  std::shared_ptr<ui::ImageView> arrowView_;
  std::shared_ptr<ui::ImageView> promptView_;
};
