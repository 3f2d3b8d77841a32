/*
 * Finds the bar under a touch on a horizontal chart. getHighlightWithX undoes the exchange of the
 * touch coordinates, converts the point to values and lets the inherited search choose a
 * candidate, which calls back into the two overrides for building candidates and measuring
 * distances. A stacked winner is then narrowed to one segment.
 */
#include "chartengine/kinds/bar/HorizontalBarHighlighter.h"

#include <cmath>

#include "chartengine/data/BarLineScatterCandleBubbleChartDataProvider.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/kinds/bar/BarChartData.h"
#include "chartengine/rendering/IBarChartDataSet.h"

namespace chartengine {

HorizontalBarHighlighter::HorizontalBarHighlighter(std::weak_ptr<ChartDataProvider> chart)
    : BarHighlighter(std::move(chart)) {}

std::shared_ptr<Highlight> HorizontalBarHighlighter::getHighlightWithX(double x, double y) {
  const auto provider = chart();
  const auto bars = provider ? std::dynamic_pointer_cast<BarChartData>(provider->data()) : nullptr;
  if (!bars) return nullptr;
  // The touch in its true orientation.
  const double touchX = y;
  const double touchY = x;
  // The result holds the entry y in x() and the entry x in y(), so the search below takes
  // values.y() as its x value but the touch itself in pixels.
  const QPointF values = getValsForTouchWithX(touchX, touchY);
  const auto high = getHighlightWithXValue(values.y(), touchX, touchY);
  if (!high) return nullptr;
  const auto set = bars->getDataSetByIndex(high->dataSetIndex());
  const auto* barSet = dynamic_cast<const IBarChartDataSet*>(set.get());
  if (barSet && barSet->isStacked())
    return getStackedHighlightWithHigh(high, *barSet, values.y(), values.x());
  return high;
}

std::shared_ptr<Highlight> HorizontalBarHighlighter::buildHighlightWithDataSet(
    const IChartDataSetPtr& set, qint64 dataSetIndex, double xValue,
    ChartDataSetRounding rounding) {
  const auto provider =
      std::dynamic_pointer_cast<BarLineScatterCandleBubbleChartDataProvider>(chart());
  if (!provider || !set) return nullptr;
  const auto entry = set->entryForXValue(xValue, rounding);
  if (!entry) return nullptr;
  // Only the pixel lookup takes the values exchanged; the highlight keeps the entry's own x and y.
  const QPointF pixel =
      provider->pixelForValuesWithX(entry->y(), entry->x(), set->axisDependency());
  return std::make_shared<Highlight>(entry->x(), entry->y(), pixel.x(), pixel.y(), dataSetIndex,
                                     set->axisDependency());
}

double HorizontalBarHighlighter::getDistanceWithX1(double, double y1, double, double y2) {
  // Horizontal distance is ignored, so a touch beside a short bar can still choose it.
  return std::fabs(y1 - y2);
}

}  // namespace chartengine
