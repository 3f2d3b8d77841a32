/*
 * Picks the y value that a line's fill extends to. The set's own range is tested first, then the
 * range of all the chart's data, and last the provider's limits.
 */
#include "chartengine/data/DefaultFillFormatter.h"

#include "chartengine/data/ChartData.h"
#include "chartengine/data/ILineChartDataSet.h"
#include "chartengine/data/LineChartDataProvider.h"

namespace chartengine {

std::shared_ptr<DefaultFillFormatter> DefaultFillFormatter::create() {
  return std::shared_ptr<DefaultFillFormatter>(new DefaultFillFormatter());
}

std::shared_ptr<DefaultFillFormatter> DefaultFillFormatter::createWithBlock(Block block) {
  auto formatter = create();
  formatter->setBlock(std::move(block));
  return formatter;
}

std::shared_ptr<DefaultFillFormatter> DefaultFillFormatter::withBlock(Block block) {
  if (!block) return nullptr;
  return createWithBlock(std::move(block));
}

double DefaultFillFormatter::getFillLinePositionWithDataSet(
    const ILineChartDataSet& dataSet, const LineChartDataProvider& dataProvider) {
  // This local copy keeps the function alive even if the block itself calls setBlock.
  if (const Block fillBlock = block()) return fillBlock(dataSet, dataProvider);
  if (dataSet.yMax() > 0 && dataSet.yMin() < 0) return 0;
  const auto data = dataProvider.data();
  if (!data) return 0;
  // With all data from 5 to 20 and a chart minimum of 2, the fill goes to 2; if another set
  // reaches -3, minSide is 0 instead.
  const double maxSide = data->yMax() > 0 ? 0 : dataProvider.chartYMax();
  const double minSide = data->yMin() < 0 ? 0 : dataProvider.chartYMin();
  return dataSet.yMin() >= 0 ? minSide : maxSide;
}

}  // namespace chartengine
