#pragma once

#include "chartengine/kinds/scatter/IShapeRenderer.h"

namespace chartengine {

// Draws a filled triangle, apex half the size above the point and base half the size below it; a
// hole is cut out as a smaller triangle (painted in the hole colour when there is one).
class TriangleShapeRenderer : public IShapeRenderer {
 public:
  void renderShape(QPainter& context, const IScatterChartDataSet& dataSet,
                   const ViewPortHandler* viewPortHandler, QPointF point,
                   const QColor& color) override;
};

}  // namespace chartengine
