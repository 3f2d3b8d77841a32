/*
 * Appends a record for each pixel column a line enters and later turns the records into shapes.
 * start has to come first, since it clears the records and sets the scale that maps x to columns.
 * While points arrive, inRun_ decides whether a new record is joined to the one before it; the
 * trace methods only read, so they can be repeated.
 */
#include "chartengine/rendering/DenseLineColumns.h"

#include <QRectF>
#include <algorithm>
#include <cmath>

namespace chartengine {

void DenseLineColumns::start(double pixelsPerPoint) {
  // traceFillTop divides by this scale, so a zero, negative or non-finite one becomes 1.
  pixelsPerPoint_ = std::isfinite(pixelsPerPoint) && pixelsPerPoint > 0 ? pixelsPerPoint : 1.0;
  columns_.clear();
  inRun_ = false;
}

void DenseLineColumns::openColumn(QPointF point, double scaled) {
  // Compared as doubles: a NaN x never shares a column, and no integer conversion can
  // overflow.
  columns_.push_back(Column{std::floor(scaled), point, point, point.x(), point.x(), point.y(),
                            point.y(), 1, !inRun_});
  inRun_ = true;
  runEnd_ = point;
}

void DenseLineColumns::addColumn(double column, QPointF first, QPointF last, const QRectF& bounds,
                                 int count) {
  columns_.push_back(Column{column, first, last, bounds.left(), bounds.right(), bounds.top(),
                            bounds.bottom(), count, !inRun_});
  inRun_ = true;
  runEnd_ = last;
}

void DenseLineColumns::traceLine(double halfWidthX, double halfWidthY, std::vector<QRectF>& spans,
                                 std::vector<QPointF>& segments) const {
  spans.clear();
  segments.clear();
  const auto segment = [&segments](QPointF from, QPointF to) {
    segments.push_back(from);
    segments.push_back(to);
  };
  for (size_t k = 0; k < columns_.size(); ++k) {
    const Column& column = columns_[k];
    // The first record after start always starts a run, so k - 1 is not used at k = 0.
    const Column* previous = column.startsRun ? nullptr : &columns_[k - 1];
    if (column.count < 3) {
      if (previous) segment(previous->last, column.first);
      if (column.count == 2) segment(column.first, column.last);
      continue;
    }
    double left = column.left;
    double right = column.right;
    double top = column.top;
    double bottom = column.bottom;
    // Only a step to the right counts as neighbouring: from column 4 to 5 the span takes in the
    // earlier point, while 5 back to 4 gives a segment.
    if (previous && column.column == previous->column + 1) {
      const QPointF before = previous->last;
      left = std::min(left, before.x());
      right = std::max(right, before.x());
      top = std::min(top, before.y());
      bottom = std::max(bottom, before.y());
    } else if (previous) {
      segment(previous->last, column.first);
    }
    spans.emplace_back(QPointF(left - halfWidthX, top - halfWidthY),
                       QPointF(right + halfWidthX, bottom + halfWidthY));
  }
}

void DenseLineColumns::traceFillTop(QPointF from, QPointF to, std::vector<QPointF>& points) const {
  double y = from.y();
  double x = from.x();
  for (const Column& column : columns_) {
    // y moves only as far as the column demands: from 10, a column of 4 to 7 gives 7, and a next
    // one of 5 to 9 keeps 7. A NaN would carry on into later columns, so the column's first y
    // replaces it.
    const double clamped = std::clamp(y, column.top, column.bottom);
    y = std::isnan(clamped) ? column.first.y() : clamped;
    // The column's centre in view points: column 7 at 2 pixels per point gives 3.75.
    x = std::min(std::max(x, (column.column + 0.5) / pixelsPerPoint_), to.x());
    const QPointF& previous = points.empty() ? from : points.back();
    if (previous.x() != x || previous.y() != y) points.emplace_back(x, y);
  }
}

}  // namespace chartengine
