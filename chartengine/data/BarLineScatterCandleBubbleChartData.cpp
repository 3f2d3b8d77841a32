/*
 * Builds chart data as shared objects, either empty, from a list of data sets or from one. The
 * one-set factory wraps its argument in a list and hands it to the list factory, so both run the
 * same init step.
 */
#include "chartengine/data/BarLineScatterCandleBubbleChartData.h"

namespace chartengine {

std::shared_ptr<BarLineScatterCandleBubbleChartData> BarLineScatterCandleBubbleChartData::create() {
  return std::shared_ptr<BarLineScatterCandleBubbleChartData>(
      new BarLineScatterCandleBubbleChartData());
}

std::shared_ptr<BarLineScatterCandleBubbleChartData>
BarLineScatterCandleBubbleChartData::createWithDataSets(std::vector<IChartDataSetPtr> dataSets) {
  std::shared_ptr<BarLineScatterCandleBubbleChartData> data(
      new BarLineScatterCandleBubbleChartData());
  data->initWithDataSets(std::move(dataSets));
  return data;
}

std::shared_ptr<BarLineScatterCandleBubbleChartData>
BarLineScatterCandleBubbleChartData::createWithDataSet(IChartDataSetPtr dataSet) {
  std::vector<IChartDataSetPtr> list;
  // A null data set leaves the list empty, instead of passing on a list with a null in it.
  if (dataSet) list.push_back(std::move(dataSet));
  return createWithDataSets(std::move(list));
}

}  // namespace chartengine
