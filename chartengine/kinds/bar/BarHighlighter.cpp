/*
 * Turns a touch into a highlighted bar, and for stacked sets into one segment of it. The base
 * class picks the candidate first; the touch is then converted to values, and its y is matched
 * against the entry's ranges. Sets that are not stacked keep the base result unchanged.
 */
#include "chartengine/kinds/bar/BarHighlighter.h"

#include <cmath>

#include "chartengine/data/Highlight.h"
#include "chartengine/kinds/bar/BarChartData.h"
#include "chartengine/kinds/bar/BarChartDataEntry.h"
#include "chartengine/kinds/bar/BarChartDataProvider.h"
#include "chartengine/rendering/IBarChartDataSet.h"

namespace chartengine {

BarHighlighter::BarHighlighter(std::weak_ptr<ChartDataProvider> chart)
    : ChartHighlighter(std::move(chart)) {}

std::shared_ptr<Highlight> BarHighlighter::getHighlightWithX(double x, double y) {
  const auto high = ChartHighlighter::getHighlightWithX(x, y);
  if (!high) return nullptr;
  const auto provider = std::dynamic_pointer_cast<BarChartDataProvider>(chart());
  if (!provider) return nullptr;
  const auto bars = provider->barData();
  if (!bars) return nullptr;
  const QPointF values = getValsForTouchWithX(x, y);
  const auto set = bars->getDataSetByIndex(high->dataSetIndex());
  const auto* barSet = dynamic_cast<const IBarChartDataSet*>(set.get());
  if (barSet && barSet->isStacked())
    return getStackedHighlightWithHigh(high, *barSet, values.x(), values.y());
  return high;
}

std::shared_ptr<Highlight> BarHighlighter::getStackedHighlightWithHigh(
    const std::shared_ptr<Highlight>& high, const IBarChartDataSet& set, double xValue,
    double yValue) {
  const auto provider =
      std::dynamic_pointer_cast<BarLineScatterCandleBubbleChartDataProvider>(chart());
  if (!provider || !high) return nullptr;
  const auto entry = std::dynamic_pointer_cast<BarChartDataEntry>(set.entryForXValue(xValue));
  if (!entry) return nullptr;
  // A stacked set may also hold plain entries; these have no segments to choose from, so the base
  // highlight stands.
  if (!entry->yValues()) return high;
  const auto& ranges = entry->ranges();
  // Leaving here on missing or empty ranges is what makes the index from
  // getClosestStackIndexWithRanges valid below.
  if (!ranges || ranges->empty()) return nullptr;
  const qint64 stackIndex = getClosestStackIndexWithRanges(ranges, yValue);
  const Range& segment = (*ranges)[static_cast<size_t>(stackIndex)];
  // The pixel position is taken at the segment's to() end, while the highlight's y remains that of
  // the whole entry.
  const QPointF pixel =
      provider->pixelForValuesWithX(high->x(), segment.to(), set.axisDependency());
  return std::make_shared<Highlight>(entry->x(), entry->y(), pixel.x(), pixel.y(),
                                     high->dataSetIndex(), stackIndex, high->axis());
}

qint64 BarHighlighter::getClosestStackIndexWithRanges(
    const std::optional<std::vector<Range>>& ranges, double value) {
  if (!ranges || ranges->empty()) return 0;
  const std::vector<Range>& list = *ranges;
  // The first range in list order that contains the value wins. With ranges 0 to 3 and 3 to 5, a
  // value of 7 lies beyond the last end and gives 1, while -1 falls through to 0.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].contains(value)) return static_cast<qint64>(i);
  const size_t last = list.size() - 1;
  return value > list[last].to() ? static_cast<qint64>(last) : 0;
}

// Only the horizontal distance counts, so a touch far above a short bar is as close to it as one
// on the bar itself.
double BarHighlighter::getDistanceWithX1(double x1, double, double x2, double) {
  return std::fabs(x1 - x2);
}

// Gives null when the chart is gone or does not provide bar data.
std::shared_ptr<ChartData> BarHighlighter::data() const {
  const auto provider = std::dynamic_pointer_cast<BarChartDataProvider>(chart());
  return provider ? provider->barData() : nullptr;
}

}  // namespace chartengine
