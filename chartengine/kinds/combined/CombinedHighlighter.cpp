/*
 * Collects the candidate highlights of a combined chart for one touch by walking the sub-data in
 * allData order. Bar data is handed to the bar highlighter set up in the constructor, while other
 * data is searched set by set. Each result is stamped with the position of its sub-data, which
 * tells apart equal data set indices from different sub-data.
 */
#include "chartengine/kinds/combined/CombinedHighlighter.h"

#include "chartengine/data/Highlight.h"
#include "chartengine/kinds/bar/BarChartData.h"
#include "chartengine/kinds/bar/BarHighlighter.h"
#include "chartengine/kinds/combined/CombinedChartData.h"
#include "chartengine/kinds/combined/CombinedChartDataProvider.h"

namespace chartengine {

CombinedHighlighter::CombinedHighlighter(
    std::weak_ptr<ChartDataProvider> chart,
    const std::shared_ptr<BarChartDataProvider>& barDataProvider)
    : ChartHighlighter(std::move(chart)) {
  if (barDataProvider && barDataProvider->barData()) {
    barHighlighter_ =
        std::make_shared<BarHighlighter>(std::weak_ptr<ChartDataProvider>(barDataProvider));
  }
}

ChartHighlighter::Highlights CombinedHighlighter::getHighlightsWithXValue(double xValue, double x,
                                                                          double y) {
  Highlights values;
  const auto provider = std::dynamic_pointer_cast<CombinedChartDataProvider>(chart());
  const auto combined = provider ? provider->combinedData() : nullptr;
  if (!combined) return values;
  const auto all = combined->allData();
  for (size_t i = 0; i < all.size(); ++i) {
    const auto& data = all[i];
    const auto dataIndex = static_cast<qint64>(i);
    if (barHighlighter_ && std::dynamic_pointer_cast<BarChartData>(data)) {
      // The bar highlighter takes the touch point itself, not xValue. When it finds nothing, the
      // sub-data is still finished, so its bar sets are not searched a second time below.
      if (auto high = barHighlighter_->getHighlightWithX(x, y)) {
        high->setDataIndex(dataIndex);
        values.push_back(std::move(high));
      }
      continue;
    }
    const qint64 count = data->dataSetCount();
    for (qint64 j = 0; j < count; ++j) {
      const auto set = data->getDataSetByIndex(j);
      if (!set || !set->isHighlightEnabled()) continue;
      // Here j counts within this sub-data only and starts again at 0 for the next.
      if (auto high = buildHighlightWithDataSet(set, j, xValue, ChartDataSetRounding::closest)) {
        high->setDataIndex(dataIndex);
        values.push_back(std::move(high));
      }
    }
  }
  return values;
}

}  // namespace chartengine
