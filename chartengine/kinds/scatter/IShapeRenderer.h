#pragma once

#include <QColor>
#include <QPointF>

class QPainter;

namespace chartengine {

class IScatterChartDataSet;
class ViewPortHandler;

// Draws one scatter point's shape centred on a view point. It sets the context's fill colour,
// stroke colour and line width as it needs them and leaves them so: saving and restoring the
// graphics state is the caller's affair. The data set gives the shape's size, hole radius and
// hole colour (all in points).
class IShapeRenderer {
 public:
  virtual ~IShapeRenderer() = default;
  virtual void renderShape(QPainter& context, const IScatterChartDataSet& dataSet,
                           const ViewPortHandler* viewPortHandler, QPointF point,
                           const QColor& color) = 0;
};

}  // namespace chartengine
