/*
 * Thins a polyline in two passes: the first sets a flag for each point to keep, the second copies
 * the flagged points in input order. The span routine sets flags and never clears them, so the
 * order in which spans are handled does not change the result.
 */
#include "chartengine/data/DataApproximator.h"

#include <cmath>
#include <utility>

namespace chartengine {
namespace {

// The line through two points, ready to measure distances from it.
class Line {
 public:
  Line(QPointF p1, QPointF p2)
      : dx_(p1.x() - p2.x()),
        dy_(p1.y() - p2.y()),
        cross_(p1.x() * p2.y() - p2.x() * p1.y()),
        length_(std::sqrt(dx_ * dx_ + dy_ * dy_)) {}

  // NaN when both points are the same.
  double distance(QPointF p) const {
    // Twice the area of the triangle over its base gives the height: for the line (0, 0) to (4, 0)
    // and p = (2, 3) this is |0 + 12 + 0| / 4 = 3.
    return std::fabs(dy_ * p.x() - dx_ * p.y() + cross_) / length_;
  }

 private:
  double dx_;
  double dy_;
  double cross_;
  double length_;
};

}  // namespace

std::vector<QPointF> DataApproximator::reduceWithPoints(const std::vector<QPointF>& points,
                                                        double tolerance) {
  if (!(tolerance > 0)) return points;
  const size_t count = points.size();
  if (count <= 2) return points;

  std::vector<bool> keep(count, false);
  keep.front() = true;
  keep.back() = true;
  reduceSpanWithPoints(points, tolerance, 0, static_cast<qint64>(count - 1), keep);

  std::vector<QPointF> reduced;
  for (size_t i = 0; i < count; ++i)
    if (keep[i]) reduced.push_back(points[i]);
  return reduced;
}

void DataApproximator::reduceSpanWithPoints(const std::vector<QPointF>& points, double tolerance,
                                            qint64 start, qint64 end, std::vector<bool>& keep) {
  const qint64 count = static_cast<qint64>(std::min(points.size(), keep.size()));
  // Spans still to look at; a work list instead of recursion, whose depth could reach the
  // number of points.
  std::vector<std::pair<qint64, qint64>> spans{{start, end}};
  while (!spans.empty()) {
    const auto [first, last] = spans.back();
    spans.pop_back();
    // A span without inner points has nothing to split; ends outside either vector are dropped
    // before they serve as indices.
    if (first < 0 || last >= count || last <= first + 1) continue;

    const Line line(points[static_cast<size_t>(first)], points[static_cast<size_t>(last)]);
    double greatest = 0;
    qint64 greatestIndex = 0;
    for (qint64 i = first + 1; i < last; ++i) {
      const double distance = line.distance(points[static_cast<size_t>(i)]);
      // Of equal distances the first wins, and a NaN distance fails the test.
      if (greatest < distance) {
        greatest = distance;
        greatestIndex = i;
      }
    }
    if (tolerance < greatest) {
      // The split point lies strictly inside the span, so both halves are shorter and the work
      // list runs empty.
      keep[static_cast<size_t>(greatestIndex)] = true;
      spans.emplace_back(greatestIndex, last);
      spans.emplace_back(first, greatestIndex);
    }
  }
}

}  // namespace chartengine
