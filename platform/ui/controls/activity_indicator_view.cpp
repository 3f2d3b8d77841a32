/*
 * Draws a ring of fading spokes and moves the brightest one on at each timer tick. The animating
 * flag records what the caller asked for, while the timer runs only when that flag is set and the
 * view is in a window, so didMoveToWindow starts or stops it as the view comes and goes. Each tick
 * advances step_ and asks for a redraw, and draw turns step_ into opacities.
 */
#include "platform/ui/controls/activity_indicator_view.h"

#include <QPainter>
#include <cmath>
#include <numbers>

#include "platform/graphics/color.h"
#include "platform/runtime/timer.h"

namespace ui {

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style)
    : View(QRectF(QPointF(0, 0), sizeForStyle(style))), style_(style) {
  setUserInteractionEnabled(false);
  setHidden(true);
}

ActivityIndicatorView::~ActivityIndicatorView() {
  stopTimer();
}

QSizeF ActivityIndicatorView::sizeForStyle(ActivityIndicatorViewStyle style) {
  return style == ActivityIndicatorViewStyle::WhiteLarge ? QSizeF(37, 37) : QSizeF(20, 20);
}

void ActivityIndicatorView::setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style) {
  style_ = style;
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
}

QColor ActivityIndicatorView::color() const {
  if (color_.isValid()) return color_;
  return style_ == ActivityIndicatorViewStyle::Gray ? gfx::color::white(0.5) : QColor(Qt::white);
}

void ActivityIndicatorView::setColor(const QColor& color) {
  color_ = color;
  setNeedsDisplay();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
  hidesWhenStopped_ = hides;
  // A running indicator stays visible; stopAnimating applies the new setting later.
  if (!animating_) setHidden(hides);
}

void ActivityIndicatorView::startAnimating() {
  if (animating_) return;
  animating_ = true;
  setHidden(false);
  startTimer();
}

void ActivityIndicatorView::stopAnimating() {
  if (!animating_) return;
  animating_ = false;
  stopTimer();
  if (hidesWhenStopped_) setHidden(true);
  setNeedsDisplay();
}

void ActivityIndicatorView::startTimer() {
  // Any earlier timer goes first, so a repeated call can't leave two timers advancing step_.
  stopTimer();
  if (!animating_ || !window()) return;
  // The callback holds the view weakly, so the timer doesn't keep it alive.
  std::weak_ptr<View> weak = weak_from_this();
  timer_ = rt::Timer::scheduled(kStepInterval, true, [weak](rt::Timer&) {
    auto self = std::static_pointer_cast<ActivityIndicatorView>(weak.lock());
    if (!self) return;
    self->step_ = (self->step_ + 1) % kSpokes;
    self->setNeedsDisplay();
  });
}

void ActivityIndicatorView::stopTimer() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

void ActivityIndicatorView::didMoveToWindow() {
  if (window() && animating_) {
    startTimer();
  } else {
    stopTimer();
  }
}

QSizeF ActivityIndicatorView::sizeThatFits(const QSizeF& /*size*/) const {
  return sizeForStyle(style_);
}

QSizeF ActivityIndicatorView::intrinsicContentSize() const {
  return sizeForStyle(style_);
}

void ActivityIndicatorView::draw(QPainter& painter, const QRectF& /*rect*/) {
  const QSizeF size = sizeForStyle(style_);
  const double radius = size.width() / 2;
  const double spokeWidth = size.width() * 0.09;
  const double inner = radius * 0.45;
  const QColor base = color();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(bounds().center());
  for (int i = 0; i < kSpokes; ++i) {
    // The spoke `step_` is brightest; the ones behind it fade out.
    const int age = (step_ - i + kSpokes) % kSpokes;
    // Age 0 gives 1.0 and age 11 gives 0.25. With step_ at 0, spoke 11 has age 1 (about 0.93) and
    // spoke 1 has age 11, the faintest.
    const double alpha = 1.0 - 0.75 * age / (kSpokes - 1);
    QPen pen(gfx::color::withAlpha(base, base.alphaF() * alpha), spokeWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // The quarter turn taken off puts spoke 0 at the top; spoke 3 then points right.
    const double angle = 2 * std::numbers::pi * i / kSpokes - std::numbers::pi / 2;
    const QPointF direction(std::cos(angle), std::sin(angle));
    // The round cap adds half the pen's width, so the line stops short by that much: at size 20 it
    // ends at 9.1 and the cap reaches 10.
    painter.drawLine(direction * inner, direction * (radius - spokeWidth / 2));
  }
  painter.restore();
}

}  // namespace ui
