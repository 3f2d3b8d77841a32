#pragma once

#include <QPointF>
#include <QRectF>
#include <array>
#include <memory>

#include "chartengine/rendering/LineScatterCandleRadarRenderer.h"

namespace chartengine {

class CandleChartDataProvider;
class ICandleChartDataSet;

// Draws a candlestick chart's data: per candle two shadow lines and a body (or a high–low line
// with open and close ticks), the highs as value labels, and the highlight cross-hair through
// the middle of a highlighted candle. It holds its chart without owning it.
class CandleStickChartRenderer : public LineScatterCandleRadarRenderer {
 public:
  CandleStickChartRenderer(std::weak_ptr<CandleChartDataProvider> dataProvider,
                           std::shared_ptr<Animator> animator,
                           std::shared_ptr<ViewPortHandler> viewPortHandler);

  virtual std::shared_ptr<CandleChartDataProvider> dataProvider() const {
    return dataProvider_.lock();
  }
  virtual void setDataProvider(std::weak_ptr<CandleChartDataProvider> provider) {
    dataProvider_ = std::move(provider);
  }

  void drawData(QPainter* context) override;
  virtual void drawDataSet(QPainter* context, const ICandleChartDataSet& dataSet);
  void drawValues(QPainter* context) override;
  void drawExtras(QPainter* context) override;
  void drawHighlighted(QPainter* context, const Highlights& indices) override;

 private:
  std::weak_ptr<CandleChartDataProvider> dataProvider_;
  std::array<QPointF, 4> shadowPoints_{};
  std::array<QPointF, 2> rangePoints_{};
  std::array<QPointF, 2> openPoints_{};
  std::array<QPointF, 2> closePoints_{};
  QRectF bodyRect_;
};

}  // namespace chartengine
