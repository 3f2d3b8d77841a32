#include "chartengine/rendering/ChartArcs.h"

#include <QPainterPath>
#include <QRectF>

#include "chartengine/data/ChartUtils.h"

namespace chartengine {
namespace ChartPainting {

void addRelativeArc(QPainterPath& path, QPointF center, double radius, double startAngle,
                    double sweep) {
  if (path.elementCount() == 0) path.moveTo(ChartUtils::pointOnCircle(center, radius, startAngle));
  const QRectF box(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
  path.arcTo(box, -startAngle, -sweep);
}

}  // namespace ChartPainting
}  // namespace chartengine
