#pragma once

#include "chartengine/kinds/scatter/IShapeRenderer.h"

namespace chartengine {

// Draws a plus sign, arms half the size long each way, stroked 1 point wide (holes are ignored).
class CrossShapeRenderer : public IShapeRenderer {
 public:
  void renderShape(QPainter& context, const IScatterChartDataSet& dataSet,
                   const ViewPortHandler* viewPortHandler, QPointF point,
                   const QColor& color) override;
};

}  // namespace chartengine
