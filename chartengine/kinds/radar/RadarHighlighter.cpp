/*
 * Finds which entry a touch on a radar chart refers to. getHighlights() collects one candidate per
 * radar data set at a spoke index, and closestHighlight() reduces these to a single one, or to
 * null. Both read the chart's current geometry, so nothing is kept between calls.
 */
#include "chartengine/kinds/radar/RadarHighlighter.h"

#include <cfloat>
#include <cmath>

#include "chartengine/data/ChartData.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/kinds/radar/IRadarChartDataSet.h"
#include "chartengine/kinds/radar/RadarChartView.h"
#include "chartengine/viewport/Animator.h"

namespace chartengine {

RadarHighlighter::RadarHighlighter(std::weak_ptr<RadarChartView> chart)
    : PieRadarHighlighter(std::move(chart)) {}

std::shared_ptr<RadarChartView> RadarHighlighter::radarChart() const {
  // Null when the chart is gone or is of another kind; both callers check for this.
  return std::dynamic_pointer_cast<RadarChartView>(chart());
}

RadarHighlighter::Highlights RadarHighlighter::getHighlights(qint64 index) {
  Highlights candidates;
  const auto view = radarChart();
  const auto current = view ? view->data() : nullptr;
  if (!current) return candidates;
  const auto animator = view->chartAnimator();
  const double phaseX = animator->phaseX();
  const double phaseY = animator->phaseY();
  const double sliceAngle = view->sliceAngle();
  const double factor = view->factor();
  const QPointF center = view->centerOffsets();

  const qint64 count = current->dataSetCount();
  for (qint64 k = 0; k < count; ++k) {
    const auto set = current->getDataSetByIndex(k);
    if (!dynamic_cast<const IRadarChartDataSet*>(set.get())) continue;
    const auto entry = set->entryForIndex(index);
    // A set without an entry at this index, such as a shorter one, adds no candidate.
    if (!entry) continue;
    const QPointF position =
        view->getPosition(center, (entry->y() - view->chartYMin()) * factor * phaseY,
                          sliceAngle * static_cast<double>(index) * phaseX + view->rotationAngle());
    // The index is stored as x and k as the data set index. The renderer uses this pair to find
    // the entry again, so k has to count the sets that were skipped as well.
    candidates.push_back(std::make_shared<Highlight>(static_cast<double>(index), entry->y(),
                                                     position.x(), position.y(), k,
                                                     set->axisDependency()));
  }
  return candidates;
}

std::shared_ptr<Highlight> RadarHighlighter::closestHighlight(qint64 index, double x, double y) {
  const auto view = radarChart();
  if (!view) return nullptr;
  const Highlights candidates = getHighlights(index);
  const double factor = view->factor();
  // Without a scale no distance says anything about values.
  if (!(factor > 0)) return nullptr;
  const double target = view->distanceToCenter(x, y) / factor;

  std::shared_ptr<Highlight> closest;
  double best = DBL_MAX;
  for (const auto& candidate : candidates) {
    const double distance = std::fabs(candidate->y() - target);
    // The strict comparison keeps the earlier data set on a tie. A NaN distance fails it too, so
    // an entry with a NaN value is not chosen, and the result stays null if there is no other
    // candidate.
    if (distance < best) {
      closest = candidate;
      best = distance;
    }
  }
  return closest;
}

}  // namespace chartengine
