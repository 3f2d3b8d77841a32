#pragma once

#include <QRectF>
#include <QSizeF>
#include <memory>

#include "app/guide/GuideView.h"

class QVStepView;
namespace ui {
class ImageView;
}

// Where step 3's holes, highlights, pictures and pop-ups lie on a screen of `size`: the product
// screen's price row, quantity and cost fields and sell and buy buttons at fixed window
// coordinates. f is scaleByScreenWidth, s the overlay scale, N a screen narrower than 375
// points, P one 736 points high. Holes and highlights coincide but for a point or two on
// narrow and tall screens (the quantity, cost and sell pairs).
struct MarketDetailGuideGeometry {
  QRectF quantityHole;       // (f(15), f((N ? 244 : 233) − (P ? 6 : 0)), f(165), f(39))
  QRectF quantityHighlight;  // (f(15), f((P ? 227 : 233) + (N ? 11 : 0)), f(165), f(39))
  QRectF priceRow;           // (0, 64, W, f(39)), hole and highlight
  QRectF costHole;           // (f(15), f((P ? 276 : 282) + (N ? 11 : 0)), f(165), f(39))
  QRectF costHighlight;      // (f(15), f((N ? 293 : 282) − (P ? 6 : 0)), f(165), f(39))
  QRectF sellHole;           // (f(12.5), f((N ? 345 : 334) − (P ? 6 : 0)), f(160.5), f(45.5))
  QRectF sellHighlight;      // (f(12.5), f(334) + (N ? 11 : 0) − (P ? 6 : 0), f(160.5), f(45.5))
  QRectF buyHole;            // (f(202), as the sell hole), hole and highlight
  QRectF pointerA;           // phase a's picture
  QRectF pointerB;           // phase b's
  QRectF pointerCollapsed;   // phase c's picture before it grows
  QRectF pointerC;           // phase c's
  QRectF popupA;             // phase a's pop-up where it comes to rest (it starts at x −600)
  QRectF popupB;
  QRectF popupC;      // where phase b's pop-up moves before phase c's replaces it
  QRectF popupCText;  // phase c's pop-up
  QRectF leaveB;      // the leave control in phase b
  QRectF leaveC;      // back where it started
  QRectF prompt;      // phase d
  QRectF arrow;       // phase d, before it is centred under the prompt
  // Phase d's touchable region: x from 200 to W, y from f(336), 41 high.
  QRectF touchable;

  static MarketDetailGuideGeometry forScreen(QSizeF screen);
};

// Step 3 of the tour, over the product detail screen, in four phases; each pop-up's "下一步"
// schedules the next phase on the main loop (after the tap has been handled). A phase runs
// once: further taps, also during a transition, do nothing.
//
// a. The quantity field's hole and highlight, the picture "guide_ico_point" and the pop-up
//    "输入交易数量(>=1);点击下一步,设置数量为10!" sliding in from the left (1 s).
// b. The hand-over block runs (the screen puts "10" into the quantity and recounts the cost);
//    the price row and cost field open beside the quantity; the picture, the pop-up and the
//    leave control move down (1 s), then "现价 ÷ 杠杆(200倍) × 数量(10) = 您的交易成本!" replaces
//    the pop-up.
// c. A fresh mask with the sell and buy buttons only; the picture becomes "guide_ico_point1";
//    the leave control returns; then " “卖出” 代表做空, “买入” 代表做多  ".
// d. The leave control hides; only the buy hole stays; pop-up and picture slide out (0.8 s)
//    and, when that ends finished or not, the prompt "guide_text_prompt" and the arrow
//    "guide_ico_down_click" (bobbing 12 points down) show. The tour controller stops taking
//    touches and three window masks, laid out by constraints, leave only the buy button
//    touchable. teardown() takes them off the window.
// While the leave panel is open in phases a to c, the pop-up takes no taps.
class MarketDetailGuideView : public GuideView {
 public:
  enum class Phase { A, B, C, D };

  explicit MarketDetailGuideView(const QRectF& frame = {});
  ~MarketDetailGuideView() override;

  Phase phase() const { return phase_; }
  const MarketDetailGuideGeometry& geometry() const { return geometry_; }
  const std::shared_ptr<QVStepView>& nextStepView() const { return nextStepView_; }
  const std::shared_ptr<ui::ImageView>& roundImageView() const { return roundImageView_; }
  const std::shared_ptr<ui::View>& blinkBackgroundView() const { return blink_; }
  const std::shared_ptr<ui::View>& blinkBackgroundView1() const { return blink1_; }
  const std::shared_ptr<ui::View>& blinkBackgroundView2() const { return blink2_; }
  const std::shared_ptr<ui::View>& blinkBackgroundView3() const { return blink3_; }
  const std::shared_ptr<ui::View>& blinkBackgroundView4() const { return blink4_; }
  const std::shared_ptr<ui::View>& maskView1() const { return maskView1_; }
  const std::shared_ptr<ui::View>& maskView2() const { return maskView2_; }
  const std::shared_ptr<ui::View>& maskView3() const { return maskView3_; }
  const std::shared_ptr<ui::ImageView>& promptView() const { return promptView_; }
  const std::shared_ptr<ui::ImageView>& arrowView() const { return arrowView_; }

  // Phases b, c and d.
  void gotoNext1();
  void gotoNext2();
  void gotoNext3();

 protected:
  void initialize() override;

 private:
  void showView();
  // Replaces the pop-up by one with `text` at `frame` whose "下一步" schedules `next`.
  void showPopup(const QString& text, const QRectF& frame, void (MarketDetailGuideView::*next)());
  // The step into `phase` from the one before it; false (nothing happens) otherwise.
  bool advanceTo(Phase phase);
  void showBuyPrompt();
  void placeWindowMasks();

  MarketDetailGuideGeometry geometry_;
  Phase phase_ = Phase::A;
  std::shared_ptr<QVStepView> nextStepView_;
  std::shared_ptr<ui::ImageView> roundImageView_;
  std::shared_ptr<ui::View> blink_;
  std::shared_ptr<ui::View> blink1_;
  std::shared_ptr<ui::View> blink2_;
  std::shared_ptr<ui::View> blink3_;
  std::shared_ptr<ui::View> blink4_;
  std::shared_ptr<ui::View> maskView1_;
  std::shared_ptr<ui::View> maskView2_;
  std::shared_ptr<ui::View> maskView3_;
  std::shared_ptr<ui::ImageView> promptView_;
  std::shared_ptr<ui::ImageView> arrowView_;
};
