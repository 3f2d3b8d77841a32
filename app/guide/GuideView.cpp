/*
 * Supplies the tour overlays with their dim layer, holes, highlights, window masks and leave
 * control. An overlay resets the path, appends its holes and then applies the mask; until that
 * last step the screen shows no change. Views placed on the window lie outside the overlay's own
 * subtree, so they are recorded in one list that teardown empties.
 */
#include "app/guide/GuideView.h"

#include <limits>

#include "app/base/AppDelegate.h"
#include "app/base/QVSizeScale.h"
#include "app/guide/QVRightSelectView.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/layers/basic_animation.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/layers/shape_layer.h"
#include "platform/ui/views/window.h"

namespace {

// The dim layer's alpha, as the single-precision 0.66 it is kept in.
const double kDimAlpha = static_cast<double>(0.66f);

// Every animation in the subtree of `view` removed: the blinks and bobs run without end.
void stopAnimations(ui::View& view) {
  view.layer().removeAllAnimations();
  for (const auto& subview : view.subviews())
    stopAnimations(*subview);
}

}  // namespace

const QColor GuideView::kHighlightGray(128, 128, 128);

GuideView::GuideView(const QRectF& frame) : ui::View(frame) {}

GuideView::~GuideView() = default;

QSizeF GuideView::screenSize() {
  return rt::Device::current().screenSize();
}

void GuideView::initialize() {
  ui::View::initialize();
  const QSizeF screen = screenSize();
  const double w = screen.width();
  const double h = screen.height();
  setBackgroundColor(Qt::transparent);
  scale_ = QVSizeScaleForWidth(w);

  dimView_ = ui::View::create<ui::ImageView>(frame());
  dimView_->setBackgroundColor(Qt::black);
  dimView_->setAlpha(kDimAlpha);
  addSubview(dimView_);

  resetPath();
  maskLayer_ = ui::ShapeLayer::create();
  maskLayer_->setFillRule(ui::ShapeLayer::FillRule::NonZero);

  // The top edge lies a quarter of the width above the bottom of the screen: at 375 × 667 the
  // control starts at x = 275 and y = 667 − 93.75 = 573.25.
  rightView_ = ui::View::create<QVRightSelectView>(QRectF(w - 100, h - w * 80 / 320, 100, 78));
  rightView_->setHidden(true);
  rightView_->setClipsToBounds(true);
  addSubview(rightView_);
}

void GuideView::resetPath() {
  const QSizeF screen = screenSize();
  path_ = QPainterPath();
  path_.addRect(QRectF(QPointF(0, 0), screen));
}

// The reversed outline cancels the winding of the screen rectangle: 1 − 1 = 0 inside the hole,
// which the non-zero rule leaves unfilled. Holes must not overlap, as the shared area would count
// 1 − 2 = −1 and be dark again.
void GuideView::appendHole(const QRectF& rect, double cornerRadius) {
  QPainterPath hole;
  hole.addRoundedRect(rect, cornerRadius, cornerRadius);
  path_.addPath(hole.toReversed());
}

void GuideView::applyMask() {
  dimView_->layer().setMask(nullptr);
  // The frame matches the dim view's bounds, so the path's screen coordinates need no conversion.
  maskLayer_->setFrame(dimView_->bounds());
  maskLayer_->setPath(path_);
  dimView_->layer().setMask(maskLayer_);
}

std::shared_ptr<ui::View> GuideView::addBlink(const QRectF& frame, double cornerRadius) {
  auto blink = ui::View::create<ui::View>(frame);
  blink->setUserInteractionEnabled(false);
  blink->setBackgroundColor(kHighlightGray);
  blink->layer().setCornerRadius(cornerRadius);
  blink->layer().addAnimation(QString(), blinkAnimationWithFromValue(0.3, 0));
  addSubview(blink);
  return blink;
}

// The caller gets a view even if it was not placed on a window. In that case it is not recorded
// either, and the caller holds the one reference to it.
std::shared_ptr<ui::View> GuideView::addWindowMask(const QRectF& frame) {
  auto mask = ui::View::create<ui::View>(frame);
  mask->setBackgroundColor(Qt::transparent);
  mask->setUserInteractionEnabled(true);
  const auto app = AppDelegate::getInstance();
  if (!tornDown_ && app && app->window()) {
    app->window()->addSubview(mask);
    windowViews_.push_back(mask);
  }
  return mask;
}

void GuideView::runHandleBlock() const {
  if (const auto block = handleBlock_) block();
}

std::shared_ptr<ui::BasicAnimation> GuideView::blinkAnimationWithFromValue(double from, double to) {
  auto blink = ui::BasicAnimation::create(QStringLiteral("opacity"));
  // The detour through float makes 0.3 the nearest single-precision value, slightly different from
  // the double 0.3.
  blink->setFromValue(static_cast<double>(static_cast<float>(from)));
  blink->setToValue(static_cast<double>(static_cast<float>(to)));
  blink->setAutoreverses(true);
  blink->setDuration(static_cast<double>(0.4f));
  blink->setRepeatCount(static_cast<double>(std::numeric_limits<float>::max()));
  blink->setRemovedOnCompletion(false);
  blink->setFillMode(ui::FillMode::Forwards);
  blink->setTimingFunction(ui::TimingFunction::easeIn());
  return blink;
}

std::shared_ptr<ui::BasicAnimation> GuideView::moveY(float duration, double y) {
  auto move = ui::BasicAnimation::create(QStringLiteral("transform.translation.y"));
  move->setToValue(y);
  move->setDuration(static_cast<double>(duration));
  move->setRepeatCount(std::numeric_limits<double>::infinity());
  move->setFillMode(ui::FillMode::Forwards);
  move->setRemovedOnCompletion(false);
  return move;
}

void GuideView::offerLeave() {
  if (tornDown_) return;
  const auto app = AppDelegate::getInstance();
  if (app && app->window()) {
    // The overlay lies under its own window masks, and the tour may take no touches now.
    app->window()->addSubview(rightView_);
    // A repeated call puts the control on the window again, but the search keeps it from being
    // recorded twice.
    if (std::find(windowViews_.begin(), windowViews_.end(), rightView_) == windowViews_.end())
      windowViews_.push_back(rightView_);
  }
  rightView_->setHidden(false);
}

void GuideView::teardown() {
  if (tornDown_) return;
  // Set before willTearDown so that an override calling addWindowMask or offerLeave cannot put new
  // views on the window or change the list that is walked below.
  tornDown_ = true;
  willTearDown();
  for (const auto& view : windowViews_) {
    stopAnimations(*view);
    view->removeFromSuperview();
  }
  windowViews_.clear();
  // Covers the overlay's own subtree; the window views were handled above because this walk does
  // not reach them.
  stopAnimations(*this);
}
