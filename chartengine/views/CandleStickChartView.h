#pragma once

#include "chartengine/data/CandleChartDataProvider.h"
#include "chartengine/views/BarLineChartViewBase.h"

namespace chartengine {

// A chart that draws its data as candlesticks.
class CandleStickChartView : public BarLineChartViewBase, public virtual CandleChartDataProvider {
 public:
  explicit CandleStickChartView(const QRectF& frame = {});

  // The data when it is candle data.
  std::shared_ptr<CandleChartData> candleData() const override;

 protected:
  void initialize() override;
};

}  // namespace chartengine
