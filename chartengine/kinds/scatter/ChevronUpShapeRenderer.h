#pragma once

#include "chartengine/kinds/scatter/IShapeRenderer.h"

namespace chartengine {

// Draws a chevron with its apex a full size above the point and its arms ending a size to either
// side on the point's line, stroked 1 point wide (holes are ignored).
class ChevronUpShapeRenderer : public IShapeRenderer {
 public:
  void renderShape(QPainter& context, const IScatterChartDataSet& dataSet,
                   const ViewPortHandler* viewPortHandler, QPointF point,
                   const QColor& color) override;
};

}  // namespace chartengine
