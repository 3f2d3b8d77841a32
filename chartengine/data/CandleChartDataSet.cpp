/*
 * Creates candle data sets, limits their bar spacing and widens their value range entry by entry.
 * The range step reads a candle's low and high instead of its midpoint y, then leaves x to the
 * inherited helper.
 */
#include "chartengine/data/CandleChartDataSet.h"

#include "chartengine/data/CandleChartDataEntry.h"

namespace chartengine {

std::shared_ptr<CandleChartDataSet> CandleChartDataSet::create() {
  return std::shared_ptr<CandleChartDataSet>(new CandleChartDataSet());
}

std::shared_ptr<CandleChartDataSet> CandleChartDataSet::createWithValues(
    std::vector<ChartDataEntryPtr> values, std::optional<QString> label) {
  auto set = create();
  set->initWithValues(std::move(values), std::move(label));
  return set;
}

// Clamps to 0 through 0.45: -0.2 is stored as 0 and 0.6 as 0.45.
void CandleChartDataSet::setBarSpace(double space) {
  if (space < 0)
    barSpace_ = 0;
  else if (space > 0.45)
    barSpace_ = 0.45;
  else
    barSpace_ = space;
}

void CandleChartDataSet::calcMinMaxWithEntry(const ChartDataEntryPtr& entry) {
  const auto* candle = dynamic_cast<const CandleChartDataEntry*>(entry.get());
  if (!candle) return;
  // The range only grows here: 9 to 11 becomes 8 to 12 after a candle with low 8 and high 12.
  if (candle->low() < yMin_) yMin_ = candle->low();
  if (candle->high() > yMax_) yMax_ = candle->high();
  calcMinMaxXWithEntry(entry);
}

std::shared_ptr<ChartBaseDataSet> CandleChartDataSet::newInstance() const {
  return create();
}

}  // namespace chartengine
