#include "chartengine/rendering/ChartArcs.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "chartengine/data/ChartUtils.h"

namespace chartengine {
namespace ChartPainting {
namespace {

constexpr double kDegreesToRadians = ChartUtils::Math::degreesToRadians;
// The largest piece of arc one cubic curve stands for.
constexpr double kLargestPiece = 90;

}  // namespace

void addRelativeArc(QPainterPath& path, QPointF center, double radius, double startAngle,
                    double sweep) {
  if (!std::isfinite(radius) || !std::isfinite(startAngle) || !std::isfinite(sweep)) return;
  const QPointF start = ChartUtils::pointOnCircle(center, radius, startAngle);
  if (path.elementCount() == 0) {
    path.moveTo(start);
  } else if (path.currentPosition() != start) {
    path.lineTo(start);
  }

  // Each piece of at most a quarter turn is one cubic curve whose ends lie exactly on the circle
  // and whose tangents there are the circle's.
  const double turn = std::clamp(sweep, -360.0, 360.0);
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(turn) / kLargestPiece)));
  const double step = turn / pieces * kDegreesToRadians;
  const double handle = 4.0 / 3.0 * std::tan(step / 4) * radius;
  double angle = startAngle * kDegreesToRadians;
  QPointF from = start;
  for (int i = 0; i < pieces; ++i) {
    const double next = angle + step;
    const QPointF to(center.x() + radius * std::cos(next), center.y() + radius * std::sin(next));
    path.cubicTo(from + handle * QPointF(-std::sin(angle), std::cos(angle)),
                 to - handle * QPointF(-std::sin(next), std::cos(next)), to);
    angle = next;
    from = to;
  }
}

}  // namespace ChartPainting
}  // namespace chartengine
