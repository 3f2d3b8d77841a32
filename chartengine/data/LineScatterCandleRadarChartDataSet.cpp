/*
 * Creates data sets that carry the two highlight indicator switches, and copies those switches
 * between sets. Each filling factory starts from an empty set and then initialises it, with a
 * label alone or with entries and a label.
 */
#include "chartengine/data/LineScatterCandleRadarChartDataSet.h"

namespace chartengine {

std::shared_ptr<LineScatterCandleRadarChartDataSet> LineScatterCandleRadarChartDataSet::create() {
  return std::shared_ptr<LineScatterCandleRadarChartDataSet>(
      new LineScatterCandleRadarChartDataSet());
}

std::shared_ptr<LineScatterCandleRadarChartDataSet>
LineScatterCandleRadarChartDataSet::createWithLabel(std::optional<QString> label) {
  auto set = create();
  set->initWithLabel(std::move(label));
  return set;
}

std::shared_ptr<LineScatterCandleRadarChartDataSet>
LineScatterCandleRadarChartDataSet::createWithValues(std::vector<ChartDataEntryPtr> values,
                                                     std::optional<QString> label) {
  auto set = create();
  set->initWithValues(std::move(values), std::move(label));
  return set;
}

void LineScatterCandleRadarChartDataSet::setDrawHighlightIndicators(bool enabled) {
  // Uses the two individual setters, so an override of either one also takes effect here.
  setDrawHorizontalHighlightIndicatorEnabled(enabled);
  setDrawVerticalHighlightIndicatorEnabled(enabled);
}

std::shared_ptr<ChartBaseDataSet> LineScatterCandleRadarChartDataSet::newInstance() const {
  // Subclasses override this to return their own class; otherwise their part of copySettingsTo
  // would find a set of the wrong type.
  return create();
}

void LineScatterCandleRadarChartDataSet::copySettingsTo(ChartBaseDataSet& copy) const {
  // The base settings are copied before the type check, so they reach the copy whatever its class.
  BarLineScatterCandleBubbleChartDataSet::copySettingsTo(copy);
  auto* set = dynamic_cast<LineScatterCandleRadarChartDataSet*>(&copy);
  if (!set) return;
  set->setDrawHorizontalHighlightIndicatorEnabled(drawHorizontalHighlightIndicatorEnabled());
  set->setDrawVerticalHighlightIndicatorEnabled(drawVerticalHighlightIndicatorEnabled());
}

}  // namespace chartengine
