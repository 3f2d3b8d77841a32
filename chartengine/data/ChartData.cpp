/*
 * Keeps an ordered list of data sets and the extremes derived from it in step. Replacing the list
 * or removing from it recomputes all extremes, while adding a set or an entry only widens them.
 * The recomputation reads what the sets report about themselves, so after a set has been changed
 * directly, notifyDataChanged has to be called to bring the totals up to date. Null sets are
 * dropped before they are stored, which is why the loops over the list use its elements without a
 * test. Calls that take an index check its range first.
 */
#include "chartengine/data/ChartData.h"

#include <cstdio>

#include "chartengine/data/Highlight.h"

namespace chartengine {

// The constructor is protected, so std::make_shared could not call it.
std::shared_ptr<ChartData> ChartData::create() {
  return std::shared_ptr<ChartData>(new ChartData());
}

std::shared_ptr<ChartData> ChartData::createWithDataSets(std::vector<IChartDataSetPtr> dataSets) {
  std::shared_ptr<ChartData> data(new ChartData());
  data->initWithDataSets(std::move(dataSets));
  return data;
}

std::shared_ptr<ChartData> ChartData::createWithDataSet(IChartDataSetPtr dataSet) {
  std::vector<IChartDataSetPtr> list;
  if (dataSet) list.push_back(std::move(dataSet));
  return createWithDataSets(std::move(list));
}

// Drops nulls, stores the list and only then calls the virtual initialize. It passes the member,
// because the parameter has been moved from by then.
void ChartData::initWithDataSets(std::vector<IChartDataSetPtr> dataSets) {
  std::erase(dataSets, nullptr);
  dataSets_ = std::move(dataSets);
  initialize(dataSets_);
}

// The argument is not used here; the extremes are computed from the stored list, which therefore
// has to be in place already.
void ChartData::initialize(const std::vector<IChartDataSetPtr>&) {
  notifyDataChanged();
}

void ChartData::notifyDataChanged() {
  calcMinMax();
}

// The sets must get the range before calcMinMax runs, because that only gathers the extremes they
// report.
void ChartData::calcMinMaxYFromX(double fromX, double toX) {
  for (const auto& set : dataSets_)
    set->calcMinMaxYFromX(fromX, toX);
  calcMinMax();
}

// Starts each maximum at the lowest double and each minimum at the largest, so the first ordinary
// value replaces them. With no data sets they stay there.
void ChartData::calcMinMax() {
  yMax_ = kResetMax;
  yMin_ = kResetMin;
  xMax_ = kResetMax;
  xMin_ = kResetMin;
  for (const auto& set : dataSets_)
    calcMinMaxWithDataSet(set);

  // The pass above has widened the side extremes too; they are reset here and gathered again, one
  // side at a time.
  leftAxisMax_ = kResetMax;
  leftAxisMin_ = kResetMin;
  rightAxisMax_ = kResetMax;
  rightAxisMin_ = kResetMin;

  // Starts from the first left set and widens by the others: left sets with y from 2 to 5 and from
  // 1 to 4 give 1 to 5. Without a left set the reset values remain, and getYMin and getYMax take
  // them as the sign of an empty side.
  if (const auto firstLeft = getFirstLeftWithDataSets(dataSets_)) {
    leftAxisMax_ = firstLeft->yMax();
    leftAxisMin_ = firstLeft->yMin();
    for (const auto& set : dataSets_) {
      if (set->axisDependency() != AxisDependency::left) continue;
      if (set->yMin() < leftAxisMin_) leftAxisMin_ = set->yMin();
      if (set->yMax() > leftAxisMax_) leftAxisMax_ = set->yMax();
    }
  }
  if (const auto firstRight = getFirstRightWithDataSets(dataSets_)) {
    rightAxisMax_ = firstRight->yMax();
    rightAxisMin_ = firstRight->yMin();
    for (const auto& set : dataSets_) {
      // Whatever is not left counts as right, as in getFirstRightWithDataSets.
      if (set->axisDependency() == AxisDependency::left) continue;
      if (set->yMin() < rightAxisMin_) rightAxisMin_ = set->yMin();
      if (set->yMax() > rightAxisMax_) rightAxisMax_ = set->yMax();
    }
  }
}

// Only widens, so it fits an added entry but not a removed one. A NaN coordinate fails every
// comparison and changes nothing.
void ChartData::calcMinMaxWithEntry(const ChartDataEntryPtr& entry, AxisDependency axis) {
  if (!entry) return;
  const double x = entry->x();
  const double y = entry->y();
  if (yMax_ < y) yMax_ = y;
  if (yMin_ > y) yMin_ = y;
  if (xMax_ < x) xMax_ = x;
  if (xMin_ > x) xMin_ = x;
  if (axis == AxisDependency::left) {
    if (leftAxisMax_ < y) leftAxisMax_ = y;
    if (leftAxisMin_ > y) leftAxisMin_ = y;
  } else {
    if (rightAxisMax_ < y) rightAxisMax_ = y;
    if (rightAxisMin_ > y) rightAxisMin_ = y;
  }
}

// Widens the overall extremes and those of the set's own side; the other side is left alone. If
// the maximum is 5 and the set reports 7, it becomes 7, while a report of 3 changes nothing.
void ChartData::calcMinMaxWithDataSet(const IChartDataSetPtr& dataSet) {
  if (!dataSet) return;
  if (yMax_ < dataSet->yMax()) yMax_ = dataSet->yMax();
  if (yMin_ > dataSet->yMin()) yMin_ = dataSet->yMin();
  if (xMax_ < dataSet->xMax()) xMax_ = dataSet->xMax();
  if (xMin_ > dataSet->xMin()) xMin_ = dataSet->xMin();
  if (dataSet->axisDependency() == AxisDependency::left) {
    if (leftAxisMax_ < dataSet->yMax()) leftAxisMax_ = dataSet->yMax();
    if (leftAxisMin_ > dataSet->yMin()) leftAxisMin_ = dataSet->yMin();
  } else {
    if (rightAxisMax_ < dataSet->yMax()) rightAxisMax_ = dataSet->yMax();
    if (rightAxisMin_ > dataSet->yMin()) rightAxisMin_ = dataSet->yMin();
  }
}

// A side still at its reset value has had no data, so the other side answers. If both are empty,
// the result is the reset value itself, the largest double.
double ChartData::getYMin(AxisDependency axis) const {
  if (axis == AxisDependency::left) return leftAxisMin_ == kResetMin ? rightAxisMin_ : leftAxisMin_;
  return rightAxisMin_ == kResetMin ? leftAxisMin_ : rightAxisMin_;
}

// Mirrors getYMin: with only right sets, whose maximum is 8, asking for the left side gives 8 as
// well.
double ChartData::getYMax(AxisDependency axis) const {
  if (axis == AxisDependency::left) return leftAxisMax_ == kResetMax ? rightAxisMax_ : leftAxisMax_;
  return rightAxisMax_ == kResetMax ? leftAxisMax_ : rightAxisMax_;
}

void ChartData::setDataSets(std::vector<IChartDataSetPtr> dataSets) {
  std::erase(dataSets, nullptr);
  dataSets_ = std::move(dataSets);
  notifyDataChanged();
}

// The first match in list order wins, so a later set with the same label is not found. Sets
// without a label are passed over, and -1 means no match.
qint64 ChartData::getDataSetIndexByLabel(const QString& label, bool ignorecase) const {
  const Qt::CaseSensitivity sensitivity = ignorecase ? Qt::CaseInsensitive : Qt::CaseSensitive;
  for (size_t i = 0; i < dataSets_.size(); ++i) {
    const auto setLabel = dataSets_[i]->label();
    if (!setLabel) continue;
    if (QString::compare(*setLabel, label, sensitivity) == 0) return static_cast<qint64>(i);
  }
  return -1;
}

// Sets without a label are left out, so a position in the result need not be the index of a data
// set.
std::vector<QString> ChartData::dataSetLabels() const {
  std::vector<QString> labels;
  for (const auto& set : dataSets_)
    if (const auto setLabel = set->label()) labels.push_back(*setLabel);
  return labels;
}

// The highlight may carry an index that does not fit the current list; it then gives null, as does
// a set that returns no entry for the x.
ChartDataEntryPtr ChartData::entryForHighlight(const Highlight& highlight) const {
  const qint64 index = highlight.dataSetIndex();
  if (index < 0 || index >= dataSetCount()) return nullptr;
  return dataSets_[static_cast<size_t>(index)]->entryForXValue(highlight.x());
}

IChartDataSetPtr ChartData::getDataSetByLabel(const QString& label, bool ignorecase) const {
  const qint64 index = getDataSetIndexByLabel(label, ignorecase);
  // The -1 for an unknown label ends here as null.
  if (index < 0 || index >= dataSetCount()) return nullptr;
  return dataSets_[static_cast<size_t>(index)];
}

IChartDataSetPtr ChartData::getDataSetByIndex(qint64 index) const {
  if (index < 0 || index >= dataSetCount()) return nullptr;
  return dataSets_[static_cast<size_t>(index)];
}

// Widening is enough, because another set can never shrink the range. Duplicates are not checked:
// the same set added twice is stored twice.
void ChartData::addDataSet(const IChartDataSetPtr& dataSet) {
  if (!dataSet) return;
  calcMinMaxWithDataSet(dataSet);
  dataSets_.push_back(dataSet);
}

// Looks the set up by identity and removes its first occurrence only.
bool ChartData::removeDataSet(const IChartDataSetPtr& dataSet) {
  if (!dataSet) return false;
  const qint64 index = indexOfDataSet(dataSet);
  if (index < 0) return false;
  return removeDataSetByIndex(index);
}

bool ChartData::removeDataSetByIndex(qint64 index) {
  if (index < 0 || index >= dataSetCount()) return false;
  dataSets_.erase(dataSets_.begin() + static_cast<std::ptrdiff_t>(index));
  // The removed set may have held an extreme, and only a full pass can narrow the range.
  calcMinMax();
  return true;
}

// The set decides whether it takes the entry; the totals are widened only after it has accepted,
// using the side that the set belongs to.
void ChartData::addEntry(const ChartDataEntryPtr& entry, qint64 dataSetIndex) {
  if (dataSetIndex < 0 || dataSetIndex >= dataSetCount()) {
    std::printf(
        "ChartData.addEntry() - Cannot add Entry because dataSetIndex too high or too "
        "low.\n");
    std::fflush(stdout);
    return;
  }
  const auto& set = dataSets_[static_cast<size_t>(dataSetIndex)];
  if (!set->addEntry(entry)) return;
  calcMinMaxWithEntry(entry, set->axisDependency());
}

bool ChartData::removeEntry(const ChartDataEntryPtr& entry, qint64 dataSetIndex) {
  if (dataSetIndex < 0 || dataSetIndex >= dataSetCount()) return false;
  const bool removed = dataSets_[static_cast<size_t>(dataSetIndex)]->removeEntry(entry);
  // The entry may have been an extreme, so the totals are gathered again from the sets.
  if (removed) calcMinMax();
  return removed;
}

// Removes whichever entry the set returns for this x, by way of removeEntry, so the extremes are
// brought up to date there.
bool ChartData::removeEntryWithXValue(double xValue, qint64 dataSetIndex) {
  if (dataSetIndex < 0 || dataSetIndex >= dataSetCount()) return false;
  const auto entry = dataSets_[static_cast<size_t>(dataSetIndex)]->entryForXValue(xValue);
  if (!entry) return false;
  return removeEntry(entry, dataSetIndex);
}

// Asks each set for its entry at this x and compares by identity. An entry is therefore not found
// when its set returns a different one for the same x.
IChartDataSetPtr ChartData::getDataSetForEntry(const ChartDataEntryPtr& entry) const {
  if (!entry) return nullptr;
  for (const auto& set : dataSets_)
    if (set->entryForXValue(entry->x()) == entry) return set;
  return nullptr;
}

qint64 ChartData::indexOfDataSet(const IChartDataSetPtr& dataSet) const {
  for (size_t i = 0; i < dataSets_.size(); ++i)
    if (dataSets_[i] == dataSet) return static_cast<qint64>(i);
  return -1;
}

// Tests for null because the list comes from the caller and need not be the filtered member.
IChartDataSetPtr ChartData::getFirstLeftWithDataSets(
    const std::vector<IChartDataSetPtr>& dataSets) const {
  for (const auto& set : dataSets)
    if (set && set->axisDependency() == AxisDependency::left) return set;
  return nullptr;
}

IChartDataSetPtr ChartData::getFirstRightWithDataSets(
    const std::vector<IChartDataSetPtr>& dataSets) const {
  for (const auto& set : dataSets)
    if (set && set->axisDependency() != AxisDependency::left) return set;
  return nullptr;
}

// Joins the colours in list order and keeps repeats, so sets with 2 and 3 colours give 5.
std::vector<NSUIColor> ChartData::getColors() const {
  std::vector<NSUIColor> colors;
  for (const auto& set : dataSets_) {
    // The local copy makes sure that both iterators below belong to the same container.
    const auto setColors = set->colors();
    colors.insert(colors.end(), setColors.begin(), setColors.end());
  }
  return colors;
}

// All sets receive the same formatter object, not one each.
void ChartData::setValueFormatter(std::shared_ptr<IChartValueFormatter> formatter) {
  if (!formatter) return;
  for (const auto& set : dataSets_)
    set->setValueFormatter(formatter);
}

void ChartData::setValueTextColor(const NSUIColor& color) {
  if (!color) return;
  for (const auto& set : dataSets_)
    set->setValueTextColor(color);
}

void ChartData::setValueFont(const std::optional<NSUIFont>& font) {
  if (!font) return;
  for (const auto& set : dataSets_)
    set->setValueFont(*font);
}

void ChartData::setDrawValues(bool enabled) {
  for (const auto& set : dataSets_)
    set->setDrawValuesEnabled(enabled);
}

bool ChartData::highlightEnabled() const {
  for (const auto& set : dataSets_)
    if (!set->highlightEnabled()) return false;
  return true;
}

void ChartData::setHighlightEnabled(bool enabled) {
  for (const auto& set : dataSets_)
    set->setHighlightEnabled(enabled);
}

// Leaves the list empty and the extremes at their reset values, so yMin() then returns the largest
// double and yMax() the lowest.
void ChartData::clearValues() {
  setDataSets({});
  notifyDataChanged();
}

bool ChartData::containsWithDataSet(const IChartDataSetPtr& dataSet) const {
  return indexOfDataSet(dataSet) >= 0;
}

qint64 ChartData::entryCount() const {
  qint64 count = 0;
  for (const auto& set : dataSets_)
    count += set->entryCount();
  return count;
}

// The strict comparison lets the earliest set win a tie: counts of 3, 7 and 7 give the second set.
// An empty list gives null.
IChartDataSetPtr ChartData::maxEntryCountSet() const {
  IChartDataSetPtr largest;
  for (const auto& set : dataSets_)
    if (!largest || set->entryCount() > largest->entryCount()) largest = set;
  return largest;
}

}  // namespace chartengine
