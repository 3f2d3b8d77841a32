#pragma once

#include <QPointF>
#include <QSizeF>
#include <memory>

#include "platform/ui/views/view.h"

namespace ui {

class PanGestureRecognizer;

// A view whose content (its subviews, laid out in content coordinates) is larger than its
// bounds: dragging moves the content offset (the bounds origin) within the content size, without
// bouncing past the edges. Scroll wheels scroll it too (a positive delta moves the offset
// forward).
class ScrollView : public View {
 public:
  explicit ScrollView(const QRectF& frame = {});
  ~ScrollView() override;

  QSizeF contentSize() const { return contentSize_; }
  // Also brings the offset back within the new size.
  void setContentSize(const QSizeF& size);
  QPointF contentOffset() const { return bounds().topLeft(); }
  // Kept within 0 … contentSize − bounds size on each axis (0 when the content is smaller).
  void setContentOffset(const QPointF& offset);

  // Switching scrolling off disables the pan recogniser, which ends a drag under way.
  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool enabled);

  // The recogniser that scrolls; it is the first pan recogniser of the view.
  std::shared_ptr<PanGestureRecognizer> panGestureRecognizer() const { return pan_; }

  bool scrollWheel(const QPointF& delta, const QPointF& locationInView) override;

 protected:
  void initialize() override;

 private:
  void panned(PanGestureRecognizer& recognizer);
  QPointF clampedOffset(const QPointF& offset) const;

  QSizeF contentSize_;
  bool scrollEnabled_ = true;
  std::shared_ptr<PanGestureRecognizer> pan_;
  QPointF offsetAtPanStart_;
};

}  // namespace ui
