/*
 * Sets up the radar defaults in the constructor and makes new sets through factories.
 * createWithValues() first makes an empty set and then fills it, so both factories start from the
 * same defaults.
 */
#include "chartengine/kinds/radar/RadarChartDataSet.h"

namespace chartengine {

RadarChartDataSet::RadarChartDataSet() : highlightCircleFillColor_(makeNSUIColor(255, 255, 255)) {
  setValueFont(chartSystemFont(13.0));
}

std::shared_ptr<RadarChartDataSet> RadarChartDataSet::create() {
  return std::shared_ptr<RadarChartDataSet>(new RadarChartDataSet());
}

std::shared_ptr<RadarChartDataSet> RadarChartDataSet::createWithValues(
    std::vector<ChartDataEntryPtr> values, std::optional<QString> label) {
  auto set = create();
  set->initWithValues(std::move(values), std::move(label));
  return set;
}

std::shared_ptr<ChartBaseDataSet> RadarChartDataSet::newInstance() const {
  return create();
}

}  // namespace chartengine
