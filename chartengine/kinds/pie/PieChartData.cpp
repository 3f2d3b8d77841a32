/*
 * Narrows the general chart data to a single pie by answering lookups from the front of dataSets_.
 * The factories and setDataSet turn a null set into an empty list, which the lookups then report
 * as null or 0. The pie renderer takes the value sum and the index lookup from here.
 */
#include "chartengine/kinds/pie/PieChartData.h"

#include <cmath>

#include "chartengine/data/Highlight.h"
#include "chartengine/rendering/ChartNumbers.h"
#include "chartengine/rendering/IPieChartDataSet.h"

namespace chartengine {

// The constructor is protected, which std::make_shared cannot reach, hence the plain new.
std::shared_ptr<PieChartData> PieChartData::create() {
  return std::shared_ptr<PieChartData>(new PieChartData());
}

std::shared_ptr<PieChartData> PieChartData::createWithDataSets(
    std::vector<IChartDataSetPtr> dataSets) {
  std::shared_ptr<PieChartData> data(new PieChartData());
  data->initWithDataSets(std::move(dataSets));
  return data;
}

std::shared_ptr<PieChartData> PieChartData::createWithDataSet(IChartDataSetPtr dataSet) {
  std::vector<IChartDataSetPtr> list;
  if (dataSet) list.push_back(std::move(dataSet));
  return createWithDataSets(std::move(list));
}

// Only the front set is tried: when it is of another type the answer is null, even if a pie data
// set follows.
std::shared_ptr<IPieChartDataSet> PieChartData::dataSet() const {
  if (dataSets_.empty()) return nullptr;
  return std::dynamic_pointer_cast<IPieChartDataSet>(dataSets_.front());
}

void PieChartData::setDataSet(const std::shared_ptr<IPieChartDataSet>& dataSet) {
  std::vector<IChartDataSetPtr> list;
  if (dataSet) list.push_back(dataSet);
  setDataSets(std::move(list));
}

IChartDataSetPtr PieChartData::getDataSetByIndex(qint64 index) const {
  if (index != 0 || dataSets_.empty()) return nullptr;
  return dataSets_.front();
}

// A first set without a label matches nothing, not even an empty string.
IChartDataSetPtr PieChartData::getDataSetByLabel(const QString& label, bool ignorecase) const {
  if (dataSets_.empty()) return nullptr;
  const auto first = dataSets_.front();
  const auto firstLabel = first->label();
  if (!firstLabel) return nullptr;
  const Qt::CaseSensitivity sensitivity = ignorecase ? Qt::CaseInsensitive : Qt::CaseSensitive;
  return QString::compare(*firstLabel, label, sensitivity) == 0 ? first : nullptr;
}

ChartDataEntryPtr PieChartData::entryForHighlight(const Highlight& highlight) const {
  const auto set = dataSet();
  const double x = highlight.x();
  // The sign is tested before truncation, because -0.5 would otherwise truncate to 0 and select
  // the first slice. An x of 2.7 selects index 2.
  if (!set || !std::isfinite(x) || x < 0) return nullptr;
  return set->entryForIndex(ChartNumbers::truncatedToInt64(x));
}

bool PieChartData::removeDataSetByIndex(qint64) {
  return false;
}

// Values are added with their sign, so the sum can be 0 with entries present; callers that divide
// by it must check.
double PieChartData::yValueSum() const {
  const auto set = dataSet();
  if (!set) return 0;
  double sum = 0;
  const qint64 count = set->entryCount();
  for (qint64 i = 0; i < count; ++i)
    if (const auto entry = set->entryForIndex(i)) sum += entry->y();
  return sum;
}

}  // namespace chartengine
