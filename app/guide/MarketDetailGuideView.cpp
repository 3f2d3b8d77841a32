/*
 * Leads the user through four phases over the product detail screen, each re-cutting the holes in
 * the dim layer, swapping the pulsing highlights and moving the picture and pop-up. The rectangles
 * come from one geometry object computed at start-up. Control runs from the pop-up's next block,
 * through the main loop, to gotoNext1(), gotoNext2() and gotoNext3(), where advanceTo() lets a
 * phase be entered just from the one before it. Animation completions hold the view weakly and
 * check that it is not torn down before they touch it. The last phase hands touches back to the
 * screen below and blocks the rest with masks on the window.
 */
#include "app/guide/MarketDetailGuideView.h"

#include "app/base/AppDelegate.h"
#include "app/base/QVSizeScale.h"
#include "app/core/ScreenScale.h"
#include "app/core/widgets/UIViewExtension.h"
#include "app/guide/QVRightSelectView.h"
#include "app/guide/QVStepView.h"
#include "platform/graphics/image.h"
#include "platform/runtime/dispatch.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/layers/basic_animation.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/layers/view_animation.h"
#include "platform/ui/views/constraint.h"
#include "platform/ui/views/window.h"

namespace {

const QString kQuantityText = QStringLiteral("输入交易数量(>=1);点击下一步,设置数量为10!");
const QString kCostText = QStringLiteral("现价 ÷ 杠杆(200倍) × 数量(10) = 您的交易成本!");
const QString kSidesText = QStringLiteral(" “卖出” 代表做空, “买入” 代表做多  ");

const double kDimAlpha = static_cast<double>(0.66f);
// Phase d: the buy button's band, from f(336), 41 high, right of x 200.
constexpr double kTouchTop = 336;
// Left edge and height are plain points; forScreen() scales just the top with the screen width.
constexpr double kTouchLeft = 200;
constexpr double kTouchHeight = 41;

}  // namespace

// The narrow case is decided by width and the tall one by a height of exactly 736, so the two
// corrections are independent. On 320 × 568, narrow is 11 and tall 0: the quantity hole lies at
// f(244 − 0) and its highlight at f(233 + 11), the same place.
MarketDetailGuideGeometry MarketDetailGuideGeometry::forScreen(QSizeF screen) {
  const double w = screen.width();
  const double h = screen.height();
  const double s = QVSizeScaleForWidth(w);
  const bool n = w < 375;
  const bool p = h == 736;
  const auto f = [](double length) { return scaleByScreenWidth(length); };
  const double narrow = n ? 11 : 0;
  const double tall = p ? 6 : 0;

  MarketDetailGuideGeometry g;
  g.quantityHole = QRectF(f(15), f((n ? 244 : 233) - tall), f(165), f(39));
  g.quantityHighlight = QRectF(f(15), f((p ? 227 : 233) + narrow), f(165), f(39));
  g.priceRow = QRectF(0, 64, w, f(39));
  g.costHole = QRectF(f(15), f((p ? 276 : 282) + narrow), f(165), f(39));
  g.costHighlight = QRectF(f(15), f((n ? 293 : 282) - tall), f(165), f(39));
  const double buttonsY = f((n ? 345 : 334) - tall);
  g.sellHole = QRectF(f(12.5), buttonsY, f(160.5), f(45.5));
  g.sellHighlight = QRectF(f(12.5), f(334) + narrow - tall, f(160.5), f(45.5));
  g.buyHole = QRectF(f(202), buttonsY, f(160.5), f(45.5));

  g.pointerA = QRectF(f(196.5), f(n ? 266 : 255), 29 * s, 67 * s);
  g.pointerB = QRectF(f(196.5), f((n ? 315 : 304) - tall), 29 * s, 67 * s);
  // Zero size, so that in phase c the new picture grows out of a point.
  g.pointerCollapsed = QRectF(f(196.5), f(n ? 315 : 304), 0, 0);
  g.pointerC = QRectF((w - 234 * s) / 2, f(264), 234 * s, 61 * s);

  // One size for all four pop-up frames; with x at 20s it leaves equal margins of 20s left and
  // right.
  const QSizeF popup(w - 40 * s, 79 * s);
  // This y follows the width alone, on a base of 320: 302 on a 320-point screen, about 353.9 on a
  // 375-point one.
  g.popupA = QRectF(QPointF(20 * s, w / 320 * 302), popup);
  g.popupB = QRectF(QPointF(20 * s, (n ? 352 : 341) * w / 320), popup);
  g.popupC = QRectF(QPointF(20 * s, f(175 * s)), popup);
  g.popupCText = QRectF(QPointF(20 * s, f(175 * s - narrow - (p ? 10 : 0))), popup);
  g.leaveB = QRectF(w - 100, g.pointerB.y(), 100, 78);
  // Measured up from the bottom by a quarter of the width: on 375 × 667 the top is 667 − 93.75 =
  // 573.25.
  g.leaveC = QRectF(w - 100, h - w * 80 / 320, 100, 78);

  g.prompt = QRectF(w - 47 - f(93 * s), f(249), 93 * s, 20 * s);
  g.arrow = QRectF(w - 47 - f(93 * s), f(289), 19 * s, 20 * s);
  g.touchable = QRectF(kTouchLeft, f(kTouchTop), w - kTouchLeft, kTouchHeight);
  return g;
}

MarketDetailGuideView::MarketDetailGuideView(const QRectF& frame) : GuideView(frame) {}

MarketDetailGuideView::~MarketDetailGuideView() = default;

void MarketDetailGuideView::initialize() {
  GuideView::initialize();
  // Must precede showView(), which reads the rectangles. They are computed just here, so they do
  // not follow a later change of screen size.
  geometry_ = MarketDetailGuideGeometry::forScreen(screenSize());
  showView();
}

bool MarketDetailGuideView::advanceTo(Phase phase) {
  // Relies on the enumerators staying in running order. In phase A a step to B passes (1 = 0 + 1);
  // a second tap asks for B again while in B (1 against 2) and is refused.
  if (isTornDown() || static_cast<int>(phase) != static_cast<int>(phase_) + 1) return false;
  phase_ = phase;
  return true;
}

void MarketDetailGuideView::showPopup(const QString& text, const QRectF& frame,
                                      void (MarketDetailGuideView::*next)()) {
  if (nextStepView_) nextStepView_->removeFromSuperview();
  nextStepView_ = ui::View::create<QVStepView>(text, false);
  nextStepView_->setBackgroundColor(Qt::transparent);
  nextStepView_->setFrame(frame);
  // The show block set in showView() acts on the pop-up that exists when it runs, so one created
  // while the leave panel is open has to start disabled.
  nextStepView_->setUserInteractionEnabled(!rightView()->isShow());
  addSubview(nextStepView_);
  // The view owns the pop-up and the pop-up owns this block; a strong capture would keep both
  // alive in a cycle.
  nextStepView_->setNextBlock([weak = weak_from_this(), next] {
    // Running the phase later on the main loop keeps the pop-up from being replaced while its own
    // tap handler is still executing.
    rt::dispatch::main([weak, next] {
      if (const auto self = std::static_pointer_cast<MarketDetailGuideView>(weak.lock()))
        ((*self).*next)();
    });
  });
}

// --- Phase a

void MarketDetailGuideView::showView() {
  const auto& g = geometry_;
  backgroundImageView()->setAlpha(0);
  appendHole(g.quantityHole, 5);
  applyMask();
  blink_ = addBlink(g.quantityHighlight, 5);

  roundImageView_ =
      ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("guide_ico_point")));
  roundImageView_->setFrame(g.pointerA);
  roundImageView_->setAlpha(0);
  roundImageView_->setBackgroundColor(Qt::transparent);
  addSubview(roundImageView_);

  // The shift cancels the frame's own x, so the pop-up starts at −600 at any scale: with x 20 the
  // shift is −620.
  showPopup(kQuantityText, g.popupA.translated(-600 - g.popupA.x(), 0),
            &MarketDetailGuideView::gotoNext1);

  ui::animate(1, [this] {
    roundImageView_->setAlpha(1);
    backgroundImageView()->setAlpha(kDimAlpha);
  });
  ui::animate(1, [this] { nextStepView_->setFrame(geometry_.popupA); });

  // Looks up nextStepView_ at each call instead of capturing it, because later phases replace the
  // pop-up.
  rightView()->setShowBlock([weak = weak_from_this()](bool open) {
    const auto self = std::static_pointer_cast<MarketDetailGuideView>(weak.lock());
    if (self && self->nextStepView_) self->nextStepView_->setUserInteractionEnabled(!open);
  });
}

// --- Phase b

void MarketDetailGuideView::gotoNext1() {
  if (!advanceTo(Phase::B)) return;
  const auto& g = geometry_;
  // Dropped to zero at once, so the animation below can fade the dim layer in again around the new
  // holes.
  backgroundImageView()->setAlpha(0);
  runHandleBlock();

  if (nextStepView_) {
    // The old pop-up travels with its old text. A tap on it meanwhile calls gotoNext1() again,
    // which advanceTo() refuses.
    ui::animate(
        1,
        [this] {
          roundImageView_->setFrame(geometry_.pointerB);
          nextStepView_->setFrame(geometry_.popupB);
          backgroundImageView()->setAlpha(kDimAlpha);
          rightView()->setFrame(geometry_.leaveB);
        },
        [weak = weak_from_this()](bool) {
          const auto self = std::static_pointer_cast<MarketDetailGuideView>(weak.lock());
          // Without the phase check, a late completion could put the cost text over a phase that
          // has already moved on.
          if (!self || self->isTornDown() || self->phase_ != Phase::B) return;
          self->showPopup(kCostText, self->geometry_.popupB, &MarketDetailGuideView::gotoNext2);
        });
  }

  if (blink_) blink_->removeFromSuperview();
  // No resetPath() here: the quantity hole from phase a stays open beside the two new ones.
  appendHole(g.priceRow, 0);
  appendHole(g.costHole, 5);
  applyMask();
  if (!blink1_) blink1_ = addBlink(g.priceRow, 0);
  if (!blink2_) blink2_ = addBlink(g.costHighlight, 5);
}

// --- Phase c

void MarketDetailGuideView::gotoNext2() {
  if (!advanceTo(Phase::C)) return;
  const auto& g = geometry_;
  backgroundImageView()->setAlpha(0);
  if (blink1_) blink1_->removeFromSuperview();
  if (blink2_) blink2_->removeFromSuperview();

  // Drops the quantity, price and cost holes, which would otherwise stay open next to the buttons.
  resetPath();
  appendHole(g.sellHole, 5);
  appendHole(g.buyHole, 5);
  applyMask();
  if (!blink3_) blink3_ = addBlink(g.sellHighlight, 0);
  if (!blink4_) blink4_ = addBlink(g.buyHole, 5);

  if (!nextStepView_) return;
  // Emptied and collapsed before the animation, so the old picture is not seen stretching into the
  // new one's frame.
  roundImageView_->setImage(gfx::Image());
  roundImageView_->setFrame(g.pointerCollapsed);
  ui::animate(
      1,
      [this] {
        roundImageView_->setImage(gfx::Image::named(QStringLiteral("guide_ico_point1")));
        roundImageView_->setFrame(geometry_.pointerC);
        nextStepView_->setFrame(geometry_.popupC);
        backgroundImageView()->setAlpha(kDimAlpha);
        rightView()->setFrame(geometry_.leaveC);
      },
      [weak = weak_from_this()](bool) {
        const auto self = std::static_pointer_cast<MarketDetailGuideView>(weak.lock());
        if (!self || self->isTornDown() || self->phase_ != Phase::C) return;
        // On narrow and tall screens this frame sits higher than popupC, where the animation
        // ended, by 11 or 10 before scaling.
        self->showPopup(kSidesText, self->geometry_.popupCText, &MarketDetailGuideView::gotoNext3);
      });
}

// --- Phase d

void MarketDetailGuideView::gotoNext3() {
  if (!advanceTo(Phase::D)) return;
  const auto& g = geometry_;
  rightView()->setHidden(true);

  resetPath();
  // The buy button's highlight from phase c is kept, so just the sell highlight has to go.
  appendHole(g.buyHole, 5);
  applyMask();
  if (blink3_) blink3_->removeFromSuperview();

  if (nextStepView_ && roundImageView_) {
    // The pop-up is still on screen while it slides, so taps are cut off first.
    nextStepView_->setUserInteractionEnabled(false);
    ui::animate(
        0.8,
        [this] {
          roundImageView_->setAlpha(0);
          backgroundImageView()->setAlpha(0);
          nextStepView_->setFrame(
              QRectF(QPointF(1000, geometry_.popupCText.y()), nextStepView_->frame().size()));
        },
        // Finished or cut short: the prompt must come, or the step shows nothing to tap.
        [weak = weak_from_this()](bool) {
          const auto self = std::static_pointer_cast<MarketDetailGuideView>(weak.lock());
          // No phase check is needed, since no phase follows D.
          if (self && !self->isTornDown()) self->showBuyPrompt();
        });
  }

  // With the tour controller out of the way, touches can reach the screen below; from here the
  // window masks do the blocking.
  if (ui::View* tour = superview()) tour->setUserInteractionEnabled(false);
  placeWindowMasks();
}

// Called from gotoNext3()'s completion, which is set up just when both the pop-up and the picture
// exist; hence no null checks on them.
void MarketDetailGuideView::showBuyPrompt() {
  const auto& g = geometry_;
  nextStepView_->removeFromSuperview();
  roundImageView_->removeFromSuperview();

  promptView_ =
      ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("guide_text_prompt")));
  promptView_->setHidden(true);
  promptView_->setFrame(g.prompt);
  addSubview(promptView_);

  arrowView_ =
      ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("guide_ico_down_click")));
  arrowView_->setBackgroundColor(Qt::transparent);
  arrowView_->setHidden(true);
  arrowView_->setFrame(g.arrow);
  // Replaces the x from the geometry, and needs the prompt's frame to be set already.
  UIViewExtension::setCenterX(*arrowView_, UIViewExtension::centerX(*promptView_));
  addSubview(arrowView_);
  arrowView_->layer().addAnimation(QString(), moveY(0.95f, 12));

  ui::animate(0.5, [this] {
    promptView_->setHidden(false);
    arrowView_->setHidden(false);
    backgroundImageView()->setAlpha(kDimAlpha);
  });
}

// Three masks surround the touchable rectangle: a full-width one above, one to its left, and a
// full-width one below. It reaches the right edge, so no fourth is needed. If f leaves 336
// unchanged, they cover y 0 to 336, x 0 to 200 for y 336 to 377, and y 377 to the bottom.
void MarketDetailGuideView::placeWindowMasks() {
  const QRectF& touchable = geometry_.touchable;
  // Created with empty frames; the constraints below give them their places.
  maskView1_ = addWindowMask(QRectF());
  maskView2_ = addWindowMask(QRectF());
  maskView3_ = addWindowMask(QRectF());
  ui::View* window = maskView1_->superview();
  if (!window) return;
  maskView1_->makeConstraints([window, &touchable](ui::ConstraintMaker& make) {
    make.top().left().right().equalTo(*window);
    make.height().equalTo(touchable.top());
  });
  maskView2_->makeConstraints([window, &touchable](ui::ConstraintMaker& make) {
    make.top().equalTo(*window).offset(touchable.top());
    make.left().equalTo(*window);
    make.width().equalTo(touchable.left());
    make.height().equalTo(touchable.height());
  });
  const auto& above = *maskView2_;
  maskView3_->makeConstraints([window, &above, &touchable](ui::ConstraintMaker& make) {
    // Hung from the left mask's top plus the band's height, so the lower mask starts where the
    // band ends.
    make.top().equalTo(above, ui::LayoutAttribute::Top).offset(touchable.height());
    make.left().right().bottom().equalTo(*window);
  });
  // Resolves the constraints now; until then the masks still have their empty frames.
  window->layoutIfNeeded();
}
