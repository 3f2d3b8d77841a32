/*
 * Turns a touch point in pixels into a highlight for one entry, or null. The x is converted to a
 * chart value to find candidates, while the choice among them is made in pixels, so each candidate
 * carries both its values and its pixel position. The steps lock the weak chart pointer anew and
 * return an empty result once the chart is gone.
 */
#include "chartengine/data/ChartHighlighter.h"

#include <cmath>
#include <limits>

#include "chartengine/data/BarLineScatterCandleBubbleChartDataProvider.h"
#include "chartengine/data/ChartData.h"
#include "chartengine/data/Highlight.h"

namespace chartengine {

ChartHighlighter::ChartHighlighter(std::weak_ptr<ChartDataProvider> chart)
    : chart_(std::move(chart)) {}

std::shared_ptr<Highlight> ChartHighlighter::getHighlightWithX(double x, double y) {
  const QPointF values = getValsForTouchWithX(x, y);
  // Only the converted x is used; the touch itself is passed on in pixels for the distance checks.
  return getHighlightWithXValue(values.x(), x, y);
}

QPointF ChartHighlighter::getValsForTouchWithX(double x, double y) {
  const auto provider =
      std::dynamic_pointer_cast<BarLineScatterCandleBubbleChartDataProvider>(chart());
  if (!provider) return QPointF(0, 0);
  return provider->valueForTouchPointWithPt(QPointF(x, y), AxisDependency::left);
}

std::shared_ptr<Highlight> ChartHighlighter::getHighlightWithXValue(double xValue, double x,
                                                                    double y) {
  // Holding this pointer keeps the chart alive through the steps below, up to reading its maximum
  // distance.
  const auto provider = chart();
  if (!provider) return nullptr;
  const Highlights closestValues = getHighlightsWithXValue(xValue, x, y);
  if (closestValues.empty()) return nullptr;
  const double leftDistance = getMinimumDistance(closestValues, y, AxisDependency::left);
  const double rightDistance = getMinimumDistance(closestValues, y, AxisDependency::right);
  // Left at 12 pixels and right at 8 gives right, and so does a tie. A side without candidates
  // measures the greatest double and loses to one that has a nearby candidate.
  const AxisDependency axis =
      leftDistance < rightDistance ? AxisDependency::left : AxisDependency::right;
  return closestHighlightByPixel(closestValues, x, y, axis, provider->maxHighlightDistance());
}

ChartHighlighter::Highlights ChartHighlighter::getHighlightsWithXValue(double xValue, double,
                                                                       double) {
  Highlights values;
  const auto chartData = data();
  if (!chartData) return values;
  const qint64 count = chartData->dataSetCount();
  for (qint64 i = 0; i < count; ++i) {
    const auto set = chartData->getDataSetByIndex(i);
    if (!set || !set->isHighlightEnabled()) continue;
    // Passes the set's index in the chart data, not its place in the list: with set 1 disabled,
    // the candidates carry 0 and 2.
    if (auto highlight = buildHighlightWithDataSet(set, i, xValue, ChartDataSetRounding::closest))
      values.push_back(std::move(highlight));
  }
  return values;
}

std::shared_ptr<Highlight> ChartHighlighter::buildHighlightWithDataSet(
    const IChartDataSetPtr& set, qint64 dataSetIndex, double xValue,
    ChartDataSetRounding rounding) {
  const auto provider =
      std::dynamic_pointer_cast<BarLineScatterCandleBubbleChartDataProvider>(chart());
  if (!provider || !set) return nullptr;
  const auto entry = set->entryForXValue(xValue, rounding);
  if (!entry) return nullptr;
  // Converts with the set's own axis, so that candidates of the left and right sides can be
  // compared in the same pixel space.
  const QPointF pixel =
      provider->pixelForValuesWithX(entry->x(), entry->y(), set->axisDependency());
  return std::make_shared<Highlight>(entry->x(), entry->y(), pixel.x(), pixel.y(), dataSetIndex,
                                     set->axisDependency());
}

std::shared_ptr<Highlight> ChartHighlighter::closestHighlightByPixel(
    const Highlights& closestValues, double x, double y, std::optional<AxisDependency> axis,
    double minSelectionDistance) {
  std::shared_ptr<Highlight> closest;
  double distance = minSelectionDistance;
  for (const auto& high : closestValues) {
    if (!high) continue;
    // Without an axis, candidates of both sides compete.
    if (axis && high->axis() != *axis) continue;
    const double current = getDistanceWithX1(x, y, high->xPx(), high->yPx());
    // With a limit of 50 and candidates at 30, 30 and 80, the first at 30 wins, as the strict test
    // keeps the earlier of equals. With a limit of 30 none passes and the result is null.
    if (current < distance) {
      closest = high;
      distance = current;
    }
  }
  return closest;
}

double ChartHighlighter::getMinimumDistance(const Highlights& closestValues, double y,
                                            AxisDependency axis) {
  double distance = std::numeric_limits<double>::max();
  for (const auto& high : closestValues) {
    if (!high || high->axis() != axis) continue;
    // Measures height alone, ignoring how far the candidate lies sideways; overriding
    // getHighlightPosWithHigh() changes the coordinate compared.
    const double current = std::fabs(getHighlightPosWithHigh(*high) - y);
    if (current < distance) distance = current;
  }
  return distance;
}

double ChartHighlighter::getHighlightPosWithHigh(const Highlight& high) {
  return high.yPx();
}

double ChartHighlighter::getDistanceWithX1(double x1, double y1, double x2, double y2) {
  // Straight-line distance: offsets of 3 and 4 give 5. hypot() avoids overflow in the intermediate
  // squares.
  return std::hypot(x1 - x2, y1 - y2);
}

std::shared_ptr<ChartData> ChartHighlighter::data() const {
  const auto provider = chart();
  // A chart that is gone gives null, which getHighlightsWithXValue() answers with an empty list.
  return provider ? provider->data() : nullptr;
}

}  // namespace chartengine
