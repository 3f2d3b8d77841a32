/*
 * Makes candle chart data as shared objects; the one-set factory delegates to the list factory,
 * which creates the object before running the inherited init.
 */
#include "chartengine/data/CandleChartData.h"

namespace chartengine {

std::shared_ptr<CandleChartData> CandleChartData::create() {
  return std::shared_ptr<CandleChartData>(new CandleChartData());
}

std::shared_ptr<CandleChartData> CandleChartData::createWithDataSets(
    std::vector<IChartDataSetPtr> dataSets) {
  std::shared_ptr<CandleChartData> data(new CandleChartData());
  data->initWithDataSets(std::move(dataSets));
  return data;
}

std::shared_ptr<CandleChartData> CandleChartData::createWithDataSet(IChartDataSetPtr dataSet) {
  std::vector<IChartDataSetPtr> list;
  // Skips a null set, so it yields data with no sets.
  if (dataSet) list.push_back(std::move(dataSet));
  return createWithDataSets(std::move(list));
}

}  // namespace chartengine
