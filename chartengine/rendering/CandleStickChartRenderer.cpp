#include "chartengine/rendering/CandleStickChartRenderer.h"

#include <QPainter>
#include <QPainterPath>

#include "chartengine/data/CandleChartData.h"
#include "chartengine/data/CandleChartDataEntry.h"
#include "chartengine/data/CandleChartDataProvider.h"
#include "chartengine/data/ChartUtils.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/data/ICandleChartDataSet.h"
#include "chartengine/data/IChartValueFormatter.h"
#include "chartengine/rendering/ChartGeometry.h"
#include "chartengine/rendering/ChartPainting.h"
#include "chartengine/viewport/Animator.h"
#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"

namespace chartengine {
namespace {

// Room between a candle's high and the bottom of its value label.
constexpr double kValueLabelGap = 5.0;

enum class Direction { falling, rising, neutral };

Direction directionOf(const CandleChartDataEntry& candle) {
  if (candle.open() > candle.close()) return Direction::falling;
  if (candle.open() < candle.close()) return Direction::rising;
  return Direction::neutral;
}

// The set's colour for the direction, else its own colour at the index.
NSUIColor candleColor(const ICandleChartDataSet& set, Direction direction, qint64 index) {
  NSUIColor color;
  switch (direction) {
    case Direction::falling:
      color = set.decreasingColor();
      break;
    case Direction::rising:
      color = set.increasingColor();
      break;
    case Direction::neutral:
      color = set.neutralColor();
      break;
  }
  return color ? color : set.colorAt(index);
}

}  // namespace

CandleStickChartRenderer::CandleStickChartRenderer(
    std::weak_ptr<CandleChartDataProvider> dataProvider, std::shared_ptr<Animator> animator,
    std::shared_ptr<ViewPortHandler> viewPortHandler)
    : LineScatterCandleRadarRenderer(std::move(animator), std::move(viewPortHandler)),
      dataProvider_(std::move(dataProvider)) {}

void CandleStickChartRenderer::drawData(QPainter* context) {
  const auto provider = dataProvider();
  if (!context || !provider) return;
  const auto candleData = provider->candleData();
  if (!candleData) return;
  for (const IChartDataSetPtr& set : candleData->dataSets()) {
    const auto* candleSet = dynamic_cast<const ICandleChartDataSet*>(set.get());
    // Sets of other kinds have nothing a candle could be drawn from.
    if (candleSet && candleSet->isVisible()) drawDataSet(context, *candleSet);
  }
}

void CandleStickChartRenderer::drawDataSet(QPainter* context, const ICandleChartDataSet& dataSet) {
  const auto provider = dataProvider();
  if (!context || !provider) return;
  const auto pass = beginDataSetPass(*provider, dataSet);
  if (!pass) return;
  const auto& transformer = pass->transformer;
  const ui::AffineTransform& matrix = pass->matrix;
  const double phaseY = pass->phaseY;
  const double barSpace = dataSet.barSpace();
  const bool candleBar = dataSet.showCandleBar();

  ChartPainting::SavedState saved(*context);
  ChartPainting::setLineWidth(*context, dataSet.shadowWidth());
  const qint64 last = xBounds_.min + xBounds_.range;
  for (qint64 j = xBounds_.min; j <= last; ++j) {
    const auto candle = std::dynamic_pointer_cast<CandleChartDataEntry>(dataSet.entryForIndex(j));
    if (!candle) continue;
    const double x = candle->x();
    const double high = candle->high() * phaseY;
    const double low = candle->low() * phaseY;
    const double open = candle->open() * phaseY;
    const double close = candle->close() * phaseY;
    const Direction direction = directionOf(*candle);

    if (candleBar) {
      // One shadow from the high to the body's upper edge, one from the low to its lower edge.
      switch (direction) {
        case Direction::falling:
          shadowPoints_ = {QPointF(x, high), QPointF(x, open), QPointF(x, low), QPointF(x, close)};
          break;
        case Direction::rising:
          shadowPoints_ = {QPointF(x, high), QPointF(x, close), QPointF(x, low), QPointF(x, open)};
          break;
        case Direction::neutral:
          shadowPoints_ = {QPointF(x, high), QPointF(x, open), QPointF(x, low), QPointF(x, open)};
          break;
      }
      for (QPointF& point : shadowPoints_)
        point = mapValuePoint(matrix, point.x(), point.y());

      NSUIColor shadowColor;
      if (dataSet.isShadowColorSameAsCandle()) {
        switch (direction) {
          case Direction::falling:
            shadowColor = dataSet.decreasingColor();
            break;
          case Direction::rising:
            shadowColor = dataSet.increasingColor();
            break;
          case Direction::neutral:
            shadowColor = dataSet.neutralColor();
            break;
        }
      } else {
        shadowColor = dataSet.shadowColor();
      }
      if (!shadowColor) shadowColor = dataSet.colorAt(j);
      ChartPainting::setStrokeColor(*context, shadowColor);
      ChartPainting::strokeLineSegments(*context, shadowPoints_.data(), 4);

      const double left = x - 0.5 + barSpace;
      bodyRect_ = QRectF(left, close, (x + 0.5 - barSpace) - left, open - close);
      transformer->convertValueRectToPixels(bodyRect_);

      const NSUIColor bodyColor = candleColor(dataSet, direction, j);
      const bool filled = (direction == Direction::falling && dataSet.isDecreasingFilled()) ||
                          (direction == Direction::rising && dataSet.isIncreasingFilled());
      if (filled) {
        if (bodyColor) context->fillRect(bodyRect_, *bodyColor);
      } else {
        // A neutral body has no height: its outline is a line at the open.
        QPainterPath outline;
        outline.addRect(bodyRect_);
        ChartPainting::setStrokeColor(*context, bodyColor);
        context->strokePath(outline, context->pen());
      }
    } else {
      rangePoints_ = {mapValuePoint(matrix, x, high), mapValuePoint(matrix, x, low)};
      openPoints_ = {mapValuePoint(matrix, x - 0.5 + barSpace, open),
                     mapValuePoint(matrix, x, open)};
      closePoints_ = {mapValuePoint(matrix, x + 0.5 - barSpace, close),
                      mapValuePoint(matrix, x, close)};
      ChartPainting::setStrokeColor(*context, candleColor(dataSet, direction, j));
      ChartPainting::strokeLineSegments(*context, rangePoints_.data(), 2);
      ChartPainting::strokeLineSegments(*context, openPoints_.data(), 2);
      ChartPainting::strokeLineSegments(*context, closePoints_.data(), 2);
    }
  }
}

void CandleStickChartRenderer::drawValues(QPainter* context) {
  const auto provider = dataProvider();
  const auto handler = viewPortHandler();
  const auto currentAnimator = animator();
  if (!context || !provider || !handler || !currentAnimator) return;
  const auto candleData = provider->candleData();
  if (!candleData) return;
  if (!isDrawingValuesAllowed(provider.get())) return;

  const double phaseY = currentAnimator->phaseY();
  const std::vector<IChartDataSetPtr> dataSets = candleData->dataSets();
  for (size_t i = 0; i < dataSets.size(); ++i) {
    const auto* dataSet =
        dynamic_cast<const IBarLineScatterCandleBubbleChartDataSet*>(dataSets[i].get());
    if (!dataSet || !shouldDrawValues(*dataSet)) continue;
    const auto formatter = dataSet->valueFormatter();
    if (!formatter) continue;
    const auto transformer = provider->getTransformer(dataSet->axisDependency());
    if (!transformer) continue;

    ChartTextAttributes attributes;
    attributes.font = dataSet->valueFont();
    const ui::AffineTransform matrix = transformer->valueToPixelMatrix();
    xBounds_.set(*provider, *dataSet, currentAnimator.get());
    const double offset = ChartPainting::lineHeight(attributes.font) + kValueLabelGap;

    const qint64 last = xBounds_.min + xBounds_.range;
    for (qint64 j = xBounds_.min; j <= last; ++j) {
      const auto candle =
          std::dynamic_pointer_cast<CandleChartDataEntry>(dataSet->entryForIndex(j));
      if (!candle) break;
      const QPointF point = mapValuePoint(matrix, candle->x(), candle->high() * phaseY);
      if (!handler->isInBoundsRight(point.x())) break;
      if (!handler->isInBoundsLeft(point.x()) || !handler->isInBoundsY(point.y())) continue;
      const QString text =
          formatter->stringForValue(candle->high(), candle, static_cast<qint64>(i), handler.get());
      const NSUIColor textColor = dataSet->valueTextColorAt(j);
      attributes.foregroundColor = textColor ? *textColor : QColor(Qt::black);
      const QSizeF size = ChartUtils::sizeOfText(text, attributes);
      ChartUtils::drawAlignedText(context, text,
                                  QPointF(point.x() - size.width() / 2, point.y() - offset),
                                  NSTextAlignment::left, attributes);
    }
  }
}

void CandleStickChartRenderer::drawExtras(QPainter*) {}

void CandleStickChartRenderer::drawHighlighted(QPainter* context, const Highlights& indices) {
  const auto provider = dataProvider();
  const auto currentAnimator = animator();
  if (!context || !provider || !currentAnimator) return;
  const auto candleData = provider->candleData();
  if (!candleData) return;

  ChartPainting::SavedState saved(*context);
  for (const auto& highlight : indices) {
    if (!highlight) continue;
    const auto set = candleData->getDataSetByIndex(highlight->dataSetIndex());
    const auto* dataSet = dynamic_cast<const ICandleChartDataSet*>(set.get());
    if (!dataSet || !dataSet->isHighlightEnabled()) continue;
    const auto candle =
        std::dynamic_pointer_cast<CandleChartDataEntry>(dataSet->entryForXValue(highlight->x()));
    if (!candle) continue;
    if (!isInBoundsX(candle, *dataSet)) continue;
    const auto transformer = provider->getTransformer(dataSet->axisDependency());
    if (!transformer) continue;

    ChartPainting::setStrokeColor(*context, dataSet->highlightColor());
    ChartPainting::setLineWidth(*context, dataSet->highlightLineWidth());
    ChartPainting::setLineDash(*context, dataSet->highlightLineDashPhase(),
                               dataSet->highlightLineDashLengths());
    const double phaseY = currentAnimator->phaseY();
    const double y = (candle->low() * phaseY + candle->high() * phaseY) * 0.5;
    const QPointF point = transformer->pixelForValuesWithX(candle->x(), y);
    highlight->setDrawWithPt(point);
    drawHighlightLines(context, point, *dataSet);
  }
}

}  // namespace chartengine
