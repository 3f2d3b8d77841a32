#pragma once

#include "chartengine/kinds/scatter/IShapeRenderer.h"

namespace chartengine {

// Draws a filled square of the set's shape size centred on the point, or with a hole the band
// between hole and edge stroked as a square ring, the hole filled in the hole colour when there is
// one.
class SquareShapeRenderer : public IShapeRenderer {
 public:
  void renderShape(QPainter& context, const IScatterChartDataSet& dataSet,
                   const ViewPortHandler* viewPortHandler, QPointF point,
                   const QColor& color) override;
};

}  // namespace chartengine
