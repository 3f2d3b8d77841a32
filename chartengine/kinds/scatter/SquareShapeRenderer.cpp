/*
 * Paints one square marker, either as a solid rectangle or as a stroked ring with an optional
 * filled hole, from the measures in ShapeMetrics.
 */
#include "chartengine/kinds/scatter/SquareShapeRenderer.h"

#include <QPainter>

#include "chartengine/kinds/scatter/IScatterChartDataSet.h"
#include "chartengine/kinds/scatter/ShapePainting.h"

namespace chartengine {

void SquareShapeRenderer::renderShape(QPainter& context, const IScatterChartDataSet& dataSet,
                                      const ViewPortHandler*, QPointF point, const QColor& color) {
  const ShapeMetrics shape(dataSet);
  const double px = point.x();
  const double py = point.y();
  if (!shape.hasHole()) {
    context.fillRect(QRectF(px - shape.half, py - shape.half, shape.size, shape.size), color);
    return;
  }
  // The stroke is centred on the outline, so the band reaches from the hole out to the edge.
  if (shape.ring > 0) {
    // With size 10 and hole radius 3, ring is 2 and inset is 4. The stroked rectangle is 8 wide,
    // and its pen covers 3 to 5 from the centre, exactly hole to edge.
    ShapePainting::setStroke(context, color, shape.ring);
    const double inset = shape.holeRadius + shape.ring * 0.5;
    ShapePainting::strokeRect(
        context, QRectF(px - inset, py - inset, shape.hole + shape.ring, shape.hole + shape.ring));
  }
  // Without a hole colour nothing is painted here, and what lies under the hole stays visible.
  if (const auto holeColor = dataSet.scatterShapeHoleColor()) {
    context.fillRect(QRectF(px - shape.holeRadius, py - shape.holeRadius, shape.hole, shape.hole),
                     *holeColor);
  }
}

}  // namespace chartengine
