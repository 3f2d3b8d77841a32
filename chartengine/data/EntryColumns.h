#pragma once

#include <QtGlobal>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "chartengine/data/ChartDataEntry.h"
#include "chartengine/data/EntryStates.h"

namespace chartengine {

class IChartDataSet;
enum class ChartDataSetRounding : qint64;

// The four prices of a candle.
struct CandlePrices {
  double open = 0;
  double high = 0;
  double low = 0;
  double close = 0;
};

// The values of a data set's entries side by side, in entry order: x, y, the state as the line
// renderer tells states apart, and the prices of candles. Reading them touches no entry and
// calls no virtual function, so the renderers' walks and the lookups by x run at the speed of a
// loop over plain arrays. They are a copy: whoever keeps them builds them again after the
// entries change (ChartDataSet does so by itself).
//
// What costs nothing is not stored: evenly spaced x (the index-like x of most charts) is kept as
// a first value and a step, and flags that every entry shares (state, candle or not) once.
class EntryColumns {
 public:
  // Copies the values of `entries`, in order. The library's own entry classes are read field by
  // field; entries of other classes through their getters. A null entry counts as absent.
  void assign(const std::vector<ChartDataEntryPtr>& entries);
  // The same for a data set that keeps its entries elsewhere, read through entryForIndex.
  void assign(const IChartDataSet& dataSet);

  qint64 count() const { return count_; }
  // Indexes are not checked: 0 … count() − 1.
  double x(qint64 index) const {
    // Bit for bit what the step was checked with: never fused into one rounding.
#if defined(__clang__)
#pragma clang fp contract(off)
#endif
    return evenX_ ? firstX_ + static_cast<double>(index) * stepX_ : x_[static_cast<size_t>(index)];
  }
  double y(qint64 index) const {
    return y_[static_cast<size_t>(index)];
  }
  EntryState state(qint64 index) const {
    return flagsAt(index).state;
  }
  // False for an index whose entry is missing (a null element).
  bool isPresent(qint64 index) const {
    return flagsAt(index).present;
  }
  bool isCandle(qint64 index) const {
    return flagsAt(index).candle;
  }
  // Whether x never falls from one entry to the next (and is never NaN).
  bool isXAscending() const {
    return xAscending_;
  }
  // The state every entry has, when every entry is present and has the same state.
  std::optional<EntryState> sharedState() const {
    if (!flags_.empty() || !commonFlags_.present) return std::nullopt;
    return commonFlags_.state;
  }
  // Only where isCandle.
  const CandlePrices& prices(qint64 index) const {
    return prices_[static_cast<size_t>(index)];
  }

  // The index a lookup by x settles on: the closest entry (ties between neighbours go to the
  // higher index), moved at most one place by the rounding; -1 when there are no entries. The
  // data set's binary search, step for step, so unsorted entries give what it gives. `hint`, an
  // index found for a nearby x, makes the search start there where that gives the same answer.
  qint64 indexForX(double x, ChartDataSetRounding rounding, qint64 hint = -1) const;
  // The run of indexes [first, end) of entries whose x equals `x` exactly, as the data set's
  // search for equal x finds it; empty when none does.
  std::pair<qint64, qint64> runWithX(double x) const;
  // Widens `min` and `max` by the y of the entries from `from` up to, not including, `to` (a
  // NaN y never widens them).
  void widenYExtremes(qint64 from, qint64 to, double& min, double& max) const;
  // Whether the y of any entry from `from` up to, not including, `to` compares equal to `a` or
  // to `b`.
  bool anyYEquals(qint64 from, qint64 to, double a, double b) const;
  // The same for their x.
  void widenXExtremes(qint64 from, qint64 to, double& min, double& max) const;

  // Whether the columns keep all there is of `entry`, so that entryAt gives an equal one back:
  // a ChartDataEntry of this very class without user object, whose state is none or one of the
  // three the line renderer knows.
  static bool keepsAllOf(const ChartDataEntry& entry);
  // A new entry with the values at `index`, where the columns keep all of the entry that was
  // there.
  ChartDataEntryPtr entryAt(qint64 index) const;
  // Writes the values of `entry` at `index`, in place of the ones there.
  void update(qint64 index, const ChartDataEntry* entry);

  // Bytes held on the heap.
  size_t allocatedBytes() const;

 private:
  struct Flags {
    EntryState state = EntryState::other;
    bool candle = false;
    bool present = true;

    bool operator==(const Flags&) const = default;
  };

  // One entry's values as the columns keep them.
  struct Values {
    double x = 0;
    double y = 0;
    Flags flags;
    CandlePrices prices;  // where flags.candle
  };
  class Builder;

  static Values valuesOf(const ChartDataEntry* entry);

  Flags flagsAt(qint64 index) const {
    return flags_.empty() ? commonFlags_ : flags_[static_cast<size_t>(index)];
  }

  qint64 count_ = 0;
  bool evenX_ = true;
  double firstX_ = 0;
  double stepX_ = 0;
  bool xAscending_ = true;
  bool xIncreasing_ = true;  // strictly
  std::vector<double> x_;    // empty while evenX_
  std::vector<double> y_;
  Flags commonFlags_;
  std::vector<Flags> flags_;          // empty when every entry has commonFlags_
  std::vector<CandlePrices> prices_;  // empty when no entry is a candle
};

}  // namespace chartengine
