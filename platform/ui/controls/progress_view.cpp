/*
 * Shows progress with two backgrounds: the view's own is the track, and a child view on top of it
 * is the filled part. The setters store a value, then recolour or resize that child. It is made in
 * initialize(), so values set earlier are just kept, and the colours are applied there and the
 * frame at layout.
 */
#include "platform/ui/controls/progress_view.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/color.h"
#include "platform/ui/layers/view_animation.h"

namespace ui {

ProgressView::ProgressView(ProgressViewStyle style, const QRectF& frame)
    : View(frame), style_(style) {}

ProgressView::~ProgressView() = default;

void ProgressView::initialize() {
  View::initialize();
  setClipsToBounds(true);
  fill_ = View::create<View>();
  fill_->setUserInteractionEnabled(false);
  addSubview(fill_);
  applyColors();
}

void ProgressView::setProgressViewStyle(ProgressViewStyle style) {
  style_ = style;
  applyColors();
  invalidateIntrinsicContentSize();
}

void ProgressView::setProgress(double progress, bool animated) {
  // Infinity counts as 0 just as NaN does, so it never reads as full, while a finite 1.7 becomes
  // 1.
  progress_ = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
  if (!fill_) return;
  if (animated) {
    animate(kAnimationDuration, [this] { fill_->setFrame(progressRect()); });
  } else {
    fill_->setFrame(progressRect());
  }
}

void ProgressView::setProgressTintColor(const QColor& color) {
  progressTint_ = color;
  applyColors();
}

void ProgressView::setTrackTintColor(const QColor& color) {
  trackTint_ = color;
  applyColors();
}

void ProgressView::applyColors() {
  if (!fill_) return;
  // The fallback is looked up on each call, so tintColorDidChange() need only call this again.
  fill_->setBackgroundColor(progressTint_.isValid() ? progressTint_ : tintColor());
  QColor track = trackTint_;
  if (!track.isValid()) {
    track = style_ == ProgressViewStyle::Bar ? gfx::color::clear() : QColor(0xB6, 0xB6, 0xB6);
  }
  setBackgroundColor(track);
}

void ProgressView::tintColorDidChange() {
  applyColors();
}

QRectF ProgressView::progressRect() const {
  const QRectF b = bounds();
  // With bounds 200 wide and progress 0.25 the fill is 50 wide.
  return QRectF(b.x(), b.y(), b.width() * progress_, b.height());
}

QSizeF ProgressView::sizeThatFits(const QSizeF& size) const {
  return {size.width(), style_ == ProgressViewStyle::Bar ? kBarHeight : kDefaultHeight};
}

QSizeF ProgressView::intrinsicContentSize() const {
  return {kNoIntrinsicMetric, style_ == ProgressViewStyle::Bar ? kBarHeight : kDefaultHeight};
}

void ProgressView::layoutSubviews() {
  if (fill_) fill_->setFrame(progressRect());
}

}  // namespace ui
