/*
 * Paints one triangle marker as a filled path, with a smaller triangle cut out of it when the set
 * has a hole. The hole is then painted separately if the set gives it a colour.
 */
#include "chartengine/kinds/scatter/TriangleShapeRenderer.h"

#include <QPainter>
#include <QPainterPath>

#include "chartengine/kinds/scatter/IScatterChartDataSet.h"
#include "chartengine/kinds/scatter/ShapePainting.h"

namespace chartengine {

void TriangleShapeRenderer::renderShape(QPainter& context, const IScatterChartDataSet& dataSet,
                                        const ViewPortHandler*, QPointF point,
                                        const QColor& color) {
  const ShapeMetrics shape(dataSet);
  const double px = point.x();
  const double py = point.y();
  const double h = shape.half;
  const bool hole = shape.hasHole();
  const double ring = shape.ring;

  QPainterPath path;
  // Qt paths default to odd-even filling. Under winding, the outer outline and the reversed inner
  // one add up to 0 inside the hole.
  path.setFillRule(Qt::WindingFill);
  path.moveTo(px, py - h);
  path.lineTo(px + h, py + h);
  path.lineTo(px - h, py + h);
  if (hole) {
    // The inner triangle runs the other way round, so winding leaves it unpainted.
    path.lineTo(px, py - h);
    // h - ring equals the hole radius: with size 10 and radius 3, h is 5 and ring 2, so the inner
    // corners lie 3 from the centre on each axis.
    path.moveTo(px - h + ring, py + h - ring);
    path.lineTo(px + h - ring, py + h - ring);
    path.lineTo(px, py - h + ring);
    path.lineTo(px - h + ring, py + h - ring);
  }
  path.closeSubpath();
  context.fillPath(path, color);

  if (!hole) return;
  const auto holeColor = dataSet.scatterShapeHoleColor();
  if (!holeColor) return;
  QPainterPath inner;
  inner.moveTo(px, py - h + ring);
  inner.lineTo(px + h - ring, py + h - ring);
  inner.lineTo(px - h + ring, py + h - ring);
  inner.closeSubpath();
  context.fillPath(inner, *holeColor);
}

}  // namespace chartengine
