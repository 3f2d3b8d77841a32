/*
 * Sets the starting look of a pie's slices, limits their spacing and supports copying. A copy
 * needs newInstance to supply an object of this type, since copySettingsTo adds the pie settings
 * only when its target is a PieChartDataSet.
 */
#include "chartengine/kinds/pie/PieChartDataSet.h"

namespace chartengine {
namespace {

constexpr double kMaximumSliceSpace = 20;

}  // namespace

PieChartDataSet::PieChartDataSet() : valueLineColor_(makeNSUIColor(0, 0, 0)) {
  setValueTextColor(makeNSUIColor(255, 255, 255));
  setValueFont(chartSystemFont(13.0));
}

std::shared_ptr<PieChartDataSet> PieChartDataSet::create() {
  return std::shared_ptr<PieChartDataSet>(new PieChartDataSet());
}

std::shared_ptr<PieChartDataSet> PieChartDataSet::createWithValues(
    std::vector<ChartDataEntryPtr> values, std::optional<QString> label) {
  auto set = create();
  set->initWithValues(std::move(values), std::move(label));
  return set;
}

void PieChartDataSet::calcMinMaxWithEntry(const ChartDataEntryPtr& entry) {
  calcMinMaxYWithEntry(entry);
}

// Keeps the stored space within 0 to 20: 25 becomes 20 and -3 becomes 0, so readers need not
// handle a negative gap.
void PieChartDataSet::setSliceSpace(double space) {
  // NaN fails both comparisons and is stored as 0.
  sliceSpace_ = space > kMaximumSliceSpace ? kMaximumSliceSpace : (space > 0 ? space : 0.0);
}

std::shared_ptr<ChartBaseDataSet> PieChartDataSet::newInstance() const {
  return create();
}

void PieChartDataSet::copySettingsTo(ChartBaseDataSet& copy) const {
  ChartDataSet::copySettingsTo(copy);
  auto* set = dynamic_cast<PieChartDataSet*>(&copy);
  // A target of another type keeps just the settings copied by the base.
  if (!set) return;
  set->sliceSpace_ = sliceSpace_;
  set->selectionShift_ = selectionShift_;
}

}  // namespace chartengine
