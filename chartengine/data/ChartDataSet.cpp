/*
 * Keeps a series as entry objects in `values_` or, in the lean form, as columns with objects made
 * on demand in `held_`, and answers lookups and extremes from the columns. Adding and removing
 * first bring a lean set back to objects, then change `values_` and mark the columns stale, which
 * leaves the rebuild to the next columns() call. A refresh raises `columnsGeneration_`, and a
 * remembered lookup or window counts only while it carries the same number. So columns() has to
 * run before a remembered result is compared with that number.
 */
#include "chartengine/data/ChartDataSet.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <map>
#include <typeinfo>
#include <vector>

#include "chartengine/data/EntryRevision.h"
#include "chartengine/data/EntrySlab.h"
#include "chartengine/data/LineChartDataSet.h"

namespace chartengine {
namespace {
// Starts a maximum at the lowest finite double so that any greater value replaces it;
// numeric_limits::min() is the smallest positive normal number and would hide negative values.
constexpr double kResetMax = -std::numeric_limits<double>::max();
constexpr double kResetMin = std::numeric_limits<double>::max();

// A null entry cannot be placed or measured: it is never stored.
std::vector<ChartDataEntryPtr> withoutNullEntries(std::vector<ChartDataEntryPtr> values) {
  std::erase(values, nullptr);
  return values;
}

// Compares bit patterns rather than values: a NaN matches the same NaN, so a repeated lookup for
// it is recognised, while 0.0 and -0.0 count as different and are searched separately.
bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool sameOwner(const ChartDataEntryPtr& a, const ChartDataEntryPtr& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

// Whether the pointers in `entries` are all there are to each of them: every owner (an entry's
// slab, or the entry itself when it was made otherwise) is referred to by `entries` alone, and by
// this thread's slab being filled.
bool onlyOwnerOfAll(const std::vector<ChartDataEntryPtr>& entries) {
  // Entries made one after the other share a slab: the owners are counted per run.
  struct Owner {
    const ChartDataEntryPtr* one = nullptr;
    long count = 0;
  };
  // The keys are weak pointers because shared ones would add to the use counts compared below.
  // owner_less orders them by control block, so runs of one owner that lie apart in the vector add
  // up in one record.
  std::map<std::weak_ptr<ChartDataEntry>, Owner, std::owner_less<>> owners;
  for (size_t first = 0; first < entries.size();) {
    size_t end = first + 1;
    while (end < entries.size() && sameOwner(entries[end], entries[first]))
      ++end;
    Owner& owner = owners[entries[first]];
    owner.one = &entries[first];
    owner.count += static_cast<long>(end - first);
    first = end;
  }
  for (const auto& [weak, owner] : owners) {
    const long others = isInCurrentEntrySlab<ChartDataEntry>(*owner.one) ? 1 : 0;
    // With three entries from one slab, `count` is 3: a use count of 4 passes while that slab is
    // the one being filled, but otherwise means that somebody else holds a pointer.
    if (owner.one->use_count() != owner.count + others) return false;
  }
  return true;
}

// The set classes whose entries the columns can stand for: their own code reads the entries
// only where ChartDataSet does.
bool mayKeepColumnsAlone(const ChartDataSet& set) {
  // Compares the dynamic type exactly, so a class derived from LineChartDataSet is refused even
  // though it is one by inheritance.
  const std::type_info& type = typeid(set);
  return type == typeid(ChartDataSet) || type == typeid(LineChartDataSet);
}
}  // namespace

std::shared_ptr<ChartDataSet> ChartDataSet::create() {
  // std::make_shared cannot reach the protected constructor, so the object is made with `new`
  // inside the class.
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
  replaceValues(std::move(values));
}

// Drops the lean form and the held objects first, or an entry of the old series could be given out
// for an index of the new one. The extremes come last, as calcMinMax() can read whichever form was
// chosen.
void ChartDataSet::replaceValues(std::vector<ChartDataEntryPtr> values) {
  lean_ = false;
  held_.clear();
  // Moving is more than a saving: a second vector with the same pointers would raise the use
  // counts and keep the set from going lean.
  values_ = withoutNullEntries(std::move(values));
  markColumnsStale();
  keepColumnsAloneIfOnlyOwner();
  calcMinMax();
}

void ChartDataSet::keepColumnsAloneIfOnlyOwner() {
  if (lean_ || values_.empty() || !mayKeepColumnsAlone(*this)) return;
  for (const ChartDataEntryPtr& entry : values_)
    if (!EntryColumns::keepsAllOf(*entry)) return;
  if (!onlyOwnerOfAll(values_)) return;
  // Must run while `lean_` is still false: the lean branch of columns() does not read `values_`,
  // so the entries would be lost in the swap below.
  columns();
  lean_ = true;
  // Swapping with a temporary releases the memory too; clear() would keep the capacity, a
  // pointer's room per entry.
  std::vector<ChartDataEntryPtr>().swap(values_);
}

void ChartDataSet::makeEveryEntry() const {
  if (!lean_) return;
  const qint64 count = columns_.count();
  values_.reserve(static_cast<size_t>(count));
  for (qint64 i = 0; i < count; ++i) {
    const auto held = held_.find(i);
    // Since `values_` is empty in the lean form, each push lands at index i. Objects already
    // handed out are moved in, not made again, because callers may have changed them and compare
    // them by identity.
    values_.push_back(held != held_.end() ? std::move(held->second) : columns_.entryAt(i));
  }
  held_.clear();
  lean_ = false;
}

const std::vector<ChartDataEntryPtr>& ChartDataSet::values() const {
  makeEveryEntry();
  return values_;
}

std::shared_ptr<ChartBaseDataSet> ChartDataSet::newInstance() const {
  return create();
}

void ChartDataSet::copySettingsTo(ChartBaseDataSet& copy) const {
  ChartBaseDataSet::copySettingsTo(copy);
  auto* set = dynamic_cast<ChartDataSet*>(&copy);
  if (!set) return;
  // The copy receives the same entry objects, not clones, so a lean set needs them made before the
  // assignment.
  makeEveryEntry();
  set->values_ = values_;
  set->markColumnsStale();
  set->yMax_ = yMax_;
  set->yMin_ = yMin_;
}

void ChartDataSet::setValues(std::vector<ChartDataEntryPtr> values) {
  replaceValues(std::move(values));
}

void ChartDataSet::notifyDataSetChanged() {
  // Marked first because in the lean form calcMinMax() reads the columns and would otherwise miss
  // changes.
  markColumnsStale();
  calcMinMax();
}

const EntryColumns& ChartDataSet::columns() const {
  const std::uint64_t revision = EntryRevision::current();
  if (lean_) {
    // Only the entries made so far can have changed.
    if ((columnsStale_ || columnsRevision_ != revision) && !held_.empty()) {
      for (const auto& [index, entry] : held_)
        columns_.update(index, entry.get());
      ++columnsGeneration_;
    }
    // With nothing held the generation stays as it is, so remembered lookups survive writes to
    // entries of other sets.
    columnsStale_ = false;
    columnsRevision_ = revision;
    return columns_;
  }
  // The count check catches a `values_` that grew or shrank without a mark; a replacement of equal
  // length still needs notifyDataSetChanged().
  if (columnsStale_ || columnsRevision_ != revision ||
      columns_.count() != static_cast<qint64>(values_.size())) {
    columns_.assign(values_);
    columnsStale_ = false;
    columnsRevision_ = revision;
    // The first build makes this 1, so the initial 0 in the remembered records matches no build.
    ++columnsGeneration_;
  }
  return columns_;
}

void ChartDataSet::calcMinMax() {
  if (entryCount() == 0) return;
  yMax_ = kResetMax;
  yMin_ = kResetMin;
  xMax_ = kResetMax;
  xMin_ = kResetMin;
  if (lean_) {
    // What calcMinMaxWithEntry gives entry by entry: the set's class does not change it.
    const EntryColumns& values = columns();
    values.widenXExtremes(0, values.count(), xMin_, xMax_);
    values.widenYExtremes(0, values.count(), yMin_, yMax_);
    return;
  }
  // Goes through the virtual method so that a subclass can measure an entry in its own way.
  for (const auto& entry : values_)
    calcMinMaxWithEntry(entry);
}

void ChartDataSet::calcMinMaxYFromX(double fromX, double toX) {
  if (entryCount() == 0) return;
  yMax_ = kResetMax;
  yMin_ = kResetMin;
  const qint64 from = entryIndexWithX(fromX, ChartDataSetRounding::down);
  const qint64 to = entryIndexWithX(toX, ChartDataSetRounding::up);
  // Indexes 2 and 6 cover entries 2 to 5. An empty run leaves the extremes at their reset values,
  // the least above the greatest.
  if (to <= from || from < 0) return;
  const qint64 end = std::min<qint64>(to, entryCount());
  const EntryColumns& values = columns();
  WindowExtremes& last = lastWindow_;
  const bool sameBuild = last.generation == columnsGeneration_;
  if (!sameBuild || last.from != from || last.end != end) {
    // The earlier window may be carried on only within the same build, since its indexes and
    // extremes belong to those columns. If neither the forward pass nor the slide can take it
    // over, the window is scanned in full.
    if (sameBuild && forward_.moveTo(values, columnsGeneration_, from, end, last.from, last.end)) {
      last = WindowExtremes{columnsGeneration_, from, end, forward_.yMin(), forward_.yMax()};
    } else if (!sameBuild || !slideWindow(from, end)) {
      values.widenYExtremes(from, end, yMin_, yMax_);
      last = WindowExtremes{columnsGeneration_, from, end, yMin_, yMax_};
    }
  }
  // Needed on each path: for an unchanged or carried-over window these members still hold the
  // reset values.
  yMin_ = last.yMin;
  yMax_ = last.yMax;
}

bool ChartDataSet::slideWindow(qint64 from, qint64 end) {
  // The entries that leave or join the window, when it moved by a few.
  WindowExtremes& last = lastWindow_;
  // From [100, 200) to [103, 205) the bounds move by 3 + 5 = 8, and 32 is not above 100, so the
  // slide is tried; a move of 26 gives 104 and is refused.
  const qint64 moved = std::abs(from - last.from) + std::abs(end - last.end);
  if (last.end <= last.from || from >= last.end || end <= last.from ||
      moved * 4 > last.end - last.from)
    return false;
  const EntryColumns& values = columns_;
  // An entry that leaves may have been an extreme; one that joins ahead of the others and ties
  // with one would be the one a scan from the start keeps. Either way the window is read whole.
  const auto ties = [&](qint64 first, qint64 stop) {
    return first < stop && values.anyYEquals(first, stop, last.yMin, last.yMax);
  };
  // Checks in turn the entries leaving in front, leaving behind and joining in front. Where the
  // window did not move that way, `first` is not below `stop` and there is no tie.
  if (ties(last.from, from) || ties(end, last.end) || ties(from, last.from)) return false;
  double yMin = last.yMin;
  double yMax = last.yMax;
  if (from < last.from) values.widenYExtremes(from, last.from, yMin, yMax);
  if (end > last.end) values.widenYExtremes(last.end, end, yMin, yMax);
  last = WindowExtremes{last.generation, from, end, yMin, yMax};
  return true;
}

void ChartDataSet::calcMinMaxWithEntry(const ChartDataEntryPtr& entry) {
  calcMinMaxXWithEntry(entry);
  calcMinMaxYWithEntry(entry);
}

void ChartDataSet::calcMinMaxXWithEntry(const ChartDataEntryPtr& entry) {
  if (!entry) return;
  const double x = entry->x();
  // Both tests run because the first value after a reset is the least and the greatest at once. A
  // NaN fails both and changes nothing.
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
  if (!lean_) return values_[static_cast<size_t>(index)];
  ChartDataEntryPtr& held = held_[index];
  if (!held) held = columns().entryAt(index);
  // A walk over most entries is served better by objects in an array.
  if (held_.size() * 4 > static_cast<size_t>(entryCount())) {
    // Copied because makeEveryEntry() empties `held_`, which leaves the reference `held` dangling.
    ChartDataEntryPtr entry = held;
    makeEveryEntry();
    return entry;
  }
  return held;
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
  std::vector<ChartDataEntryPtr> entries;
  entries.reserve(static_cast<size_t>(end - first));
  // entryForIndex() may end the lean form during this loop; the indexes stay right because entries
  // keep their positions.
  for (qint64 i = first; i < end; ++i)
    entries.push_back(entryForIndex(i));
  return entries;
}

qint64 ChartDataSet::entryIndexWithX(double xValue, ChartDataSetRounding rounding) const {
  const EntryColumns& values = columns();
  IndexLookup* last = rounding == ChartDataSetRounding::down ? &lastDown_
                      : rounding == ChartDataSetRounding::up ? &lastUp_
                                                             : nullptr;
  if (!last) return values.indexForX(xValue, rounding);
  // An index from an older build may lie outside the present entries, so it is neither returned
  // nor used as a hint.
  const bool sameBuild = last->generation == columnsGeneration_;
  if (!sameBuild || !sameBits(last->x, xValue)) {
    // A window moves by little from one frame to the next: the search starts where the last one
    // ended.
    const qint64 hint = sameBuild ? last->index : -1;
    *last = IndexLookup{columnsGeneration_, xValue, values.indexForX(xValue, rounding, hint)};
  }
  return last->index;
}

qint64 ChartDataSet::entryIndexWithEntry(const ChartDataEntryPtr& entry) const {
  if (lean_) {
    // An entry not made yet is known to nobody.
    for (const auto& [index, held] : held_)
      if (held == entry) return index;
    return -1;
  }
  const qint64 count = entryCount();
  for (qint64 i = 0; i < count; ++i)
    if (values_[static_cast<size_t>(i)] == entry) return i;
  return -1;
}

bool ChartDataSet::addEntry(const ChartDataEntryPtr& entry) {
  if (!entry) return false;
  makeEveryEntry();
  // Adding can only widen the extremes, so measuring the new entry is enough; a removal may take
  // an extreme away and needs calcMinMax().
  calcMinMaxWithEntry(entry);
  values_.push_back(entry);
  markColumnsStale();
  return true;
}

bool ChartDataSet::addEntryOrdered(const ChartDataEntryPtr& entry) {
  if (!entry) return false;
  makeEveryEntry();
  calcMinMaxWithEntry(entry);
  const double x = entry->x();
  // An x equal to the last one is not greater, so the new entry goes behind it.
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
  makeEveryEntry();
  for (auto it = values_.begin(); it != values_.end(); ++it) {
    if (*it == entry) {
      // The iterator is invalid after this, so the method returns; a second occurrence of the same
      // object stays in the set.
      values_.erase(it);
      markColumnsStale();
      calcMinMax();
      return true;
    }
  }
  return false;
}

bool ChartDataSet::removeFirst() {
  makeEveryEntry();
  if (values_.empty()) return false;
  values_.erase(values_.begin());
  markColumnsStale();
  calcMinMax();
  return true;
}

bool ChartDataSet::removeLast() {
  makeEveryEntry();
  if (values_.empty()) return false;
  values_.pop_back();
  markColumnsStale();
  calcMinMax();
  return true;
}

bool ChartDataSet::contains(const ChartDataEntryPtr& entry) const {
  // Equality is asked of objects, so even this const query ends the lean form.
  makeEveryEntry();
  for (const auto& element : values_)
    if (element && element->isEqual(entry.get())) return true;
  return false;
}

void ChartDataSet::clear() {
  // Uses the non-virtual replaceValues(), so a subclass's setValues() is not entered.
  replaceValues({});
}

}  // namespace chartengine
