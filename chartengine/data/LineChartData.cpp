/*
 * Creates line chart data in shared ownership, either empty or filled through initWithDataSets; a
 * single data set takes the list route too.
 */
#include "chartengine/data/LineChartData.h"

namespace chartengine {

std::shared_ptr<LineChartData> LineChartData::create() {
  return std::shared_ptr<LineChartData>(new LineChartData());
}

std::shared_ptr<LineChartData> LineChartData::createWithDataSets(
    std::vector<IChartDataSetPtr> dataSets) {
  std::shared_ptr<LineChartData> data(new LineChartData());
  data->initWithDataSets(std::move(dataSets));
  return data;
}

std::shared_ptr<LineChartData> LineChartData::createWithDataSet(IChartDataSetPtr dataSet) {
  std::vector<IChartDataSetPtr> list;
  // A null data set gives an empty list, not a list holding null.
  if (dataSet) list.push_back(std::move(dataSet));
  return createWithDataSets(std::move(list));
}

}  // namespace chartengine
