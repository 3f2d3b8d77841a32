#pragma once

#include <memory>

#include "chartengine/rendering/CandleBatches.h"
#include "chartengine/rendering/LineScatterCandleRadarRenderer.h"
#include "platform/ui/layers/geometry.h"

namespace chartengine {

class CandleChartDataProvider;
class ICandleChartDataSet;

// Draws a candlestick chart's data: per candle two shadow lines and a body (or a high–low line
// with open and close ticks), the highs as value labels, and the highlight cross-hair through
// the middle of a highlighted candle. It holds its chart without owning it.
//
// The candles of a data set are drawn in runs of neighbours in the same colours, each run in a
// few calls (CandleBatches), the runs in the candles' order. A shadow under a filled opaque body
// of its own colour is one line from high to low, which the body covers in the middle. Where
// the visible candles outnumber the content's device pixel columns, the candles of one column
// are drawn as one: their highest high, lowest low, first open and last close, as wide as their
// bodies together.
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
  struct Candle;

  // Adds one candle (or one column of them) to the batches, by the set's style.
  void addCandle(const ICandleChartDataSet& dataSet, const Candle& candle,
                 const ui::AffineTransform& matrix, double phaseY);

  std::weak_ptr<CandleChartDataProvider> dataProvider_;
  CandleBatches batches_;
};

}  // namespace chartengine
