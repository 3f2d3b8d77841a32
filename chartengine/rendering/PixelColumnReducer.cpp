#include "chartengine/rendering/PixelColumnReducer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace chartengine {
namespace {

bool samePoint(QPointF a, QPointF b) {
  return a.x() == b.x() && a.y() == b.y();
}

}  // namespace

void PixelColumnReducer::start(double pixelsPerPoint, Output output, std::vector<QPointF>* sink,
                               double fillLineY) {
  pixelsPerPoint_ = std::isfinite(pixelsPerPoint) && pixelsPerPoint > 0 ? pixelsPerPoint : 1.0;
  output_ = output;
  sink_ = sink;
  fillLineY_ = fillLineY;
  inRun_ = false;
  hasEmitted_ = false;
  count_ = 0;
}

void PixelColumnReducer::addSegment(QPointF a, QPointF b) {
  if (!inRun_ || !samePoint(a, runEnd_)) {
    endRun();
    addPoint(a);
  }
  addPoint(b);
}

void PixelColumnReducer::addPointBeyondColumn(QPointF point, double scaled) {
  // Compared as doubles: a NaN x never shares a column, and no integer conversion can
  // overflow.
  const double column = std::floor(scaled);
  runEnd_ = point;
  if (!inRun_) {
    inRun_ = true;
    hasEmitted_ = false;
    openColumn(point, column, true);
    // A run starts where its first point is, whatever the kind of output.
    emitPoint(point);
    return;
  }
  // Beyond the open column's bounds only where they cannot be told apart from it (infinities,
  // magnitudes of 2^53 and more).
  if (column == column_) {
    keep(point, count_++);
    return;
  }
  flushColumn();
  openColumn(point, column, false);
  if (output_ == Output::segments || output_ == Output::polyline) emitPoint(point);
}

void PixelColumnReducer::endRun() {
  if (!inRun_) return;
  flushColumn();
  // An outline ends where its last point is.
  if ((output_ == Output::fillOutline || output_ == Output::fillUnderLine) &&
      (!hasEmitted_ || !samePoint(runEnd_, lastEmitted_))) {
    emitPoint(runEnd_);
  }
  inRun_ = false;
  hasEmitted_ = false;
}

void PixelColumnReducer::openColumn(QPointF point, double column, bool startsRun) {
  column_ = column;
  columnEnd_ = column + 1;
  count_ = 1;
  low_ = Kept{};
  high_ = Kept{};
  last_ = Kept{};
  switch (output_) {
    case Output::fillOutline:
      // Order 0 marks a point already out: an outline's first point is, a column's first is
      // not.
      keep(point, startsRun ? 0 : count_++);
      break;
    case Output::fillUnderLine:
    case Output::segments:
    case Output::polyline:
      low_ = Kept{point, 0};
      high_ = low_;
      last_ = low_;
      break;
  }
}

void PixelColumnReducer::flushColumn() {
  if (output_ == Output::fillUnderLine) {
    const double y = std::clamp(lastEmitted_.y(), low_.point.y(), high_.point.y());
    const QPointF point(last_.point.x(), std::isnan(y) ? last_.point.y() : y);
    if (!hasEmitted_ || !samePoint(point, lastEmitted_)) emitPoint(point);
    return;
  }
  Kept kept[3] = {low_, high_, last_};
  std::sort(std::begin(kept), std::end(kept),
            [](const Kept& left, const Kept& right) { return left.order < right.order; });
  // The column's first point (order 0) is already out, or not wanted in an outline.
  int previousOrder = 0;
  for (const Kept& point : kept) {
    if (point.order <= previousOrder) continue;
    previousOrder = point.order;
    emitPoint(point.point);
  }
}

void PixelColumnReducer::emitPoint(QPointF point) {
  if (!sink_) return;
  if (output_ != Output::segments) {
    sink_->push_back(point);
  } else if (hasEmitted_) {
    sink_->push_back(lastEmitted_);
    sink_->push_back(point);
  }
  lastEmitted_ = point;
  hasEmitted_ = true;
}

}  // namespace chartengine
