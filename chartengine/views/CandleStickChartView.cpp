/*
 * Prepares the shared bar and line chart for candle data by giving it a candlestick renderer,
 * which reads the data back through the chart's provider interface.
 */
#include "chartengine/views/CandleStickChartView.h"

#include "chartengine/data/CandleChartData.h"
#include "chartengine/rendering/CandleStickChartRenderer.h"

namespace chartengine {

CandleStickChartView::CandleStickChartView(const QRectF& frame) : BarLineChartViewBase(frame) {}

void CandleStickChartView::initialize() {
  BarLineChartViewBase::initialize();
  // Needs an owning shared_ptr, which doesn't exist during construction. The base has to run first
  // because it creates the animator and handler passed on here; the renderer holds the chart
  // weakly, which avoids an ownership cycle.
  const auto self = std::static_pointer_cast<CandleStickChartView>(shared_from_this());
  setRenderer(std::make_shared<CandleStickChartRenderer>(
      std::weak_ptr<CandleChartDataProvider>(self), chartAnimator(), viewPortHandler()));
}

// Null both without data and with data of another kind.
std::shared_ptr<CandleChartData> CandleStickChartView::candleData() const {
  return std::dynamic_pointer_cast<CandleChartData>(data());
}

}  // namespace chartengine
