/*
 * Draws a round step marker: a grey dot, a red disc with a white dot and a pulsing picture, or a
 * red disc with a tick. The views are made on first use and then kept. A state change switches
 * visibility, colours and the animation on these same views, then asks for layout, which centres
 * them again.
 */
#include "app/funds/QVPayRoundView.h"

#include <QPainterPath>
#include <limits>

#include "app/core/QVTool.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/layers/basic_animation.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/layers/shape_layer.h"

namespace {

constexpr double kSize = 28;
constexpr double kDotSize = 12;
constexpr double kDoneDotSize = 18;
constexpr double kBlinkSeconds = 0.35;

std::shared_ptr<ui::View> circle(double size, const QColor& color) {
  auto view = ui::View::create<ui::View>(QRectF(0, 0, size, size));
  view->setBackgroundColor(color);
  // Half the side as radius turns the square into a circle.
  view->layer().setCornerRadius(size / 2);
  return view;
}

}  // namespace

void QVPayRoundView::initialize() {
  ui::View::initialize();
  setClipsToBounds(true);
  addSubview(backgroundView());
  // The picture is a child of the disc, so hiding or moving the disc takes it along.
  backgroundView()->addSubview(blinkView());
  addSubview(centerView());
  setRoundViewState(kPending);
}

std::shared_ptr<ui::View> QVPayRoundView::backgroundView() {
  if (!background_) {
    background_ = circle(kSize, QVTool::redColor());
    background_->setHidden(true);
  }
  return background_;
}

std::shared_ptr<ui::ImageView> QVPayRoundView::blinkView() {
  if (!blink_) {
    blink_ =
        ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("qv_pay_ellipse.png")));
    blink_->setFrame(QRectF(0, 0, kSize, kSize));
    blink_->layer().setCornerRadius(kSize / 2);
    // The corner radius alone does not cut the image to a circle; clipping does.
    blink_->setClipsToBounds(true);
    blink_->setHidden(true);
  }
  return blink_;
}

std::shared_ptr<ui::View> QVPayRoundView::centerView() {
  if (!center_) center_ = circle(kDotSize, QVTool::colorWithHexString(QStringLiteral("#d4d4d4")));
  return center_;
}

void QVPayRoundView::setRoundViewState(long long state) {
  state_ = state;
  switch (state) {
    case kCurrent:
      backgroundView()->setHidden(false);
      blinkView()->setHidden(false);
      centerView()->setBackgroundColor(Qt::white);
      startBlinking();
      break;
    case kDone:
      backgroundView()->setHidden(false);
      blinkView()->setHidden(false);
      // The pulse repeats without end, so it has to be removed, under the same key startBlinking()
      // added it with.
      blinkView()->layer().removeAnimation(QLatin1String(kBlinkAnimationKey));
      showCheck();
      break;
    // Takes kPending and any number that is neither kCurrent nor kDone.
    default:
      backgroundView()->setHidden(true);
      blinkView()->setHidden(true);
      centerView()->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#d4d4d4")));
      break;
  }
  setNeedsLayout();
}

void QVPayRoundView::startBlinking() {
  auto blink = ui::BasicAnimation::create(QStringLiteral("opacity"));
  blink->setFromValue(1.0);
  blink->setToValue(0.3);
  // The way back is a run of the same length: opacity falls from 1.0 to 0.3 in 0.35 seconds, and a
  // full pulse takes 0.7.
  blink->setAutoreverses(true);
  blink->setDuration(kBlinkSeconds);
  blink->setTimingFunction(ui::TimingFunction::easeIn());
  blink->setRepeatCount(std::numeric_limits<double>::infinity());
  blink->setRemovedOnCompletion(false);
  blink->setFillMode(ui::FillMode::Forwards);
  blinkView()->layer().addAnimation(QLatin1String(kBlinkAnimationKey), blink);
}

void QVPayRoundView::showCheck() {
  const auto dot = centerView();
  // The dot grows from 12 to 18 points to hold the tick, and its radius has to follow to keep it
  // round.
  dot->setBounds(QRectF(0, 0, kDoneDotSize, kDoneDotSize));
  dot->setBackgroundColor(Qt::white);
  dot->layer().setCornerRadius(kDoneDotSize / 2);
  // The tick stays a child of the dot once built, so a repeated call must not add another.
  if (check_) return;
  check_ = ui::View::create<ui::View>(QRectF(0, 0, kDoneDotSize, kDoneDotSize));
  check_->setBackgroundColor(QVTool::redColor());
  QPainterPath path;
  path.moveTo(4, 9);
  path.lineTo(8, 13);
  path.lineTo(14, 6);
  auto mark = ui::ShapeLayer::create();
  mark->setFrame(check_->bounds());
  mark->setPath(path);
  mark->setFillColor(Qt::transparent);
  mark->setStrokeColor(QVTool::redColor());
  mark->setLineWidth(1);
  // A masked view shows only where the mask is opaque. The fill is transparent, so the red appears
  // just along the stroke through (4, 9), (8, 13) and (14, 6); the stroke's own colour is not
  // seen.
  check_->layer().setMask(mark);
  dot->addSubview(check_);
}

void QVPayRoundView::layoutSubviews() {
  const QPointF middle = bounds().center();
  // The disc and the dot are siblings, so each is centred by itself; in a view 28 points square
  // the middle is (14, 14).
  backgroundView()->setCenter(middle);
  centerView()->setCenter(middle);
}
