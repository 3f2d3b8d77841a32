/*
 * Builds radar data through factories that return shared pointers, and resolves a highlight to its
 * entry by treating x as an index into the data set it names.
 */
#include "chartengine/kinds/radar/RadarChartData.h"

#include <cmath>

#include "chartengine/data/Highlight.h"
#include "chartengine/rendering/ChartNumbers.h"

namespace chartengine {

RadarChartData::RadarChartData() : highlightColor_(makeNSUIColor(255, 187, 115)) {}

std::shared_ptr<RadarChartData> RadarChartData::create() {
  // The constructor is protected, so make_shared couldn't call it.
  return std::shared_ptr<RadarChartData>(new RadarChartData());
}

std::shared_ptr<RadarChartData> RadarChartData::createWithDataSets(
    std::vector<IChartDataSetPtr> dataSets) {
  std::shared_ptr<RadarChartData> data(new RadarChartData());
  data->initWithDataSets(std::move(dataSets));
  return data;
}

std::shared_ptr<RadarChartData> RadarChartData::createWithDataSet(IChartDataSetPtr dataSet) {
  std::vector<IChartDataSetPtr> list;
  // A null data set is dropped, giving data with an empty list.
  if (dataSet) list.push_back(std::move(dataSet));
  return createWithDataSets(std::move(list));
}

ChartDataEntryPtr RadarChartData::entryForHighlight(const Highlight& highlight) const {
  const auto set = getDataSetByIndex(highlight.dataSetIndex());
  if (!set || !std::isfinite(highlight.x())) return nullptr;
  // An x of 2.9 picks entry 2; the finite check above keeps NaN and infinity out of the
  // conversion.
  return set->entryForIndex(ChartNumbers::truncatedToInt64(highlight.x()));
}

}  // namespace chartengine
