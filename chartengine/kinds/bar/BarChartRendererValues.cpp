
/*
 * Places the value labels from the rectangles that drawData left in the per-set buffers earlier in
 * the same draw. Two positions advance together, one through the entries and one through the
 * rectangles; they part wherever a stack takes several rectangles or an entry is not a bar. Plain
 * bars take their whole label position from the rectangle, while stacks take only x from it and
 * convert their segment ends again.
 */
#include "chartengine/data/ChartUtils.h"
#include "chartengine/data/IChartValueFormatter.h"
#include "chartengine/kinds/bar/BarChartData.h"
#include "chartengine/kinds/bar/BarChartDataEntry.h"
#include "chartengine/kinds/bar/BarChartDataProvider.h"
#include "chartengine/kinds/bar/BarChartRenderer.h"
#include "chartengine/rendering/ChartPainting.h"
#include "chartengine/rendering/IBarChartDataSet.h"
#include "chartengine/viewport/Animator.h"
#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"

namespace chartengine {
namespace {

// The room between a bar's end and its label.
constexpr double kLabelGap = 4.5;

QColor colorOr(const NSUIColor& color, const QColor& fallback) {
  return color ? *color : fallback;
}

}  // namespace

void BarChartRenderer::drawValues(QPainter* context) {
  const auto provider = dataProvider();
  const auto handler = viewPortHandler();
  const auto currentAnimator = animator();
  const auto bars = provider ? provider->barData() : nullptr;
  if (!context || !bars || !handler || !currentAnimator) return;
  if (!isDrawingValuesAllowed(provider.get())) return;

  const bool aboveBar = provider->isDrawValueAboveBarEnabled();
  const double phaseY = currentAnimator->phaseY();
  const qint64 setCount = bars->dataSetCount();
  for (qint64 i = 0; i < setCount; ++i) {
    const auto set = bars->getDataSetByIndex(i);
    const auto* dataSet = dynamic_cast<const IBarChartDataSet*>(set.get());
    // A set of another kind is passed over here, but it still uses up its index, so i stays in
    // step with the buffers.
    if (!dataSet || !shouldDrawValues(*dataSet)) continue;
    const auto formatter = dataSet->valueFormatter();
    const auto transformer = provider->getTransformer(dataSet->axisDependency());
    if (!formatter || !transformer) continue;

    const NSUIFont font = dataSet->valueFont();
    const double lineHeight = ChartPainting::lineHeight(font);
    double posOffset = aboveBar ? -(lineHeight + kLabelGap) : kLabelGap;
    double negOffset = aboveBar ? kLabelGap : -(lineHeight + kLabelGap);
    // Labels are placed by their top edge, so mirroring an offset must also take off one line
    // height. With a line height of 12 and labels above the bars, posOffset is -16.5 and negOffset
    // 4.5; on an inverted axis they become 4.5 and -16.5.
    if (provider->isInverted(dataSet->axisDependency())) {
      posOffset = -posOffset - lineHeight;
      negOffset = -negOffset - lineHeight;
    }

    const std::vector<QRectF>& rects = bufferAt(i);
    const bool stacked = dataSet->isStacked();
    const qint64 walked = walkedCount(dataSet->entryCount(), currentAnimator->phaseX());
    size_t k = 0;
    // The test on k keeps the labels within the buffer: a set whose buffer is empty gets none,
    // however many entries it has.
    for (qint64 j = 0; j < walked && k < rects.size(); ++j) {
      const auto entry = dataSet->entryForIndex(j);
      const auto* bar = dynamic_cast<const BarChartDataEntry*>(entry.get());
      if (!bar) continue;
      const QRectF& rect = rects[k];
      const double x = rect.x() + rect.width() * 0.5;
      const QColor color = colorOr(dataSet->valueTextColorAt(j), QColor(Qt::black));
      const auto& values = bar->yValues();

      if (!stacked || !values) {
        // Step past the rectangle before any test can skip the label, or the next entry would read
        // this bar's rectangle. The break relies on ascending x.
        ++k;
        if (!handler->isInBoundsRight(x)) break;
        if (!handler->isInBoundsY(rect.y()) || !handler->isInBoundsLeft(x)) continue;
        const double y = bar->y();
        // A stacked set's plain entry keeps its label at the bar's upper edge.
        const double base = y >= 0 || stacked ? rect.y() : rect.y() + rect.height();
        const double yPos = base + (y >= 0 ? posOffset : negOffset);
        drawValue(context, formatter->stringForValue(y, entry, i, handler.get()), x, yPos, font,
                  NSTextAlignment::center, color);
        continue;
      }

      // A stack owns one rectangle per value, so k jumps over all of them; rect remains the first
      // segment's, and its centre gives x for every label of the stack.
      k += values->size();
      if (!handler->isInBoundsRight(x)) continue;
      // Each label sits at its segment's outer end: the top of a positive segment, the bottom
      // of a negative one.
      stackLabelPoints_.clear();
      double positive = 0;
      // Negative segments are stacked from the lowest point up towards 0. Values -2, 3, -1 with a
      // negativeSum of 3 give label heights -3, 3 and -1.
      double negative = -bar->negativeSum();
      for (const double value : *values) {
        double y = 0;
        if (value >= 0) {
          positive += value;
          y = positive;
        } else {
          y = negative;
          negative -= value;
        }
        // Only y is read back after the conversion, so x can be 0. The phase keeps the labels
        // level with the animated segments.
        stackLabelPoints_.emplace_back(0, y * phaseY);
      }
      transformer->convertValuePointsToPixels(stackLabelPoints_);
      for (size_t s = 0; s < values->size(); ++s) {
        const double value = (*values)[s];
        const double yPos = stackLabelPoints_[s].y() + (value >= 0 ? posOffset : negOffset);
        if (!handler->isInBoundsY(yPos) || !handler->isInBoundsLeft(x)) continue;
        drawValue(context, formatter->stringForValue(value, entry, i, handler.get()), x, yPos, font,
                  NSTextAlignment::center, color);
      }
    }
  }
}

void BarChartRenderer::drawValue(QPainter* context, const QString& value, double xPos, double yPos,
                                 const NSUIFont& font, NSTextAlignment align, const QColor& color) {
  labelAttributes_.font = font;
  labelAttributes_.foregroundColor = color;
  ChartUtils::drawAlignedText(context, value, QPointF(xPos, yPos), align, labelAttributes_);
}

}  // namespace chartengine
