#pragma once

#include "chartengine/data/BarLineScatterCandleBubbleChartDataProvider.h"

namespace chartengine {

class LineChartData;
class YAxis;

// A chart that draws line data.
class LineChartDataProvider : public virtual BarLineScatterCandleBubbleChartDataProvider {
 public:
  virtual std::shared_ptr<LineChartData> lineData() const = 0;
  virtual std::shared_ptr<YAxis> getAxis(AxisDependency axis) const = 0;
};

}  // namespace chartengine
