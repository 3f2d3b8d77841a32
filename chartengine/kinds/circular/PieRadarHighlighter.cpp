/*
 * Narrows a touch to an entry index by distance and angle, then leaves the choice of value to
 * closestHighlight, which a concrete highlighter has to override.
 */
#include "chartengine/kinds/circular/PieRadarHighlighter.h"

#include "chartengine/data/ChartData.h"
#include "chartengine/data/ChartFatal.h"
#include "chartengine/kinds/circular/PieRadarChartViewBase.h"

namespace chartengine {

PieRadarHighlighter::PieRadarHighlighter(std::weak_ptr<PieRadarChartViewBase> chart)
    : ChartHighlighter(std::weak_ptr<ChartDataProvider>(std::move(chart))) {}

std::shared_ptr<PieRadarChartViewBase> PieRadarHighlighter::circularChart() const {
  // The base class knows the chart only as a data provider, so the circular geometry needs this
  // cast.
  return std::dynamic_pointer_cast<PieRadarChartViewBase>(chart());
}

double PieRadarHighlighter::angleOfTouch(const PieRadarChartViewBase& chart, double x,
                                         double y) const {
  return chart.angleForPoint(x, y);
}

std::shared_ptr<Highlight> PieRadarHighlighter::getHighlightWithX(double x, double y) {
  const auto circular = circularChart();
  if (!circular) return nullptr;
  // A touch exactly on the radius still counts as inside.
  if (circular->distanceToCenter(x, y) > circular->radius()) return nullptr;

  const qint64 index = circular->indexForAngle(angleOfTouch(*circular, x, y));
  const auto data = circular->data();
  const auto largest = data ? data->maxEntryCountSet() : nullptr;
  // Without data the count is 0 and no index passes. With a largest set of 5 entries, 0 to 4 pass,
  // so closestHighlight may get an index that a shorter set does not have.
  const qint64 count = largest ? largest->entryCount() : 0;
  if (index < 0 || index >= count) return nullptr;
  return closestHighlight(index, x, y);
}

std::shared_ptr<Highlight> PieRadarHighlighter::closestHighlight(qint64, double, double) {
  chartFatalError("closestHighlight(index, x, y) cannot be called on PieRadarChartHighlighter");
}

}  // namespace chartengine
