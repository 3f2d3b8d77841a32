/*
 * Builds a track and a thumb inside one container view and places them from a position between 0
 * and 1. All changes of look go through applyAppearance(), whether they come from code, from
 * layout or from a finger. While a finger is down it shows the dragged position and the stored
 * value stays as it was; the lift decides the new value, and the event is sent if that differs
 * from the old one.
 */
#include "platform/ui/controls/switch.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/layers/layer.h"
#include "platform/ui/layers/view_animation.h"
#include "platform/ui/views/touch.h"

namespace ui {

namespace {

constexpr double kThumbInset = 2;
constexpr double kThumbSize = 27;
constexpr double kBorderWidth = 1.5;
constexpr double kAnimationDuration = 0.25;
// A finger that moves further than this drags the thumb instead of tapping.
constexpr double kDragThreshold = 4;
constexpr double kDisabledAlpha = 0.5;

QColor offBorderColor() {
  return QColor(0xE5, 0xE5, 0xEA);
}

}  // namespace

// Only the origin of the frame is used.
Switch::Switch(const QRectF& frame)
    : Control(QRectF(frame.topLeft(), QSizeF(kWidth, kHeight))),
      onTint_(0x4C, 0xD9, 0x64),
      thumbTint_(Qt::white) {}

Switch::~Switch() = default;

void Switch::initialize() {
  Control::initialize();
  content_ = View::create<View>(QRectF(0, 0, kWidth, kHeight));
  content_->setUserInteractionEnabled(false);
  addSubview(content_);
  track_ = View::create<View>(QRectF(0, 0, kWidth, kHeight));
  track_->setUserInteractionEnabled(false);
  track_->layer().setCornerRadius(kHeight / 2);
  track_->layer().setBorderWidth(kBorderWidth);
  content_->addSubview(track_);

  // Added after the track so that the thumb lies on top of it.
  thumb_ = View::create<View>(QRectF(kThumbInset, kThumbInset, kThumbSize, kThumbSize));
  thumb_->setUserInteractionEnabled(false);
  thumb_->layer().setCornerRadius(kThumbSize / 2);
  thumb_->layer().setShadowColor(Qt::black);
  thumb_->layer().setShadowOpacity(0.25);
  thumb_->layer().setShadowOffset(QSizeF(0, 2));
  thumb_->layer().setShadowRadius(2);
  content_->addSubview(thumb_);
  applyAppearance(0, false);
}

void Switch::setOn(bool on, bool animated) {
  on_ = on;
  // The value is stored even so, and the lift then compares its result with this newer value.
  if (isTracking()) return;  // the finger owns the thumb until it lifts
  if (animated) {
    animate(kAnimationDuration, [this, on] { applyAppearance(on ? 1 : 0, on); });
  } else {
    applyAppearance(on ? 1 : 0, on);
  }
}

void Switch::setOnTintColor(const QColor& color) {
  onTint_ = color.isValid() ? color : QColor(0x4C, 0xD9, 0x64);
  applyAppearance(on_ ? 1 : 0, on_);
}

void Switch::setThumbTintColor(const QColor& color) {
  thumbTint_ = color.isValid() ? color : QColor(Qt::white);
  applyAppearance(on_ ? 1 : 0, on_);
}

void Switch::applyAppearance(double position, bool on) {
  if (!track_ || !thumb_) return;
  // The travel is 51 - 27 - 4 = 20 points, so the thumb's left edge runs from 2 to 22.
  const double travel = kWidth - kThumbSize - 2 * kThumbInset;
  thumb_->setFrame(QRectF(kThumbInset + travel * std::clamp(position, 0.0, 1.0), kThumbInset,
                          kThumbSize, kThumbSize));
  thumb_->setBackgroundColor(thumbTint_);
  track_->setBackgroundColor(on ? onTint_ : QColor(Qt::white));
  track_->layer().setBorderColor(on ? onTint_ : offBorderColor());
}

void Switch::stateDidChange() {
  Control::stateDidChange();
  if (content_) content_->setAlpha(isEnabled() ? 1.0 : kDisabledAlpha);
}

QSizeF Switch::sizeThatFits(const QSizeF& /*size*/) const {
  return {kWidth, kHeight};
}

QSizeF Switch::intrinsicContentSize() const {
  return {kWidth, kHeight};
}

void Switch::layoutSubviews() {
  // A layout pass in the middle of a drag would snap the thumb back to the stored value.
  if (isTracking()) return;
  applyAppearance(on_ ? 1 : 0, on_);
}

// --- Tracking

double Switch::positionForTouchX(double x) const {
  const double travel = kWidth - kThumbSize - 2 * kThumbInset;
  // The movement is added to where the thumb started, so the finger need not be on the thumb. From
  // off, 10 points to the right give 0 + 10 / 20 = 0.5, which already counts as on.
  const double position = startPosition_ + (x - touchStartX_) / travel;
  return std::isfinite(position) ? std::clamp(position, 0.0, 1.0) : startPosition_;
}

bool Switch::beginTrackingWithTouch(const Touch& touch, const Event* /*event*/) {
  touchStartX_ = touch.locationInView(this).x();
  startPosition_ = on_ ? 1 : 0;
  dragPosition_ = startPosition_;
  dragged_ = false;
  return true;
}

bool Switch::continueTrackingWithTouch(const Touch& touch, const Event* /*event*/) {
  const double x = touch.locationInView(this).x();
  // Exactly 4 points is still a tap. Once past that the touch stays a drag, even if the finger
  // comes back to where it began.
  if (!dragged_ && std::abs(x - touchStartX_) <= kDragThreshold) return true;
  dragged_ = true;
  dragPosition_ = positionForTouchX(x);
  applyAppearance(dragPosition_, dragPosition_ >= 0.5);
  return true;
}

void Switch::endTrackingWithTouch(const Touch* /*touch*/, const Event* event) {
  bool next = on_;
  // A drag counts wherever the finger lifts, but a tap flips the switch only if it ends inside.
  if (dragged_) {
    next = dragPosition_ >= 0.5;
  } else if (isTouchInside()) {
    next = !on_;
  }
  const bool changed = next != on_;
  on_ = next;
  // This runs even when the value is unchanged, since a drag can leave the thumb part of the way
  // along.
  animate(kAnimationDuration, [this, next] { applyAppearance(next ? 1 : 0, next); });
  if (changed) sendActionsForControlEvents(ControlEvent::ValueChanged, event);
}

void Switch::cancelTrackingWithEvent(const Event* /*event*/) {
  // Dragging never wrote the stored value, so this returns the thumb to where the touch found it.
  animate(kAnimationDuration, [this] { applyAppearance(on_ ? 1 : 0, on_); });
}

}  // namespace ui
