/*
 * Builds scatter chart data through factories that return shared pointers, and finds the largest
 * shape size among its data sets. The single-set factory goes through the list factory, so both
 * share one initialisation.
 */
#include "chartengine/kinds/scatter/ScatterChartData.h"

#include <cstdio>

#include "chartengine/kinds/scatter/IScatterChartDataSet.h"

namespace chartengine {

std::shared_ptr<ScatterChartData> ScatterChartData::create() {
  return std::shared_ptr<ScatterChartData>(new ScatterChartData());
}

std::shared_ptr<ScatterChartData> ScatterChartData::createWithDataSets(
    std::vector<IChartDataSetPtr> dataSets) {
  std::shared_ptr<ScatterChartData> data(new ScatterChartData());
  data->initWithDataSets(std::move(dataSets));
  return data;
}

std::shared_ptr<ScatterChartData> ScatterChartData::createWithDataSet(IChartDataSetPtr dataSet) {
  std::vector<IChartDataSetPtr> list;
  // A null data set gives data with an empty list instead of a list holding null.
  if (dataSet) list.push_back(std::move(dataSet));
  return createWithDataSets(std::move(list));
}

double ScatterChartData::getGreatestShapeSize() const {
  double greatest = 0;
  for (const auto& set : dataSets_) {
    // The cast also yields null for a null set, which is therefore reported and skipped like one
    // of another kind.
    const auto* scatter = dynamic_cast<const IScatterChartDataSet*>(set.get());
    if (!scatter) {
      std::printf("ScatterChartData: Found a DataSet which is not a ScatterChartDataSet\n");
      std::fflush(stdout);
      continue;
    }
    const double size = scatter->scatterShapeSize();
    if (greatest < size) greatest = size;
  }
  return greatest;
}

}  // namespace chartengine
