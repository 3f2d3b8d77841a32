#pragma once

#include <QPointF>
#include <QtGlobal>
#include <vector>

namespace chartengine {

// Thins a polyline with the Douglas-Peucker method: keeps the first and the last point and,
// span by span, the point farthest from the line between the span's ends while that distance is
// strictly greater than the tolerance.
class DataApproximator {
 public:
  // The input itself when the tolerance is not positive (NaN included) or there are at most 2
  // points.
  static std::vector<QPointF> reduceWithPoints(const std::vector<QPointF>& points,
                                               double tolerance);
  // Sets the flags of the points to keep strictly between `start` and `end`, and of the points
  // of every sub-span that split leads to.
  static void reduceSpanWithPoints(const std::vector<QPointF>& points, double tolerance,
                                   qint64 start, qint64 end, std::vector<bool>& keep);
};

}  // namespace chartengine
