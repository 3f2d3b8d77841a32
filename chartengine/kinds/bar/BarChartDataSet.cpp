/*
 * Sets up bar data sets, measures their stacks and widens the y extremes by whole stacks. Both
 * factories construct the object first and then call initializeWithValues, which sets the
 * highlight colour and the stack statistics. Copies receive those statistics directly, without
 * measuring again.
 */
#include "chartengine/kinds/bar/BarChartDataSet.h"

#include <cmath>

#include "chartengine/kinds/bar/BarChartDataEntry.h"

namespace chartengine {

BarChartDataSet::BarChartDataSet()
    : barShadowColor_(makeNSUIColor(215, 215, 215)), barBorderColor_(makeNSUIColor(0, 0, 0)) {}

std::shared_ptr<BarChartDataSet> BarChartDataSet::create() {
  auto set = std::shared_ptr<BarChartDataSet>(new BarChartDataSet());
  set->initializeWithValues({});
  return set;
}

std::shared_ptr<BarChartDataSet> BarChartDataSet::createWithValues(
    std::vector<ChartDataEntryPtr> values, std::optional<QString> label) {
  auto set = std::shared_ptr<BarChartDataSet>(new BarChartDataSet());
  set->initWithValues(std::move(values), std::move(label));
  // Reads the entries back from the set because the argument has been moved from.
  set->initializeWithValues(set->values());
  return set;
}

// Entries with three values, one plain y and two values give a stack size of 3 and 6 counted
// segments. An empty value list adds nothing to the count, while an entry that is not a bar counts
// as one.
void BarChartDataSet::initializeWithValues(const std::vector<ChartDataEntryPtr>& values) {
  setHighlightColor(makeNSUIColor(0, 0, 0));
  for (const auto& entry : values) {
    const auto* bar = dynamic_cast<const BarChartDataEntry*>(entry.get());
    if (!bar || !bar->yValues()) continue;
    const auto count = static_cast<qint64>(bar->yValues()->size());
    if (count > stackSize_) stackSize_ = count;
  }
  entryCountStacks_ = 0;
  for (const auto& entry : values) {
    const auto* bar = dynamic_cast<const BarChartDataEntry*>(entry.get());
    if (bar && bar->yValues())
      entryCountStacks_ += static_cast<qint64>(bar->yValues()->size());
    else
      entryCountStacks_ += 1;
  }
}

void BarChartDataSet::calcMinMaxWithEntry(const ChartDataEntryPtr& entry) {
  const auto* bar = dynamic_cast<const BarChartDataEntry*>(entry.get());
  if (!bar || std::isnan(bar->y())) return;
  if (!bar->yValues()) {
    const double y = bar->y();
    if (y < yMin_) yMin_ = y;
    if (y > yMax_) yMax_ = y;
  } else {
    // Values −2 and 5 widen the extremes to −2 and 5, although the entry's y is only 3.
    if (-bar->negativeSum() < yMin_) yMin_ = -bar->negativeSum();
    if (bar->positiveSum() > yMax_) yMax_ = bar->positiveSum();
  }
  calcMinMaxXWithEntry(entry);
}

std::shared_ptr<ChartBaseDataSet> BarChartDataSet::newInstance() const {
  // The new set starts with stack size 1 and no counted entries until copySettingsTo fills them
  // in.
  return create();
}

void BarChartDataSet::copySettingsTo(ChartBaseDataSet& copy) const {
  BarLineScatterCandleBubbleChartDataSet::copySettingsTo(copy);
  auto* set = dynamic_cast<BarChartDataSet*>(&copy);
  // A target of another type keeps just the settings the base class copied.
  if (!set) return;
  set->stackSize_ = stackSize_;
  set->entryCountStacks_ = entryCountStacks_;
  set->setStackLabels(stackLabels());
  set->setBarShadowColor(barShadowColor());
  set->setBarBorderWidth(barBorderWidth());
  set->setBarBorderColor(barBorderColor());
  set->setHighlightAlpha(highlightAlpha());
}

}  // namespace chartengine
