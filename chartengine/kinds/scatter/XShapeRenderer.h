#pragma once

#include "chartengine/kinds/scatter/IShapeRenderer.h"

namespace chartengine {

// Draws the diagonals of the shape-size square, stroked 1 point wide (holes are ignored).
class XShapeRenderer : public IShapeRenderer {
 public:
  void renderShape(QPainter& context, const IScatterChartDataSet& dataSet,
                   const ViewPortHandler* viewPortHandler, QPointF point,
                   const QColor& color) override;
};

}  // namespace chartengine
