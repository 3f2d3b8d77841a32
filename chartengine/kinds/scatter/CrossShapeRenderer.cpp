/*
 * Strokes a horizontal and a vertical segment that cross at the point, each as long as the shape
 * size: size 10 at (50, 50) runs from 45 to 55 in both directions.
 */
#include "chartengine/kinds/scatter/CrossShapeRenderer.h"

#include "chartengine/kinds/scatter/IScatterChartDataSet.h"
#include "chartengine/kinds/scatter/ShapePainting.h"

namespace chartengine {

void CrossShapeRenderer::renderShape(QPainter& context, const IScatterChartDataSet& dataSet,
                                     const ViewPortHandler*, QPointF point, const QColor& color) {
  const double h = dataSet.scatterShapeSize() * 0.5;
  const double px = point.x();
  const double py = point.y();
  ShapePainting::strokeTwoSegments(context, color, QPointF(px - h, py), QPointF(px + h, py),
                                   QPointF(px, py - h), QPointF(px, py + h));
}

}  // namespace chartengine
