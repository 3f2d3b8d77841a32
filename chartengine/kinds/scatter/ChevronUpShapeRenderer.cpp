/*
 * Strokes two segments from a shared apex above the point: size 10 at (50, 50) gives the apex (50,
 * 40) and the ends (60, 50) and (40, 50).
 */
#include "chartengine/kinds/scatter/ChevronUpShapeRenderer.h"

#include <QPainter>
#include <array>

#include "chartengine/kinds/scatter/IScatterChartDataSet.h"
#include "chartengine/kinds/scatter/ShapePainting.h"
#include "chartengine/rendering/ChartPainting.h"

namespace chartengine {

void ChevronUpShapeRenderer::renderShape(QPainter& context, const IScatterChartDataSet& dataSet,
                                         const ViewPortHandler*, QPointF point,
                                         const QColor& color) {
  const double s = dataSet.scatterShapeSize();
  const double px = point.x();
  const double py = point.y();
  ShapePainting::setStroke(context, color, 1.0);
  const std::array<QPointF, 4> segments = {QPointF(px, py - s), QPointF(px + s, py),
                                           QPointF(px, py - s), QPointF(px - s, py)};
  // The 4 counts points, not segments: they are taken in pairs, so the apex appears twice.
  ChartPainting::strokeLineSegments(context, segments.data(), 4);
}

}  // namespace chartengine
