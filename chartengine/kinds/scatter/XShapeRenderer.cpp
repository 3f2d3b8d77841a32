/*
 * Strokes two crossing diagonals through the point, reading only the set's shape size.
 */
#include "chartengine/kinds/scatter/XShapeRenderer.h"

#include "chartengine/kinds/scatter/IScatterChartDataSet.h"
#include "chartengine/kinds/scatter/ShapePainting.h"

namespace chartengine {

void XShapeRenderer::renderShape(QPainter& context, const IScatterChartDataSet& dataSet,
                                 const ViewPortHandler*, QPointF point, const QColor& color) {
  const double h = dataSet.scatterShapeSize() * 0.5;
  const double px = point.x();
  const double py = point.y();
  // Size 10 at (20, 20) gives the lines (15, 15) to (25, 25) and (25, 15) to (15, 25).
  ShapePainting::strokeTwoSegments(context, color, QPointF(px - h, py - h), QPointF(px + h, py + h),
                                   QPointF(px + h, py - h), QPointF(px - h, py + h));
}

}  // namespace chartengine
