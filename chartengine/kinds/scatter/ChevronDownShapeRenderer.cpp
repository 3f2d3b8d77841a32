/*
 * Strokes two segments that share an apex one full size below the point and rise to its left and
 * right: size 10 at (50, 50) gives the apex (50, 60) and the ends (60, 50) and (40, 50).
 */
#include "chartengine/kinds/scatter/ChevronDownShapeRenderer.h"

#include "chartengine/kinds/scatter/IScatterChartDataSet.h"
#include "chartengine/kinds/scatter/ShapePainting.h"

namespace chartengine {

void ChevronDownShapeRenderer::renderShape(QPainter& context, const IScatterChartDataSet& dataSet,
                                           const ViewPortHandler*, QPointF point,
                                           const QColor& color) {
  const double s = dataSet.scatterShapeSize();
  const double px = point.x();
  const double py = point.y();
  ShapePainting::strokeTwoSegments(context, color, QPointF(px, py + s), QPointF(px + s, py),
                                   QPointF(px, py + s), QPointF(px - s, py));
}

}  // namespace chartengine
