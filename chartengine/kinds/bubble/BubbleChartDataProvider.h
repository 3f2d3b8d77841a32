#pragma once

#include "chartengine/data/BarLineScatterCandleBubbleChartDataProvider.h"

namespace chartengine {

class BubbleChartData;

// A chart that draws bubble data.
class BubbleChartDataProvider : public virtual BarLineScatterCandleBubbleChartDataProvider {
 public:
  // The chart's bubble data; null when it has none.
  virtual std::shared_ptr<BubbleChartData> bubbleData() const = 0;
};

}  // namespace chartengine
