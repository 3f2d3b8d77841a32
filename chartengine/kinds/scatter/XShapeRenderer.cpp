#include "chartengine/kinds/scatter/XShapeRenderer.h"

#include <QPainter>
#include <array>

#include "chartengine/kinds/scatter/IScatterChartDataSet.h"
#include "chartengine/kinds/scatter/ShapePainting.h"
#include "chartengine/rendering/ChartPainting.h"

namespace chartengine {

void XShapeRenderer::renderShape(QPainter& context, const IScatterChartDataSet& dataSet,
                                 const ViewPortHandler*, QPointF point, const QColor& color) {
  const double s = dataSet.scatterShapeSize();
  const double h = s * 0.5;
  const double px = point.x();
  const double py = point.y();
  ShapePainting::setStroke(context, color, 1.0);
  const std::array<QPointF, 4> segments = {QPointF(px - h, py - h), QPointF(px + h, py + h),
                                           QPointF(px + h, py - h), QPointF(px - h, py + h)};
  ChartPainting::strokeLineSegments(context, segments.data(), 4);
}

}  // namespace chartengine
