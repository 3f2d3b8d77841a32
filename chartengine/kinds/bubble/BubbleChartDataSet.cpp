/*
 * Builds bubble data sets and keeps their extremes, including the largest size, which the renderer
 * divides by when sizes are normalised.
 */
#include "chartengine/kinds/bubble/BubbleChartDataSet.h"

#include "chartengine/kinds/bubble/BubbleChartDataEntry.h"

namespace chartengine {

std::shared_ptr<BubbleChartDataSet> BubbleChartDataSet::create() {
  return std::shared_ptr<BubbleChartDataSet>(new BubbleChartDataSet());
}

std::shared_ptr<BubbleChartDataSet> BubbleChartDataSet::createWithLabel(
    std::optional<QString> label) {
  auto set = create();
  set->initWithLabel(std::move(label));
  return set;
}

std::shared_ptr<BubbleChartDataSet> BubbleChartDataSet::createWithValues(
    std::vector<ChartDataEntryPtr> values, std::optional<QString> label) {
  auto set = create();
  set->initWithValues(std::move(values), std::move(label));
  return set;
}

void BubbleChartDataSet::calcMinMaxWithEntry(const ChartDataEntryPtr& entry) {
  const auto* bubble = dynamic_cast<const BubbleChartDataEntry*>(entry.get());
  if (!bubble) return;
  BarLineScatterCandleBubbleChartDataSet::calcMinMaxWithEntry(entry);
  // Sizes 4, 9 and 2 leave 9. Negative sizes never raise the starting 0, and a NaN size fails the
  // comparison and changes nothing.
  if (bubble->size() > maxSize_) maxSize_ = bubble->size();
}

std::shared_ptr<ChartBaseDataSet> BubbleChartDataSet::newInstance() const {
  return create();
}

void BubbleChartDataSet::copySettingsTo(ChartBaseDataSet& copy) const {
  BarLineScatterCandleBubbleChartDataSet::copySettingsTo(copy);
  auto* set = dynamic_cast<BubbleChartDataSet*>(&copy);
  // A copy of another class keeps just the settings the base has given it.
  if (!set) return;
  set->xMin_ = xMin_;
  set->xMax_ = xMax_;
  // Copied as it stands instead of being measured again, so it may exceed every size in the copy.
  set->maxSize_ = maxSize_;
  set->setHighlightCircleWidth(highlightCircleWidth());
}

}  // namespace chartengine
