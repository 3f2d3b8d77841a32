/*
 * Supplies the geometry for drawing bars on their side and draws the value labels itself. The
 * small overrides build each rectangle with values along the horizontal and entries along the
 * vertical, and tell a pass when to skip a bar or stop. drawValues walks the rectangles buffered
 * for each data set in step with its entries, so both must keep the same order. The highlight
 * overrides turn a value range into a pixel rectangle and then into a marker point with its
 * coordinates exchanged.
 */
#include "chartengine/kinds/bar/HorizontalBarChartRenderer.h"

#include "chartengine/data/ChartData.h"
#include "chartengine/data/ChartUtils.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/data/IChartValueFormatter.h"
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

// The room between a bar's end and its label.
constexpr double kLabelGap = 5.0;

}  // namespace

HorizontalBarChartRenderer::HorizontalBarChartRenderer(
    std::weak_ptr<BarChartDataProvider> dataProvider, std::shared_ptr<Animator> animator,
    std::shared_ptr<ViewPortHandler> viewPortHandler)
    : BarChartRenderer(std::move(dataProvider), std::move(animator), std::move(viewPortHandler)) {}

bool HorizontalBarChartRenderer::isBeforeContent(const ViewPortHandler& handler,
                                                 const QRectF& bar) const {
  // Pixel y grows downward and bar.y() is the top edge, so a bar whose top edge is already under
  // the content's bottom shows nothing.
  return !handler.isInBoundsBottom(bar.y());
}

bool HorizontalBarChartRenderer::isPastContent(const ViewPortHandler& handler,
                                               const QRectF& bar) const {
  return !handler.isInBoundsTop(bar.y() + bar.height());
}

QRectF HorizontalBarChartRenderer::valueRect(double x, double half, double base, double end) const {
  // Entry x grows upward while pixel y grows downward, so the rectangle starts at x + half and has
  // a negative height: x = 3 and half = 0.4 give y 3.4 and height -0.8. For an end below the base
  // the width is negative too, which keeps x + width at the outer end.
  const double top = x + half;
  const double bottom = x - half;
  return QRectF(base, top, end - base, bottom - top);
}

QRectF HorizontalBarChartRenderer::shadowValueRect(double x, double half) const {
  // Only the vertical extent counts here; stretchOverContent supplies the horizontal one.
  return QRectF(0, x - half, 0, 2 * half);
}

void HorizontalBarChartRenderer::stretchOverContent(QRectF& band,
                                                    const ViewPortHandler& handler) const {
  // setX moves the left edge and leaves the right one in place, which changes the width, so
  // setWidth has to follow it.
  band.setX(handler.contentLeft());
  band.setWidth(handler.contentWidth());
}

bool HorizontalBarChartRenderer::isDrawingValuesAllowed(
    const ChartDataProvider* dataProvider) const {
  if (!dataProvider) return false;
  const auto data = dataProvider->data();
  if (!data) return false;
  const auto handler = viewPortHandler();
  const double scale = handler ? handler->scaleY() : 1.0;
  // With a maximum of 100 and a scaleY of 1.5 the limit is 150: 149 entries get labels, 150 do
  // not. Without a handler the scale counts as 1.
  const qint64 limit =
      ChartNumbers::truncatedToInt64(static_cast<double>(dataProvider->maxVisibleCount()) * scale);
  return data->entryCount() < limit;
}

void HorizontalBarChartRenderer::drawValues(QPainter* context) {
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
    if (!dataSet || !shouldDrawValues(*dataSet)) continue;
    const bool inverted = provider->isInverted(dataSet->axisDependency());
    const NSUIFont font = dataSet->valueFont();
    // Lifts the text by half its line height, so that its middle rather than its top lies on the y
    // passed to draw.
    const double yOffset = -0.5 * ChartPainting::lineHeight(font);
    const auto formatter = dataSet->valueFormatter();
    const auto transformer = provider->getTransformer(dataSet->axisDependency());
    if (!formatter || !transformer) continue;
    labelAttributes_.font = font;

    // The label's left edge for a value whose bar ends at `anchor`.
    const auto labelX = [&](double value, double anchor, double width) {
      // Labels are drawn left-aligned, so one standing left of the anchor must also step back by
      // its own width. With anchor 200 and width 30, a positive value's label starts at 205 above
      // the bar and at 165 inside it.
      double posOffset = aboveBar ? kLabelGap : -(width + kLabelGap);
      double negOffset = aboveBar ? -(width + kLabelGap) : kLabelGap;
      // On an inverted axis bars grow the other way, so each offset is mirrored around the anchor:
      // 5 becomes -35 for a width of 30, and -35 becomes 5.
      if (inverted) {
        posOffset = -posOffset - width;
        negOffset = -negOffset - width;
      }
      return anchor + (value >= 0 ? posOffset : negOffset);
    };
    // A segment's label needs its own left edge and the bar's centre in the content; a bar's
    // label was tested by its rectangle before.
    const auto draw = [&](double value, const ChartDataEntryPtr& entry, double anchor, double y,
                          qint64 j, bool segment) {
      const QString text = formatter->stringForValue(value, entry, i, handler.get());
      const double width = ChartUtils::sizeOfText(text, labelAttributes_).width();
      const double x = labelX(value, anchor, width);
      // This leaves the lambda only, so the remaining segments of the stack are still tried.
      if (segment && (!handler->isInBoundsX(x) || !handler->isInBoundsBottom(y))) return;
      const NSUIColor color = dataSet->valueTextColorAt(j);
      drawValue(context, text, x, y + yOffset, font, NSTextAlignment::left,
                color ? *color : QColor(Qt::black));
    };

    const std::vector<QRectF>& rects = bufferAt(i);
    const bool stacked = dataSet->isStacked();
    const qint64 walked = walkedCount(dataSet->entryCount(), currentAnimator->phaseX());
    // k counts rectangles and j counts entries. They drift apart in a stacked set, where an entry
    // with values {2, 3} uses up two rectangles.
    size_t k = 0;
    for (qint64 j = 0; j < walked && k < rects.size(); ++j) {
      const auto entry = dataSet->entryForIndex(j);
      const auto* bar = dynamic_cast<const BarChartDataEntry*>(entry.get());
      if (!bar) continue;
      const QRectF& rect = rects[k];
      const auto& values = bar->yValues();
      if (!stacked || !values) {
        // Advanced before the bounds tests, so that a skipped bar does not shift the rectangles of
        // the entries after it.
        ++k;
        // Later entries lie higher still, so the first bar above the content ends this set's
        // labels.
        if (!handler->isInBoundsTop(rect.y())) break;
        if (!handler->isInBoundsX(rect.x()) || !handler->isInBoundsBottom(rect.y())) continue;
        // A plain set centres the label on the bar, a stacked set's plain entry on its top.
        const double y = stacked ? rect.y() : rect.y() + rect.height() / 2;
        draw(bar->y(), entry, rect.x() + rect.width(), y, j, false);
        continue;
      }

      k += values->size();
      // The segments of a stack share one vertical extent, so the first rectangle gives the centre
      // for all their labels.
      const double centre = rect.y() + rect.height() / 2;
      if (!handler->isInBoundsTop(centre)) continue;
      // Each anchor is the pixel x of its segment's outer end.
      stackLabelPoints_.clear();
      double positive = 0;
      // Negative segments are laid out from the far left end towards zero, positive ones from zero
      // to the right. With values {-1, -2, 3} and a negativeSum of 3 the ends are -3, -2 and 3.
      double negative = -bar->negativeSum();
      for (const double value : *values) {
        double end = 0;
        if (value >= 0) {
          positive += value;
          end = positive;
        } else {
          end = negative;
          negative -= value;
        }
        // One point is added per value, so index s below matches both lists. The second coordinate
        // is a dummy, as only the converted x is read.
        stackLabelPoints_.emplace_back(end * phaseY, 0);
      }
      transformer->convertValuePointsToPixels(stackLabelPoints_);
      for (size_t s = 0; s < values->size(); ++s)
        draw((*values)[s], entry, stackLabelPoints_[s].x(), centre, j, true);
    }
  }
}

void HorizontalBarChartRenderer::prepareBarHighlight(double x, double y1, double y2,
                                                     double barWidthHalf, const Transformer& trans,
                                                     QRectF& rect) {
  const double top = x - barWidthHalf;
  const double bottom = x + barWidthHalf;
  // The rectangle is first set in value space and then converted in place. Without an animator the
  // phase is 1, the full length.
  rect = QRectF(y1, top, y2 - y1, bottom - top);
  const auto currentAnimator = animator();
  trans.convertHorizontalValueRectToPixels(rect, currentAnimator ? currentAnimator->phaseY() : 1.0);
}

void HorizontalBarChartRenderer::setHighlightDrawPos(Highlight& highlight, const QRectF& barRect) {
  // A rectangle at (40, 100) of size 60 by 20 stores drawX 110 and drawY 100, which the view
  // returns as the marker point (100, 110).
  highlight.setDrawWithX(barRect.y() + barRect.height() / 2, barRect.x() + barRect.width());
}

}  // namespace chartengine
