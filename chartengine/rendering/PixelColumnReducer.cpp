#include "chartengine/rendering/PixelColumnReducer.h"

#include <algorithm>
#include <cmath>

void PixelColumnReducer::start(double pixelsPerPoint, Output output, std::vector<QPointF>* sink) {
  pixelsPerPoint_ = std::isfinite(pixelsPerPoint) && pixelsPerPoint > 0 ? pixelsPerPoint : 1.0;
  output_ = output;
  sink_ = sink;
  inRun_ = false;
  hasEmitted_ = false;
  count_ = 0;
}

void PixelColumnReducer::addSegment(QPointF a, QPointF b) {
  if (!inRun_ || a != runEnd_) {
    endRun();
    addPoint(a);
  }
  addPoint(b);
}

void PixelColumnReducer::addPoint(QPointF point) {
  // Compared as doubles: a NaN or infinite x never shares a column, and no integer conversion
  // can overflow.
  const double column = std::floor(point.x() * pixelsPerPoint_);
  runEnd_ = point;
  if (!inRun_) {
    inRun_ = true;
    hasEmitted_ = false;
    openColumn(point, column);
    return;
  }
  if (column == column_) {
    const Kept kept{point, count_++};
    if (point.y() < low_.point.y()) low_ = kept;
    if (point.y() > high_.point.y()) high_ = kept;
    last_ = kept;
    return;
  }
  flushColumn();
  openColumn(point, column);
}

void PixelColumnReducer::endRun() {
  if (!inRun_) return;
  flushColumn();
  inRun_ = false;
  hasEmitted_ = false;
}

void PixelColumnReducer::openColumn(QPointF point, double column) {
  column_ = column;
  count_ = 1;
  first_ = Kept{point, 0};
  low_ = first_;
  high_ = first_;
  last_ = first_;
  emitPoint(point);
}

void PixelColumnReducer::flushColumn() {
  if (count_ <= 1) return;
  Kept kept[3] = {low_, high_, last_};
  std::sort(std::begin(kept), std::end(kept),
            [](const Kept& left, const Kept& right) { return left.order < right.order; });
  int previousOrder = 0;
  for (const Kept& point : kept) {
    if (point.order == previousOrder) continue;
    previousOrder = point.order;
    emitPoint(point.point);
  }
}

void PixelColumnReducer::emitPoint(QPointF point) {
  if (!sink_) return;
  if (output_ == Output::polyline) {
    sink_->push_back(point);
  } else if (hasEmitted_) {
    sink_->push_back(lastEmitted_);
    sink_->push_back(point);
  }
  lastEmitted_ = point;
  hasEmitted_ = true;
}
