/*
 * Turns a touch on a pie into a highlight by undoing the animation's scaling of the touch angle,
 * then looking up the entry at the slice index in the first data set.
 */
#include "chartengine/kinds/pie/PieHighlighter.h"

#include "chartengine/data/ChartData.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/kinds/pie/PieChartView.h"
#include "chartengine/viewport/Animator.h"

namespace chartengine {

PieHighlighter::PieHighlighter(std::weak_ptr<PieChartView> chart)
    : PieRadarHighlighter(std::move(chart)) {}

double PieHighlighter::angleOfTouch(const PieRadarChartViewBase& chart, double x, double y) const {
  const double angle = PieRadarHighlighter::angleOfTouch(chart, x, y);
  if (!dynamic_cast<const PieChartView*>(&chart)) return angle;
  // At a phase of 0.5 a slice ending at 180 is drawn ending at 90, so a touch at 90 is looked up
  // as 180.
  return angle / chart.chartAnimator()->phaseY();
}

std::shared_ptr<Highlight> PieHighlighter::closestHighlight(qint64 index, double x, double y) {
  const auto circular = circularChart();
  const auto current = circular ? circular->data() : nullptr;
  // A missing chart, data set or entry gives null, meaning no highlight.
  if (!current) return nullptr;
  const auto set = current->getDataSetByIndex(0);
  if (!set) return nullptr;
  const auto entry = set->entryForIndex(index);
  if (!entry) return nullptr;
  return std::make_shared<Highlight>(static_cast<double>(index), entry->y(), x, y, 0,
                                     set->axisDependency());
}

}  // namespace chartengine
