/*
 * Picks one image to show from a still, a highlighted variant and a timed sequence, and draws it
 * into the bounds. Both drawing and sizing ask displayedImage() for the choice. The wish to
 * animate (animating_) is kept apart from the running timer: starting outside a window only sets
 * the flag, and didMoveToWindow() starts the clock later. Each tick goes through advanceFrame(),
 * which steps frame_, counts passes_ and ends the run through stopAnimating().
 */
#include "platform/ui/controls/image_view.h"

#include <QPainter>
#include <cmath>

#include "platform/runtime/timer.h"

namespace ui {

namespace {

constexpr double kDefaultFrameInterval = 1.0 / 30;

}  // namespace

ImageView::ImageView(const QRectF& frame) : View(frame) {
  setUserInteractionEnabled(false);
}

ImageView::ImageView(const gfx::Image& image, const gfx::Image& highlightedImage)
    : View(QRectF(QPointF(0, 0), image.size())),
      image_(image),
      highlightedImage_(highlightedImage) {
  setUserInteractionEnabled(false);
}

ImageView::~ImageView() {
  stopTimer();
}

void ImageView::setImage(const gfx::Image& image) {
  // Released before the equality check, so that setting the image already shown still ends the
  // wait for a load.
  pendingLoad_.reset();
  if (image_.isSameAs(image)) return;
  image_ = image;
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
}

void ImageView::setHighlightedImage(const gfx::Image& image) {
  if (highlightedImage_.isSameAs(image)) return;
  highlightedImage_ = image;
  if (highlighted_) setNeedsDisplay();
}

void ImageView::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  setNeedsDisplay();
}

gfx::Image ImageView::displayedImage() const {
  // A running sequence wins over the highlighted image, which wins over the plain one.
  if (animating_ && frame_ < animationImages_.size()) return animationImages_[frame_];
  if (highlighted_ && !highlightedImage_.isNull()) return highlightedImage_;
  return image_;
}

// --- Image sequences

void ImageView::setAnimationImages(std::vector<gfx::Image> images) {
  animationImages_ = std::move(images);
  if (animationImages_.empty()) {
    stopAnimating();
    return;
  }
  if (frame_ >= animationImages_.size()) frame_ = 0;
  // The interval depends on the number of images, so a running timer has to be replaced.
  if (animating_) startTimer();
  setNeedsDisplay();
}

void ImageView::setAnimationDuration(double seconds) {
  animationDuration_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  if (animating_) startTimer();
}

void ImageView::setAnimationRepeatCount(int count) {
  animationRepeatCount_ = std::max(count, 0);
}

double ImageView::frameInterval() const {
  if (animationImages_.empty() || animationDuration_ <= 0) return kDefaultFrameInterval;
  // The duration covers one whole pass: 10 images over 2 seconds give 0.2 seconds each.
  return animationDuration_ / static_cast<double>(animationImages_.size());
}

void ImageView::startAnimating() {
  if (animationImages_.empty()) return;
  // A second start while animating keeps the frame and pass count and only restarts the timer.
  if (!animating_) {
    frame_ = 0;
    passes_ = 0;
  }
  animating_ = true;
  startTimer();
  setNeedsDisplay();
}

void ImageView::stopAnimating() {
  stopTimer();
  if (!animating_) return;
  animating_ = false;
  frame_ = 0;
  setNeedsDisplay();
}

void ImageView::startTimer() {
  stopTimer();
  if (!animating_ || !window()) return;
  // The timer's callback holds the view weakly, so a running sequence does not keep the view
  // alive.
  std::weak_ptr<View> weak = weak_from_this();
  timer_ = rt::Timer::scheduled(frameInterval(), true, [weak](rt::Timer&) {
    if (auto self = std::static_pointer_cast<ImageView>(weak.lock())) self->advanceFrame();
  });
}

void ImageView::stopTimer() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

void ImageView::advanceFrame() {
  if (animationImages_.empty()) return;
  ++frame_;
  if (frame_ >= animationImages_.size()) {
    ++passes_;
    // With 3 images and a repeat count of 1, the third tick makes frame_ 3 and passes_ 1, and the
    // sequence stops; a count of 0 never gets here.
    if (animationRepeatCount_ > 0 && passes_ >= animationRepeatCount_) {
      stopAnimating();
      return;
    }
    frame_ = 0;
  }
  setNeedsDisplay();
}

void ImageView::didMoveToWindow() {
  if (window() && animating_) {
    startTimer();
  } else {
    // Only the timer goes; frame_ and passes_ stay, so the sequence resumes where it was on return
    // to a window.
    stopTimer();
  }
}

// --- Size and drawing

QSizeF ImageView::sizeThatFits(const QSizeF& size) const {
  const gfx::Image shown = displayedImage();
  if (!shown.isNull()) return shown.size();
  // With no still image, a stopped sequence is sized by its first image.
  if (!animationImages_.empty()) return animationImages_.front().size();
  return View::sizeThatFits(size);
}

QSizeF ImageView::intrinsicContentSize() const {
  const gfx::Image shown = displayedImage();
  if (!shown.isNull()) return shown.size();
  if (!animationImages_.empty()) return animationImages_.front().size();
  return {kNoIntrinsicMetric, kNoIntrinsicMetric};
}

void ImageView::tintColorDidChange() {
  setNeedsDisplay();
}

void ImageView::draw(QPainter& painter, const QRectF& /*rect*/) {
  gfx::Image shown = displayedImage();
  if (shown.isNull()) return;
  if (shown.renderingMode() == gfx::Image::RenderingMode::AlwaysTemplate) {
    const QColor tint = tintColor();
    // One tinted copy is kept, keyed by source and colour, so repeated draws of the same template
    // do not tint it again.
    if (!tintedSource_.isSameAs(shown) || tintedColor_ != tint) {
      tinted_ = shown.tinted(tint);
      tintedSource_ = shown;
      tintedColor_ = tint;
    }
    shown = tinted_;
  }
  shown.draw(painter, contentRect(contentMode(), shown.size(), bounds()));
}

}  // namespace ui
