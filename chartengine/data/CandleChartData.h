/*
 * Gives candle data its own type, with factories that hide the inherited ones and return that
 * type; the protected constructor keeps outside callers on these factories.
 */
#pragma once

#include "chartengine/data/BarLineScatterCandleBubbleChartData.h"

namespace chartengine {

// The data of a candlestick chart.
class CandleChartData : public BarLineScatterCandleBubbleChartData {
 public:
  static std::shared_ptr<CandleChartData> create();
  static std::shared_ptr<CandleChartData> createWithDataSets(
      std::vector<IChartDataSetPtr> dataSets);
  static std::shared_ptr<CandleChartData> createWithDataSet(IChartDataSetPtr dataSet);

 protected:
  CandleChartData() = default;
};

}  // namespace chartengine
