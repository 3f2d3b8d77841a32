#include "chartengine/data/ChartDataSet.h"

#include <bit>
#include <cmath>
#include <vector>

#include "chartengine/data/EntryRevision.h"

namespace chartengine {
namespace {
constexpr double kResetMax = -std::numeric_limits<double>::max();
constexpr double kResetMin = std::numeric_limits<double>::max();

// A null entry cannot be placed or measured: it is never stored.
std::vector<ChartDataEntryPtr> withoutNullEntries(std::vector<ChartDataEntryPtr> values) {
  std::erase(values, nullptr);
  return values;
}

bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
}  // namespace

std::shared_ptr<ChartDataSet> ChartDataSet::create() {
  return std::shared_ptr<ChartDataSet>(new ChartDataSet());
}

std::shared_ptr<ChartDataSet> ChartDataSet::createWithLabel(std::optional<QString> label) {
  std::shared_ptr<ChartDataSet> set(new ChartDataSet());
  set->initWithLabel(std::move(label));
  return set;
}

std::shared_ptr<ChartDataSet> ChartDataSet::createWithValues(std::vector<ChartDataEntryPtr> values,
                                                             std::optional<QString> label) {
  std::shared_ptr<ChartDataSet> set(new ChartDataSet());
  set->initWithValues(std::move(values), std::move(label));
  return set;
}

std::shared_ptr<ChartDataSet> ChartDataSet::createWithValues(
    std::vector<ChartDataEntryPtr> values) {
  return createWithValues(std::move(values), QStringLiteral("DataSet"));
}

void ChartDataSet::initWithLabel(std::optional<QString> label) {
  setLabel(std::move(label));
}

void ChartDataSet::initWithValues(std::vector<ChartDataEntryPtr> values,
                                  std::optional<QString> label) {
  initWithLabel(std::move(label));
  values_ = withoutNullEntries(std::move(values));
  markColumnsStale();
  calcMinMax();
}

std::shared_ptr<ChartBaseDataSet> ChartDataSet::newInstance() const {
  return create();
}

void ChartDataSet::copySettingsTo(ChartBaseDataSet& copy) const {
  ChartBaseDataSet::copySettingsTo(copy);
  auto* set = dynamic_cast<ChartDataSet*>(&copy);
  if (!set) return;
  set->values_ = values_;
  set->markColumnsStale();
  set->yMax_ = yMax_;
  set->yMin_ = yMin_;
}

void ChartDataSet::setValues(std::vector<ChartDataEntryPtr> values) {
  values_ = withoutNullEntries(std::move(values));
  notifyDataSetChanged();
}

void ChartDataSet::notifyDataSetChanged() {
  markColumnsStale();
  calcMinMax();
}

const EntryColumns& ChartDataSet::columns() const {
  const std::uint64_t revision = EntryRevision::current();
  if (columnsStale_ || columnsRevision_ != revision ||
      columns_.count() != static_cast<qint64>(values_.size())) {
    columns_.assign(values_);
    columnsStale_ = false;
    columnsRevision_ = revision;
    ++columnsGeneration_;
  }
  return columns_;
}

void ChartDataSet::calcMinMax() {
  if (values_.empty()) return;
  yMax_ = kResetMax;
  yMin_ = kResetMin;
  xMax_ = kResetMax;
  xMin_ = kResetMin;
  for (const auto& entry : values_)
    calcMinMaxWithEntry(entry);
}

void ChartDataSet::calcMinMaxYFromX(double fromX, double toX) {
  if (values_.empty()) return;
  yMax_ = kResetMax;
  yMin_ = kResetMin;
  const qint64 from = entryIndexWithX(fromX, ChartDataSetRounding::down);
  const qint64 to = entryIndexWithX(toX, ChartDataSetRounding::up);
  if (to <= from || from < 0) return;
  const qint64 end = std::min<qint64>(to, entryCount());
  const EntryColumns& values = columns();
  WindowExtremes& last = lastWindow_;
  if (last.generation != columnsGeneration_ || last.from != from || last.end != end) {
    values.widenYExtremes(from, end, yMin_, yMax_);
    last = WindowExtremes{columnsGeneration_, from, end, yMin_, yMax_};
  }
  yMin_ = last.yMin;
  yMax_ = last.yMax;
}

void ChartDataSet::calcMinMaxWithEntry(const ChartDataEntryPtr& entry) {
  calcMinMaxXWithEntry(entry);
  calcMinMaxYWithEntry(entry);
}

void ChartDataSet::calcMinMaxXWithEntry(const ChartDataEntryPtr& entry) {
  if (!entry) return;
  const double x = entry->x();
  if (x < xMin_) xMin_ = x;
  if (x > xMax_) xMax_ = x;
}

void ChartDataSet::calcMinMaxYWithEntry(const ChartDataEntryPtr& entry) {
  if (!entry) return;
  const double y = entry->y();
  if (y < yMin_) yMin_ = y;
  if (y > yMax_) yMax_ = y;
}

ChartDataEntryPtr ChartDataSet::entryForIndex(qint64 index) const {
  if (index < 0 || index >= entryCount()) return nullptr;
  return values_[static_cast<size_t>(index)];
}

ChartDataEntryPtr ChartDataSet::entryForXValue(double xValue, ChartDataSetRounding rounding) const {
  const qint64 index = entryIndexWithX(xValue, rounding);
  if (index < 0) return nullptr;
  return entryForIndex(index);
}

ChartDataEntryPtr ChartDataSet::entryForXValue(double xValue) const {
  return entryForXValue(xValue, ChartDataSetRounding::closest);
}

std::vector<ChartDataEntryPtr> ChartDataSet::entriesForXValue(double xValue) const {
  const auto [first, end] = columns().runWithX(xValue);
  return std::vector<ChartDataEntryPtr>(values_.begin() + static_cast<std::ptrdiff_t>(first),
                                        values_.begin() + static_cast<std::ptrdiff_t>(end));
}

qint64 ChartDataSet::entryIndexWithX(double xValue, ChartDataSetRounding rounding) const {
  const EntryColumns& values = columns();
  IndexLookup* last = rounding == ChartDataSetRounding::down ? &lastDown_
                      : rounding == ChartDataSetRounding::up ? &lastUp_
                                                             : nullptr;
  if (!last) return values.indexForX(xValue, rounding);
  if (last->generation != columnsGeneration_ || !sameBits(last->x, xValue))
    *last = IndexLookup{columnsGeneration_, xValue, values.indexForX(xValue, rounding)};
  return last->index;
}

qint64 ChartDataSet::entryIndexWithEntry(const ChartDataEntryPtr& entry) const {
  const qint64 count = entryCount();
  for (qint64 i = 0; i < count; ++i)
    if (values_[static_cast<size_t>(i)] == entry) return i;
  return -1;
}

bool ChartDataSet::addEntry(const ChartDataEntryPtr& entry) {
  if (!entry) return false;
  calcMinMaxWithEntry(entry);
  values_.push_back(entry);
  markColumnsStale();
  return true;
}

bool ChartDataSet::addEntryOrdered(const ChartDataEntryPtr& entry) {
  if (!entry) return false;
  calcMinMaxWithEntry(entry);
  const double x = entry->x();
  if (!values_.empty() && values_.back()->x() > x) {
    qint64 index = entryIndexWithX(x, ChartDataSetRounding::up);
    // The last entry's x is greater, so the scan stops within the array.
    const qint64 last = entryCount() - 1;
    while (index < last && values_[static_cast<size_t>(index)]->x() < x)
      ++index;
    values_.insert(values_.begin() + static_cast<std::ptrdiff_t>(index), entry);
  } else {
    values_.push_back(entry);
  }
  markColumnsStale();
  return true;
}

bool ChartDataSet::removeEntry(const ChartDataEntryPtr& entry) {
  for (auto it = values_.begin(); it != values_.end(); ++it) {
    if (*it == entry) {
      values_.erase(it);
      markColumnsStale();
      calcMinMax();
      return true;
    }
  }
  return false;
}

bool ChartDataSet::removeFirst() {
  if (values_.empty()) return false;
  values_.erase(values_.begin());
  markColumnsStale();
  calcMinMax();
  return true;
}

bool ChartDataSet::removeLast() {
  if (values_.empty()) return false;
  values_.pop_back();
  markColumnsStale();
  calcMinMax();
  return true;
}

bool ChartDataSet::contains(const ChartDataEntryPtr& entry) const {
  for (const auto& element : values_)
    if (element && element->isEqual(entry.get())) return true;
  return false;
}

void ChartDataSet::clear() {
  values_.clear();
  notifyDataSetChanged();
}

}  // namespace chartengine
