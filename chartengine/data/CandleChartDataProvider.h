#pragma once

#include "chartengine/data/BarLineScatterCandleBubbleChartDataProvider.h"

namespace chartengine {

class CandleChartData;

// A chart that draws candle data.
class CandleChartDataProvider : public virtual BarLineScatterCandleBubbleChartDataProvider {
 public:
  virtual std::shared_ptr<CandleChartData> candleData() const = 0;
};

}  // namespace chartengine
