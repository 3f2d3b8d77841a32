#pragma once

#include "chartengine/data/ChartData.h"

namespace chartengine {

// The common base of the data of the x/y chart kinds with bars, candles, bubbles or scatter points.
class BarLineScatterCandleBubbleChartData : public ChartData {
 public:
  static std::shared_ptr<BarLineScatterCandleBubbleChartData> create();
  static std::shared_ptr<BarLineScatterCandleBubbleChartData> createWithDataSets(
      std::vector<IChartDataSetPtr> dataSets);
  static std::shared_ptr<BarLineScatterCandleBubbleChartData> createWithDataSet(
      IChartDataSetPtr dataSet);

 protected:
  BarLineScatterCandleBubbleChartData() = default;
};

}  // namespace chartengine
