#pragma once

#include "chartengine/data/BarLineScatterCandleBubbleChartDataProvider.h"

namespace chartengine {

class ScatterChartData;

// A chart that draws scatter data.
class ScatterChartDataProvider : public virtual BarLineScatterCandleBubbleChartDataProvider {
 public:
  // The chart's scatter data; null when it has none.
  virtual std::shared_ptr<ScatterChartData> scatterData() const = 0;
};

}  // namespace chartengine
