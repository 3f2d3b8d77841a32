#pragma once

#include "chartengine/data/AxisDependency.h"
#include "chartengine/data/ChartDataProvider.h"

namespace chartengine {

class Transformer;

// A chart with an x axis and a left and a right y axis.
class BarLineScatterCandleBubbleChartDataProvider : public virtual ChartDataProvider {
 public:
  virtual std::shared_ptr<Transformer> getTransformer(AxisDependency axis) const = 0;
  virtual bool isInverted(AxisDependency axis) const = 0;
  virtual double lowestVisibleX() const = 0;
  virtual double highestVisibleX() const = 0;

  // The values under a point of the view, through the transformer of the side
  // (`getTransformer(axis)`'s pixel-to-value conversion).
  virtual QPointF valueForTouchPointWithPt(QPointF point, AxisDependency axis) const = 0;
  // The point of the view for a pair of values, through the transformer of the side
  // (`getTransformer(axis)`'s value-to-pixel conversion).
  virtual QPointF pixelForValuesWithX(double x, double y, AxisDependency axis) const = 0;
};

}  // namespace chartengine
