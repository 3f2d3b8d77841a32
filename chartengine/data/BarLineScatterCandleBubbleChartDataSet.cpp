/*
 * Makes data sets that carry a highlight style and copies that style to a new set. The factories
 * with arguments first build an empty set and then run the inherited init on it. Copying relies on
 * newInstance and copySettingsTo agreeing on the class.
 */
#include "chartengine/data/BarLineScatterCandleBubbleChartDataSet.h"

namespace chartengine {

BarLineScatterCandleBubbleChartDataSet::BarLineScatterCandleBubbleChartDataSet()
    : highlightColor_(makeNSUIColor(255, 187, 115)) {}

std::shared_ptr<BarLineScatterCandleBubbleChartDataSet>
BarLineScatterCandleBubbleChartDataSet::create() {
  return std::shared_ptr<BarLineScatterCandleBubbleChartDataSet>(
      new BarLineScatterCandleBubbleChartDataSet());
}

std::shared_ptr<BarLineScatterCandleBubbleChartDataSet>
BarLineScatterCandleBubbleChartDataSet::createWithLabel(std::optional<QString> label) {
  auto set = create();
  set->initWithLabel(std::move(label));
  return set;
}

std::shared_ptr<BarLineScatterCandleBubbleChartDataSet>
BarLineScatterCandleBubbleChartDataSet::createWithValues(std::vector<ChartDataEntryPtr> values,
                                                         std::optional<QString> label) {
  auto set = create();
  set->initWithValues(std::move(values), std::move(label));
  return set;
}

// Must return this class: an object of a parent class would fail the cast in copySettingsTo and
// miss the highlight style.
std::shared_ptr<ChartBaseDataSet> BarLineScatterCandleBubbleChartDataSet::newInstance() const {
  return create();
}

void BarLineScatterCandleBubbleChartDataSet::copySettingsTo(ChartBaseDataSet& copy) const {
  ChartDataSet::copySettingsTo(copy);
  // The copy arrives as the base type; if it cannot hold highlight settings, it keeps just what
  // the parent call gave it.
  auto* set = dynamic_cast<BarLineScatterCandleBubbleChartDataSet*>(&copy);
  if (!set) return;
  set->setHighlightColor(highlightColor());
  set->setHighlightLineWidth(highlightLineWidth());
  set->setHighlightLineDashPhase(highlightLineDashPhase());
  set->setHighlightLineDashLengths(highlightLineDashLengths());
}

}  // namespace chartengine
