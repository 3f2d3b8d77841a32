/*
 * Draws bars, their shadows and their highlights. For each visible data set, prepareBuffer writes
 * rectangles in value units into that set's buffer, the transformer converts them to pixels in
 * place, and fillBars paints them, after any shadows. The buffers are kept between calls so that
 * their memory is reused. The data provider is held weakly, so methods fetch it anew and draw
 * nothing once it is gone. The animator's x phase limits how many entries are walked and its y
 * phase scales the bar heights.
 */
#include "chartengine/kinds/bar/BarChartRenderer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "chartengine/data/ChartFatal.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/kinds/bar/BarChartData.h"
#include "chartengine/kinds/bar/BarChartDataEntry.h"
#include "chartengine/kinds/bar/BarChartDataProvider.h"
#include "chartengine/rendering/ChartNumbers.h"
#include "chartengine/rendering/ChartPainting.h"
#include "chartengine/rendering/IBarChartDataSet.h"
#include "chartengine/viewport/Animator.h"
#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"

namespace chartengine {
namespace {

constexpr const char* kNotABarDataSet =
    "Datasets for BarChartRenderer must conform to IBarChartDataset";

}  // namespace

BarChartRenderer::BarChartRenderer(std::weak_ptr<BarChartDataProvider> dataProvider,
                                   std::shared_ptr<Animator> animator,
                                   std::shared_ptr<ViewPortHandler> viewPortHandler)
    : BarLineScatterCandleBubbleRenderer(std::move(animator), std::move(viewPortHandler)),
      dataProvider_(std::move(dataProvider)) {}

qint64 BarChartRenderer::walkedCount(qint64 entryCount, double phaseX) {
  const qint64 walked = ChartNumbers::ceilToInt64(static_cast<double>(entryCount) * phaseX);
  return std::clamp<qint64>(walked, 0, std::max<qint64>(entryCount, 0));
}

// Grows the list on demand, so drawing also works for an index initBuffers has not covered.
// Growing may move the buffers, so a reference obtained earlier must not be used after a call with
// a larger index.
std::vector<QRectF>& BarChartRenderer::bufferAt(qint64 index) {
  const auto position = static_cast<size_t>(index);
  if (position >= buffers_.size()) buffers_.resize(position + 1);
  return buffers_[position];
}

// Matches the number of buffers to the data sets and reserves room for one rectangle per entry or,
// in a stacked set, per possible segment: 4 entries with stack size 3 reserve 12.
void BarChartRenderer::initBuffers() {
  const auto provider = dataProvider();
  const auto bars = provider ? provider->barData() : nullptr;
  if (!bars) {
    buffers_.clear();
    return;
  }
  const qint64 count = bars->dataSetCount();
  buffers_.resize(static_cast<size_t>(count));
  for (qint64 i = 0; i < count; ++i) {
    const auto set = bars->getDataSetByIndex(i);
    const auto* barSet = dynamic_cast<const IBarChartDataSet*>(set.get());
    // A null set fails the cast as well and ends up here.
    if (!barSet) chartFatalError(kNotABarDataSet);
    const qint64 entries = std::max<qint64>(barSet->entryCount(), 0);
    const auto size =
        static_cast<size_t>(barSet->isStacked() ? entries * barSet->stackSize() : entries);
    std::vector<QRectF>& buffer = buffers_[static_cast<size_t>(i)];
    // Swapping in a fresh vector also releases memory when a set has shrunk, which clear() would
    // not do. A buffer of matching capacity is left as it is.
    if (buffer.capacity() != size) {
      std::vector<QRectF> fresh;
      fresh.reserve(size);
      buffer.swap(fresh);
    }
  }
}

// Fills the buffer in value units; the caller converts it. Entries are taken in index order, and a
// stacked entry contributes one rectangle per value, so positions in the buffer count rectangles
// and not entries.
void BarChartRenderer::prepareBuffer(const IBarChartDataSet& dataSet, qint64 index) {
  const auto provider = dataProvider();
  const auto bars = provider ? provider->barData() : nullptr;
  const auto currentAnimator = animator();
  if (!bars || !currentAnimator) return;

  const bool inverted = provider->isInverted(dataSet.axisDependency());
  const double phaseY = currentAnimator->phaseY();
  const double half = bars->barWidth() * 0.5;
  const bool stacked = dataSet.isStacked();
  const qint64 walked = walkedCount(dataSet.entryCount(), currentAnimator->phaseX());

  std::vector<QRectF>& buffer = bufferAt(index);
  buffer.clear();
  for (qint64 j = 0; j < walked; ++j) {
    const auto entry = dataSet.entryForIndex(j);
    const auto* bar = dynamic_cast<const BarChartDataEntry*>(entry.get());
    // Other kinds of entry, and null ones, leave no rectangle behind.
    if (!bar) continue;
    const double x = bar->x();
    const auto& values = bar->yValues();
    if (!stacked || !values) {
      // The outer end is the one away from 0 on screen: below it on an inverted axis.
      const double y = bar->y();
      // On an upright axis y = 5 gives base 0 and end 5, while y = −3 gives base −3 and end 0. At
      // phase 0.5 these become an end of 2.5 and a base of −1.5.
      double end = inverted ? (y <= 0 ? y : 0) : (y >= 0 ? y : 0);
      double base = inverted ? (y >= 0 ? y : 0) : (y <= 0 ? y : 0);
      // Only one end grows with the animation.
      if (end > 0)
        end *= phaseY;
      else
        base *= phaseY;
      buffer.push_back(valueRect(x, half, base, end));
      continue;
    }
    // Positive values stack up from 0, negative ones up from −negativeSum, in list order.
    double positive = 0;
    double negative = -bar->negativeSum();
    for (const double value : *values) {
      // The reference picks the cursor that this value advances, so segments of one sign join up
      // without disturbing the other sign.
      double& cursor = value < 0 ? negative : positive;
      const double start = cursor;
      cursor += std::fabs(value);
      const double low = std::min(start, cursor);
      const double high = std::max(start, cursor);
      // Both edges are scaled, so neighbouring segments stay attached during the animation: 3 to 5
      // becomes 1.5 to 2.5 at phase 0.5.
      buffer.push_back(
          valueRect(x, half, (inverted ? high : low) * phaseY, (inverted ? low : high) * phaseY));
    }
  }
}

// The loop index is handed on as the buffer index, so hidden sets are skipped without shifting the
// buffers of the others.
void BarChartRenderer::drawData(QPainter* context) {
  const auto provider = dataProvider();
  const auto bars = provider ? provider->barData() : nullptr;
  if (!context || !bars) return;
  const qint64 count = bars->dataSetCount();
  for (qint64 i = 0; i < count; ++i) {
    const auto set = bars->getDataSetByIndex(i);
    if (!set || !set->isVisible()) continue;
    const auto* barSet = dynamic_cast<const IBarChartDataSet*>(set.get());
    if (!barSet) chartFatalError(kNotABarDataSet);
    drawDataSet(context, *barSet, i);
  }
}

// The rectangle starts at `end`, so base 0 and end 5 give a y of 5 and a height of −5 in value
// units.
QRectF BarChartRenderer::valueRect(double x, double half, double base, double end) const {
  const double left = x - half;
  const double right = x + half;
  return QRectF(left, end, right - left, base - end);
}

// Only the horizontal extent matters here; stretchOverContent supplies the vertical one after the
// conversion to pixels.
QRectF BarChartRenderer::shadowValueRect(double x, double half) const {
  return QRectF(x - half, 0, 2 * half, 0);
}

void BarChartRenderer::stretchOverContent(QRectF& band, const ViewPortHandler& handler) const {
  // setY moves the top edge and leaves the bottom where it was, which changes the height, so the
  // height has to be set second.
  band.setY(handler.contentTop());
  band.setHeight(handler.contentHeight());
}

// Tests the bar's right edge against the left bound; isPastContent tests the left edge against the
// right bound.
bool BarChartRenderer::isBeforeContent(const ViewPortHandler& handler, const QRectF& bar) const {
  return !handler.isInBoundsLeft(bar.x() + bar.width());
}

bool BarChartRenderer::isPastContent(const ViewPortHandler& handler, const QRectF& bar) const {
  return !handler.isInBoundsRight(bar.x());
}

void BarChartRenderer::drawDataSet(QPainter* context, const IBarChartDataSet& dataSet,
                                   qint64 index) {
  const auto provider = dataProvider();
  const auto handler = viewPortHandler();
  // A negative index would wrap to a huge position in bufferAt.
  if (!context || !provider || !handler || index < 0) return;
  const auto transformer = provider->getTransformer(dataSet.axisDependency());
  if (!transformer) return;
  // The conversion overwrites the buffer with pixels, so the value rectangles have to be rebuilt
  // before each conversion.
  prepareBuffer(dataSet, index);
  std::vector<QRectF>& rects = bufferAt(index);
  transformer->convertValueRectsToPixels(rects);

  ChartPainting::SavedState saved(*context);
  if (provider->isDrawBarShadowEnabled()) {
    if (!provider->barData() || !animator()) return;
    // Shadows go first so that the bars are painted over them.
    drawShadows(*context, dataSet, *transformer);
    if (fillsBarsWithShadow()) {
      // Translucent bars show the shadow colour through them.
      const NSUIColor shadowColor = dataSet.barShadowColor();
      for (const QRectF& rect : rects) {
        if (isBeforeContent(*handler, rect)) continue;
        // Stopping here, instead of skipping, relies on the rectangles running from left to right,
        // that is, on entries sorted by x.
        if (isPastContent(*handler, rect)) break;
        if (shadowColor) context->fillRect(rect, *shadowColor);
      }
    }
  }
  fillBars(*context, dataSet, rects);
}

// Computes one column per entry from its x alone, whatever its y or number of segments, and walks
// the same entries as prepareBuffer.
void BarChartRenderer::drawShadows(QPainter& context, const IBarChartDataSet& dataSet,
                                   const Transformer& transformer) {
  const auto provider = dataProvider();
  const auto bars = provider ? provider->barData() : nullptr;
  const auto handler = viewPortHandler();
  const auto currentAnimator = animator();
  if (!bars || !handler || !currentAnimator) return;
  const NSUIColor shadowColor = dataSet.barShadowColor();
  const double half = bars->barWidth() * 0.5;
  const qint64 walked = walkedCount(dataSet.entryCount(), currentAnimator->phaseX());
  for (qint64 j = 0; j < walked; ++j) {
    const auto entry = dataSet.entryForIndex(j);
    const auto* bar = dynamic_cast<const BarChartDataEntry*>(entry.get());
    if (!bar) continue;
    barShadowRectBuffer_ = shadowValueRect(bar->x(), half);
    transformer.convertValueRectToPixels(barShadowRectBuffer_);
    if (isBeforeContent(*handler, barShadowRectBuffer_)) continue;
    if (isPastContent(*handler, barShadowRectBuffer_)) break;
    // Comes after the bounds checks, which look only at x, and has to follow the conversion
    // because the content edges are in pixels.
    stretchOverContent(barShadowRectBuffer_, *handler);
    if (shadowColor) context.fillRect(barShadowRectBuffer_, *shadowColor);
  }
}

// Takes rectangles already in pixels. Without borders, runs of equal colour are collected and
// drawn together; with borders, each bar is filled and outlined before the next one.
void BarChartRenderer::fillBars(QPainter& context, const IBarChartDataSet& dataSet,
                                const std::vector<QRectF>& rects) {
  const auto handler = viewPortHandler();
  if (!handler) return;
  const double borderWidth = dataSet.barBorderWidth();
  const bool outlines = borderWidth > 0;
  const NSUIColor borderColor = dataSet.barBorderColor();
  const std::vector<NSUIColor> colors = dataSet.colors();
  const bool oneColor = colors.size() == 1;
  // An invalid colour (a null one) fills nothing.
  const QColor single = oneColor && colors.front() ? *colors.front() : QColor();
  if (outlines) {
    ChartPainting::setStrokeColor(context, borderColor);
    ChartPainting::setLineWidth(context, borderWidth);
  }

  batch_.clear();
  for (size_t j = 0; j < rects.size(); ++j) {
    const QRectF& rect = rects[j];
    if (isBeforeContent(*handler, rect)) continue;
    if (isPastContent(*handler, rect)) break;
    QColor color = single;
    if (!oneColor) {
      // The index is that of the rectangle, so the segments of a stack ask for consecutive
      // colours. Skipped bars still use up their index, which keeps colours stable while
      // scrolling.
      const NSUIColor own = dataSet.colorAt(static_cast<qint64>(j));
      color = own ? *own : QColor();
    }
    if (outlines) {
      if (color.isValid()) context.fillRect(rect, color);
      const QBrush brush = context.brush();
      // Without this, drawRect would also fill the bar with whatever brush is set.
      context.setBrush(Qt::NoBrush);
      context.drawRect(rect);
      context.setBrush(brush);
      continue;
    }
    // A change of colour ends the run, which preserves the drawing order of the bars.
    if (!batch_.empty() && color != batchColor_) flushBatch(context);
    batchColor_ = color;
    batch_.push_back(rect);
  }
  // The last run has no following colour change to trigger it.
  flushBatch(context);
}

// Empties the batch on every path, so no rectangle carries over to the next run or data set. The
// painter's pen and brush are put back after drawing.
void BarChartRenderer::flushBatch(QPainter& context) {
  if (batch_.empty()) return;
  if (!batchColor_.isValid()) {
    batch_.clear();
    return;
  }
  const QPen pen = context.pen();
  const QBrush brush = context.brush();
  // drawRects would otherwise stroke each bar with the current pen.
  context.setPen(Qt::NoPen);
  context.setBrush(batchColor_);
  // Qt takes the count as an int; draw very long batches in slices.
  constexpr size_t kSlice = 1 << 20;
  // A slice holds 1,048,576 rectangles, so 2,500,000 are drawn as two full slices and one of
  // 402,848.
  for (size_t first = 0; first < batch_.size(); first += kSlice)
    context.drawRects(batch_.data() + first,
                      static_cast<int>(std::min(kSlice, batch_.size() - first)));
  context.setPen(pen);
  context.setBrush(brush);
  batch_.clear();
}

// Deliberately empty: bars have no additional layer to draw.
void BarChartRenderer::drawExtras(QPainter*) {}

// Looks up the bar behind each highlight and paints a translucent band over it. A highlight is
// passed over when it is null, its set is missing or has highlighting off, or no bar within the x
// bounds matches.
void BarChartRenderer::drawHighlighted(QPainter* context, const Highlights& indices) {
  const auto provider = dataProvider();
  const auto bars = provider ? provider->barData() : nullptr;
  if (!context || !bars) return;
  const auto currentAnimator = animator();
  const double half = bars->barWidth() * 0.5;
  QRectF barRect;

  ChartPainting::SavedState saved(*context);
  for (const auto& highlight : indices) {
    if (!highlight) continue;
    const auto set = bars->getDataSetByIndex(highlight->dataSetIndex());
    const auto* dataSet = dynamic_cast<const IBarChartDataSet*>(set.get());
    if (!dataSet || !dataSet->isHighlightEnabled()) continue;
    const auto entry = dataSet->entryForXValue(highlight->x());
    const auto* bar = dynamic_cast<const BarChartDataEntry*>(entry.get());
    if (!bar || !isInBoundsX(entry, *dataSet)) continue;
    const auto transformer = provider->getTransformer(dataSet->axisDependency());
    if (!transformer) continue;

    const NSUIColor color = dataSet->highlightColor();
    // Set for each highlight because the data sets may differ in alpha.
    context->setOpacity(dataSet->highlightAlpha());

    // The default band runs from the bar's y to 0 and serves plain bars and highlights with a
    // negative stack index.
    double y1 = bar->y();
    double y2 = 0;
    const qint64 stackIndex = highlight->stackIndex();
    if (stackIndex >= 0 && bar->yValues()) {
      if (provider->isHighlightFullBarEnabled()) {
        // For values −2, 3, −1 the band reaches from 3 down to −3.
        y1 = bar->positiveSum();
        y2 = -bar->negativeSum();
      } else {
        const auto& ranges = bar->ranges();
        // An index beyond the last segment gives a band of no height at 0.
        const bool inRange = ranges && stackIndex < static_cast<qint64>(ranges->size());
        y1 = inRange ? (*ranges)[static_cast<size_t>(stackIndex)].from() : 0;
        y2 = inRange ? (*ranges)[static_cast<size_t>(stackIndex)].to() : 0;
      }
    }
    prepareBarHighlight(bar->x(), y1, y2, half, *transformer, barRect);
    // Recorded even when the colour is null and nothing is painted.
    setHighlightDrawPos(*highlight, barRect);
    if (color) context->fillRect(barRect, *color);
  }
}

// Leaves the result in `rect`, in pixels. The y phase goes into the conversion so that the band
// follows the animated bar; without an animator the full height is used.
void BarChartRenderer::prepareBarHighlight(double x, double y1, double y2, double barWidthHalf,
                                           const Transformer& trans, QRectF& rect) {
  const double left = x - barWidthHalf;
  const double right = x + barWidthHalf;
  rect = QRectF(left, y1, right - left, y2 - y1);
  const auto currentAnimator = animator();
  trans.convertValueRectToPixels(rect, currentAnimator ? currentAnimator->phaseY() : 1.0);
}

// Stores the middle of the band horizontally and its y edge: x 40 with width 10 gives 45.
void BarChartRenderer::setHighlightDrawPos(Highlight& highlight, const QRectF& barRect) {
  highlight.setDrawWithX(barRect.x() + barRect.width() / 2, barRect.y());
}

}  // namespace chartengine
