/*
 * Lays out one of three tour overlays, picked once by the kind given at construction. Each variant
 * cuts a hole, applies the mask and starts the blink on the same rectangle, then differs in what
 * surrounds it: a card, a prompt with an arrow, or a pop-up with a pointer. Kind 2 also masks the
 * window around its hole. Taps leave through the block from clickBlock() in kind 1 and through
 * runHandleBlock() in kind 3.
 */
#include "app/guide/TradeGuideView.h"

#include "app/guide/QVGuideAlertView.h"
#include "app/guide/QVRightSelectView.h"
#include "app/guide/QVStepView.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/layers/basic_animation.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/layers/view_animation.h"
#include "platform/ui/views/constraint.h"

namespace {

// Kind 2: the band of the positions page's first row.
constexpr double kBandTop = 301;
// Both edges are plain points, not multiplied by the overlay scale; the masks and the hole share
// them, so they must change together. The band is 360 − 301 = 59 high.
constexpr double kBandBottom = 360;
// Kind 3: the trades page's segment title.
constexpr double kTitleTop = 218;
constexpr double kTitleHeight = 44;

}  // namespace

// Only stores the kind. The views are built in initialize(), since the variants call
// weak_from_this(), which yields nothing during construction.
TradeGuideView::TradeGuideView(const QRectF& frame, int kind) : GuideView(frame), kind_(kind) {}

TradeGuideView::~TradeGuideView() = default;

void TradeGuideView::initialize() {
  GuideView::initialize();
  switch (kind_) {
    case 1:
      showGuideView1();
      break;
    case 2:
      showGuideView2();
      break;
    case 3:
      showGuideView3();
      break;
    // An unknown kind keeps just what the base class has set up.
    default:
      break;
  }
}

void TradeGuideView::showGuideView1() {
  const QSizeF screen = screenSize();
  const double w = screen.width();
  const double s = scale();
  const QRectF strip(0, 64, w, 92.5);
  appendHole(strip, 0);
  applyMask();
  addBlink(strip);

  alertView_ = ui::View::create<QVGuideAlertView>();
  alertView_->setBackgroundColor(Qt::white);
  addSubview(alertView_);
  const auto& dim = *backgroundImageView();
  // The card follows the dim layer's centre, so its place does not depend on this view's frame.
  // For w = 375 and s = 1 it measures 335 × 271.875.
  alertView_->makeConstraints([&dim, w, s](ui::ConstraintMaker& make) {
    make.centerX().equalTo(dim);
    make.centerY().equalTo(dim).offset(20 * s);
    make.size().equalTo(QSizeF(w - 40 * s, w / 320 * 232));
  });
  // Turns the constraints into frames now instead of at the next layout pass.
  layoutIfNeeded();
  // The card belongs to this view and keeps the block, so a strong capture would form a cycle that
  // frees neither. The outer block is looked up at tap time and may therefore be set after the
  // overlay is built; without one the tap does nothing.
  alertView_->setClickBlock([weak = weak_from_this()](int tag) {
    const auto self = std::static_pointer_cast<TradeGuideView>(weak.lock());
    if (!self) return;
    if (const auto block = self->clickBlock()) block(tag);
  });
}

void TradeGuideView::showGuideView2() {
  const QSizeF screen = screenSize();
  const double w = screen.width();
  const double h = screen.height();
  const double s = scale();
  backgroundImageView()->setAlpha(0);

  // The two masks meet the band exactly at its top and bottom edges, which leaves only the band
  // uncovered.
  maskView1_ = addWindowMask(QRectF(0, 0, w, kBandTop));
  maskView2_ = addWindowMask(QRectF(0, kBandBottom, w, h - kBandBottom));

  promptView_ =
      ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("guide_text_prompt2")));
  promptView_->setAlpha(0);
  promptView_->setFrame(QRectF((w - 265 * s) / 2, 200, 265 * s, 21 * s));
  addSubview(promptView_);

  arrowView_ =
      ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("guide_ico_down_click")));
  arrowView_->setBackgroundColor(Qt::transparent);
  arrowView_->setAlpha(0);
  // The x of 0 is provisional: the next line centres the arrow under the prompt and keeps its y.
  // With s = 1 it spans y 241 to 261, so the 12-point bob stays clear of the band at 301.
  arrowView_->setFrame(QRectF(0, 200 + 21 * s + 20, 19 * s, 20 * s));
  arrowView_->setCenter(QPointF(promptView_->center().x(), arrowView_->center().y()));
  addSubview(arrowView_);
  arrowView_->layer().addAnimation(QString(), moveY(0.95f, 12));

  const QRectF band(0, kBandTop, w, kBandBottom - kBandTop);
  appendHole(band, 0);
  applyMask();
  addBlink(band);

  // The prompt and the arrow were given alpha 0 above so that they appear together with the dim
  // layer.
  ui::animate(1, [this] {
    backgroundImageView()->setAlpha(static_cast<double>(0.66f));
    promptView_->setAlpha(1);
    arrowView_->setAlpha(1);
  });
}

void TradeGuideView::showGuideView3() {
  const QSizeF screen = screenSize();
  const double w = screen.width();
  const double s = scale();
  rightView()->setHidden(false);
  backgroundImageView()->setAlpha(0);

  const QRectF title(0, kTitleTop, w, kTitleHeight);
  appendHole(title, 0);
  applyMask();
  addBlink(title);

  roundImageView_ =
      ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("guide_ico_point5")));
  roundImageView_->setBackgroundColor(Qt::transparent);
  roundImageView_->setFrame(QRectF((w - 20 * s) / 2, kTitleTop + 59, 20 * s, 97 * s));
  addSubview(roundImageView_);

  // Title bottom, 15 down to the pointer, the pointer's 97s, then a gap of 10. With s = 1 the
  // pointer ends at 374 and the pop-up starts at 384.
  const double popupY = kTitleTop + kTitleHeight + 15 + 10 + 97 * s;
  nextStepView_ = ui::View::create<QVStepView>(
      QStringLiteral("平仓成功;在“交易”里您可以查看您的交易记录!"), false);
  nextStepView_->setBackgroundColor(Qt::transparent);
  // Parked far off the left edge with its final y and size, so the animation below changes x
  // alone.
  nextStepView_->setFrame(QRectF(-1000, popupY, w - 40 * s, 79 * s));
  addSubview(nextStepView_);
  // Weak for the same reason as the card's block in kind 1: this view owns the pop-up that holds
  // it.
  nextStepView_->setNextBlock([weak = weak_from_this()] {
    if (const auto self = std::static_pointer_cast<TradeGuideView>(weak.lock())) self->gotoNext1();
  });

  ui::animate(1, [this, popupY, w, s] {
    nextStepView_->setFrame(QRectF(20 * s, popupY, w - 40 * s, 79 * s));
    backgroundImageView()->setAlpha(static_cast<double>(0.66f));
  });

  // Switches the pop-up off while the panel is open and on again when it closes. The weak pointer
  // keeps this block from prolonging the pop-up's life.
  rightView()->setShowBlock([weak = std::weak_ptr<ui::View>(nextStepView_)](bool open) {
    if (const auto popup = weak.lock()) popup->setUserInteractionEnabled(!open);
  });
}

void TradeGuideView::gotoNext1() {
  runHandleBlock();
}
