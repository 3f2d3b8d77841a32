/*
 * Builds the data of a bubble chart through shared-pointer factories, as the constructor is
 * protected, and passes a ring width on to its bubble sets.
 */
#include "chartengine/kinds/bubble/BubbleChartData.h"

#include "chartengine/kinds/bubble/IBubbleChartDataSet.h"

namespace chartengine {

std::shared_ptr<BubbleChartData> BubbleChartData::create() {
  return std::shared_ptr<BubbleChartData>(new BubbleChartData());
}

std::shared_ptr<BubbleChartData> BubbleChartData::createWithDataSets(
    std::vector<IChartDataSetPtr> dataSets) {
  std::shared_ptr<BubbleChartData> data(new BubbleChartData());
  data->initWithDataSets(std::move(dataSets));
  return data;
}

std::shared_ptr<BubbleChartData> BubbleChartData::createWithDataSet(IChartDataSetPtr dataSet) {
  std::vector<IChartDataSetPtr> list;
  // A null set yields data with an empty list, not a list holding a null.
  if (dataSet) list.push_back(std::move(dataSet));
  return createWithDataSets(std::move(list));
}

void BubbleChartData::setHighlightCircleWidth(double width) {
  for (const auto& set : dataSets_) {
    // The cast gives null for a null pointer as well as for another kind of set.
    if (auto* bubbles = dynamic_cast<IBubbleChartDataSet*>(set.get()))
      bubbles->setHighlightCircleWidth(width);
  }
}

}  // namespace chartengine
