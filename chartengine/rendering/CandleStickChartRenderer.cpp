/*
 * Draws candles, their high labels and the highlight lines from the chart's data sets, taking
 * prices in value space and mapping them to view points. Data drawing goes set by set: the pass
 * sets the shared xBounds_, a loop over the entry columns merges neighbours that share a pixel
 * column, addCandle turns each result into lines and a body, and the batches paint them at the
 * end. Labels and highlights work from the entry objects instead, and the labels set xBounds_
 * afresh for each set. Prices are scaled by the y animation phase just before mapping, so
 * directions and label texts keep the entered values.
 */
#include "chartengine/rendering/CandleStickChartRenderer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "chartengine/data/CandleChartData.h"
#include "chartengine/data/CandleChartDataEntry.h"
#include "chartengine/data/CandleChartDataProvider.h"
#include "chartengine/data/ChartUtils.h"
#include "chartengine/data/EntryColumns.h"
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

// Equal prices are neutral, and so is a pair with a NaN in it, since both comparisons then fail.
Direction directionOf(double open, double close) {
  if (open > close) return Direction::falling;
  if (open < close) return Direction::rising;
  return Direction::neutral;
}

// The set's colour for the direction; null when it has none.
NSUIColor directionColor(const ICandleChartDataSet& set, Direction direction) {
  switch (direction) {
    case Direction::falling:
      return set.decreasingColor();
    case Direction::rising:
      return set.increasingColor();
    case Direction::neutral:
      break;
  }
  return set.neutralColor();
}

// The set's colour for the direction, else its own colour at the index.
NSUIColor candleColor(const ICandleChartDataSet& set, Direction direction, qint64 index) {
  const NSUIColor color = directionColor(set, direction);
  return color ? color : set.colorAt(index);
}

// The shadow colour: the candle's own with shadowColorSameAsCandle, else the set's shadow
// colour; the set's colour at the index when that is not set.
NSUIColor shadowColorOf(const ICandleChartDataSet& set, Direction direction, qint64 index) {
  // candleColor falls back in the same way, so with the candle's colour asked for, shadow and body
  // come out equal.
  const NSUIColor color =
      set.isShadowColorSameAsCandle() ? directionColor(set, direction) : set.shadowColor();
  return color ? color : set.colorAt(index);
}

}  // namespace

// One candle to draw, or the candles of one device pixel column merged: the index of the first
// (for its colour), the x of the first and the last, and the prices as entered.
struct CandleStickChartRenderer::Candle {
  qint64 index = 0;
  double firstX = 0;
  double lastX = 0;
  CandlePrices prices;

  void merge(double x, const CandlePrices& next) {
    // The open, index and firstX stay those of the first candle. Open 10, high 12, low 9, close 11
    // merged with 11, 15, 7, 8 gives 10, 15, 7, 8: a rising candle has become a falling one, so
    // the direction is worked out only after merging.
    lastX = x;
    if (next.high > prices.high) prices.high = next.high;
    if (next.low < prices.low) prices.low = next.low;
    prices.close = next.close;
  }
};

CandleStickChartRenderer::CandleStickChartRenderer(
    std::weak_ptr<CandleChartDataProvider> dataProvider, std::shared_ptr<Animator> animator,
    std::shared_ptr<ViewPortHandler> viewPortHandler)
    : LineScatterCandleRadarRenderer(std::move(animator), std::move(viewPortHandler)),
      dataProvider_(std::move(dataProvider)) {}

void CandleStickChartRenderer::drawData(QPainter* context) {
  // The locked pointer keeps the chart alive until the method returns; a chart already gone draws
  // nothing.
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
  // This comes before the scale and the loop, as both read the xBounds_ it sets.
  const auto pass = beginDataSetPass(*provider, dataSet);
  if (!pass) return;
  const ui::AffineTransform& matrix = pass->matrix;
  // Fetched once, outside the loop, because a set without columns of its own has them gathered
  // again on each call.
  const EntryColumns& columns = columnsOf(dataSet);
  const double scale = pixelColumnScale(*context, xBounds_);

  ChartPainting::SavedState saved(*context);
  // The batches change only the pen's colour, so this width holds for shadows, ticks and body
  // outlines alike.
  ChartPainting::setLineWidth(*context, dataSet.shadowWidth());
  batches_.clear();
  Candle pending;
  bool isPending = false;
  double pendingColumn = 0;
  // The window is cut to the columns that exist. A negative range or an empty set puts the last
  // index below the first, and the loop does not run.
  const qint64 last = std::min(xBounds_.min + xBounds_.range, columns.count() - 1);
  for (qint64 j = xBounds_.min; j <= last; ++j) {
    if (!columns.isPresent(j) || !columns.isCandle(j)) continue;
    const double x = columns.x(j);
    const CandlePrices& prices = columns.prices(j);
    // The candle's device pixel column, compared as a double: no integer conversion of a far-off
    // pixel. Without merging it is NaN, which equals no column.
    const double column =
        scale > 0 ? std::floor(mapValuePoint(matrix, x, 0).x() * scale) : std::nan("");
    // With a scale of 2, entries mapped to x 10.3 and 10.45 both fall in column 20 and merge,
    // while one at 10.6 falls in column 21 and starts a new candle.
    if (isPending && column == pendingColumn) {
      pending.merge(x, prices);
      continue;
    }
    if (isPending) addCandle(dataSet, pending, matrix, pass->phaseY);
    pending = Candle{j, x, x, prices};
    pendingColumn = column;
    isPending = true;
  }
  // The loop adds a candle only when the next one begins, so the last is still waiting here.
  if (isPending) addCandle(dataSet, pending, matrix, pass->phaseY);
  batches_.draw(*context);
}

void CandleStickChartRenderer::addCandle(const ICandleChartDataSet& dataSet, const Candle& candle,
                                         const ui::AffineTransform& matrix, double phaseY) {
  const double barSpace = dataSet.barSpace();
  // Taken from the unscaled prices: at phase 0 open and close both become 0, and every candle
  // would turn neutral and change colour.
  const Direction direction = directionOf(candle.prices.open, candle.prices.close);
  // The shadow stands midway between the merged candles: first x 3 and last x 5 put it at 4.
  const double x = (candle.firstX + candle.lastX) * 0.5;
  const double high = candle.prices.high * phaseY;
  const double low = candle.prices.low * phaseY;
  const double open = candle.prices.open * phaseY;
  const double close = candle.prices.close * phaseY;
  const auto point = [&matrix](double px, double py) { return mapValuePoint(matrix, px, py); };

  if (!dataSet.showCandleBar()) {
    const NSUIColor color = candleColor(dataSet, direction, candle.index);
    batches_.beginCandle(color, color);
    batches_.addLine(CandleBatches::Lines::shadows, point(x, high), point(x, low));
    // With a bar space of 0.1 and a single candle at x 3, the open tick runs from 2.6 to 3 and the
    // close tick from 3.4 back to 3. For merged candles the ticks end at the first and the last x.
    batches_.addLine(CandleBatches::Lines::openTicks, point(candle.firstX - 0.5 + barSpace, open),
                     point(candle.firstX, open));
    batches_.addLine(CandleBatches::Lines::closeTicks, point(candle.lastX + 0.5 - barSpace, close),
                     point(candle.lastX, close));
    return;
  }

  const double left = candle.firstX - 0.5 + barSpace;
  // A bar space of 0.1 gives a single candle at x 3 a width of 0.8 from 2.6, and candles merged
  // from 3 to 5 a width of 2.8. The height is negative for a rising candle: open 10 and close 12
  // give -2, measured from 12.
  const QRectF body = Transformer::mapRect(
      matrix, QRectF(left, close, (candle.lastX + 0.5 - barSpace) - left, open - close));
  const NSUIColor bodyColor = candleColor(dataSet, direction, candle.index);
  // A neutral candle meets neither condition, so it is outlined whatever the set's fill options
  // are.
  const bool filled = (direction == Direction::falling && dataSet.isDecreasingFilled()) ||
                      (direction == Direction::rising && dataSet.isIncreasingFilled());
  const NSUIColor shadowColor = shadowColorOf(dataSet, direction, candle.index);
  batches_.beginCandle(shadowColor, bodyColor);

  // One shadow from the high to the body's upper edge, one from the low to its lower edge,
  // whatever the colours: a single high–low line would show beside a body narrower than the
  // shadow is wide.
  const double upper = direction == Direction::rising ? close : open;
  // Upper is the larger price and lower the smaller: open 10 and close 12 give 12 and 10. For a
  // neutral candle both are the open, and the two shadows meet there.
  const double lower = direction == Direction::falling ? close : open;
  batches_.addLine(CandleBatches::Lines::shadows, point(x, high), point(x, upper));
  batches_.addLine(CandleBatches::Lines::shadows, point(x, low), point(x, lower));

  if (filled) {
    batches_.addFilledBody(body);
  } else {
    // A neutral body has no height: its outline is a line at the open.
    batches_.addOutlinedBody(body);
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
    // The bounds still hold the window of whichever set was handled last, so each set needs its
    // own before its indices are walked.
    xBounds_.set(*provider, *dataSet, currentAnimator.get());
    const double offset = ChartPainting::lineHeight(attributes.font) + kValueLabelGap;

    const qint64 last = xBounds_.min + xBounds_.range;
    for (qint64 j = xBounds_.min; j <= last; ++j) {
      const auto candle =
          std::dynamic_pointer_cast<CandleChartDataEntry>(dataSet->entryForIndex(j));
      // An index that yields no candle entry ends this set's labels; the next set still gets its
      // turn.
      if (!candle) break;
      const QPointF point = mapValuePoint(matrix, candle->x(), candle->high() * phaseY);
      // Entries run along x, so the first one past the right edge ends the set, while one left of
      // the content or outside it vertically is only skipped.
      if (!handler->isInBoundsRight(point.x())) break;
      if (!handler->isInBoundsLeft(point.x()) || !handler->isInBoundsY(point.y())) continue;
      // The formatter gets the entered high, not the animated one: at phase 0.5 a high of 12 is
      // labelled as 12 though its label stands at 6.
      const QString text =
          formatter->stringForValue(candle->high(), candle, static_cast<qint64>(i), handler.get());
      const NSUIColor textColor = dataSet->valueTextColorAt(j);
      attributes.foregroundColor = textColor ? *textColor : QColor(Qt::black);
      const QSizeF size = ChartUtils::sizeOfText(text, attributes);
      // Left-aligned text moved back by half its width is centred on the candle. A line height of
      // 12 gives an offset of 17, so a high at y 100 places the text at y 83.
      ChartUtils::drawAlignedText(context, text,
                                  QPointF(point.x() - size.width() / 2, point.y() - offset),
                                  NSTextAlignment::left, attributes);
    }
  }
}

// Shadows and bodies are all painted by drawData, which leaves nothing for this step.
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
    // The cast of a null set gives null, so an index without a set is skipped just like a set of
    // another kind.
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
    // The pen carries over from the previous highlight, so colour, width and dash are all set each
    // time; missing or empty dash lengths bring back a solid line.
    ChartPainting::setLineDash(*context, dataSet->highlightLineDashPhase(),
                               dataSet->highlightLineDashLengths());
    const double phaseY = currentAnimator->phaseY();
    // The middle of the candle as animated: low 8 and high 12 at phase 0.5 give (4 + 6) / 2 = 5.
    const double y = (candle->low() * phaseY + candle->high() * phaseY) * 0.5;
    const QPointF point = transformer->pixelForValuesWithX(candle->x(), y);
    highlight->setDrawWithPt(point);
    drawHighlightLines(context, point, *dataSet);
  }
}

}  // namespace chartengine
