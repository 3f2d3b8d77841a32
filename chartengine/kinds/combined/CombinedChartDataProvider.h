#pragma once

#include "chartengine/data/CandleChartDataProvider.h"
#include "chartengine/data/LineChartDataProvider.h"
#include "chartengine/kinds/bar/BarChartDataProvider.h"
#include "chartengine/kinds/bubble/BubbleChartDataProvider.h"
#include "chartengine/kinds/scatter/ScatterChartDataProvider.h"

namespace chartengine {

class CombinedChartData;

// A chart that draws combined data: it answers as a line, bar, bubble, candle and scatter chart,
// each with the same-named sub-data.
class CombinedChartDataProvider : public virtual LineChartDataProvider,
                                  public virtual BarChartDataProvider,
                                  public virtual BubbleChartDataProvider,
                                  public virtual CandleChartDataProvider,
                                  public virtual ScatterChartDataProvider {
 public:
  // The chart's combined data; null when it has none.
  virtual std::shared_ptr<CombinedChartData> combinedData() const = 0;
};

}  // namespace chartengine
