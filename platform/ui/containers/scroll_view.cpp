#include "platform/ui/containers/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/gestures/pan_gesture_recognizer.h"

namespace ui {

namespace {

double clampedAxis(double offset, double content, double visible) {
  const double limit = std::max(0.0, content - visible);
  if (!std::isfinite(offset)) return 0.0;
  return std::clamp(offset, 0.0, limit);
}

}  // namespace

ScrollView::ScrollView(const QRectF& frame) : View(frame) {}

ScrollView::~ScrollView() = default;

void ScrollView::initialize() {
  View::initialize();
  const std::weak_ptr<ScrollView> self = std::static_pointer_cast<ScrollView>(shared_from_this());
  pan_ = std::make_shared<PanGestureRecognizer>([self](GestureRecognizer& recognizer) {
    if (const auto view = self.lock()) view->panned(static_cast<PanGestureRecognizer&>(recognizer));
  });
  pan_->setEnabled(scrollEnabled_);
  addGestureRecognizer(pan_);
}

void ScrollView::setContentSize(const QSizeF& size) {
  contentSize_ = size;
  setContentOffset(contentOffset());
}

QPointF ScrollView::clampedOffset(const QPointF& offset) const {
  const QSizeF visible = bounds().size();
  return QPointF(clampedAxis(offset.x(), contentSize_.width(), visible.width()),
                 clampedAxis(offset.y(), contentSize_.height(), visible.height()));
}

void ScrollView::setContentOffset(const QPointF& offset) {
  QRectF area = bounds();
  area.moveTopLeft(clampedOffset(offset));
  setBounds(area);
}

void ScrollView::setScrollEnabled(bool enabled) {
  scrollEnabled_ = enabled;
  if (pan_) pan_->setEnabled(enabled);
}

void ScrollView::panned(PanGestureRecognizer& recognizer) {
  switch (recognizer.state()) {
    case GestureRecognizer::State::Began:
      offsetAtPanStart_ = contentOffset();
      [[fallthrough]];
    case GestureRecognizer::State::Changed:
      // Window coordinates: the view's own ones move with the offset.
      setContentOffset(offsetAtPanStart_ - recognizer.translationInView(nullptr));
      break;
    default:
      break;
  }
}

bool ScrollView::scrollWheel(const QPointF& delta, const QPointF&) {
  if (!scrollEnabled_) return false;
  const QPointF before = contentOffset();
  setContentOffset(before + delta);
  return contentOffset() != before;
}

}  // namespace ui
