#include "chartengine/data/EntryColumns.h"

#include <bit>
#include <cmath>
#include <typeinfo>

#include "chartengine/data/CandleChartDataEntry.h"
#include "chartengine/data/IChartDataSet.h"

namespace chartengine {
namespace {

bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace

// Collects the columns entry by entry, keeping x as first value and step and the flags once for
// as long as the entries allow it.
class EntryColumns::Builder {
 public:
  Builder(EntryColumns& columns, qint64 count) : columns_(columns), count_(count) {
    columns_ = EntryColumns();
    columns_.y_.reserve(static_cast<size_t>(count));
  }

  void add(const ChartDataEntry* entry) {
    if (!entry) {
      add(std::nan(""), std::nan(""), Flags{EntryState::other, false, false}, nullptr);
      return;
    }
    const std::type_info& type = typeid(*entry);
    if (type == typeid(ChartDataEntry)) {
      add(entry->x_, entry->y_, Flags{entry->extras_.stateKind(), false, true}, nullptr);
    } else if (type == typeid(CandleChartDataEntry)) {
      const auto& candle = static_cast<const CandleChartDataEntry&>(*entry);
      const CandlePrices prices{candle.open_, candle.high_, candle.low_, candle.close_};
      add(candle.x_, candle.y_, Flags{candle.extras_.stateKind(), true, true}, &prices);
    } else if (const auto* candle = dynamic_cast<const CandleChartDataEntry*>(entry)) {
      const CandlePrices prices{candle->open(), candle->high(), candle->low(), candle->close()};
      add(candle->x(), candle->y(), Flags{entryStateOf(candle->state()), true, true}, &prices);
    } else {
      add(entry->x(), entry->y(), Flags{entryStateOf(entry->state()), false, true}, nullptr);
    }
  }

 private:
  void add(double x, double y, Flags flags, const CandlePrices* prices) {
    const qint64 index = columns_.count_++;
    addX(index, x);
    columns_.y_.push_back(y);
    addFlags(index, flags);
    if (prices) {
      if (columns_.prices_.empty()) columns_.prices_.reserve(static_cast<size_t>(count_));
      columns_.prices_.resize(static_cast<size_t>(index));
      columns_.prices_.push_back(*prices);
    }
  }

  void addX(qint64 index, double x) {
    EntryColumns& c = columns_;
    c.xAscending_ = c.xAscending_ && !std::isnan(x) && (index == 0 || x >= c.x(index - 1));
    if (c.evenX_) {
      if (index == 0) c.firstX_ = x;
      if (index == 1) c.stepX_ = x - c.firstX_;
      // The step must give back this x bit for bit and, once it is known, the first one too
      // (not so for a first -0 or a step that is not finite).
      if (sameBits(c.x(index), x) && (index != 1 || sameBits(c.x(0), c.firstX_))) return;
      // Not evenly spaced after all: write out the x so far, the first as given and the
      // others as the step gave them.
      c.evenX_ = false;
      c.x_.reserve(static_cast<size_t>(count_));
      if (index > 0) c.x_.push_back(c.firstX_);
      for (qint64 i = 1; i < index; ++i)
        c.x_.push_back(c.firstX_ + static_cast<double>(i) * c.stepX_);
    }
    c.x_.push_back(x);
  }

  void addFlags(qint64 index, Flags flags) {
    EntryColumns& c = columns_;
    if (index == 0) c.commonFlags_ = flags;
    if (c.flags_.empty()) {
      if (flags == c.commonFlags_) return;
      c.flags_.reserve(static_cast<size_t>(count_));
      c.flags_.assign(static_cast<size_t>(index), c.commonFlags_);
    }
    c.flags_.push_back(flags);
  }

  EntryColumns& columns_;
  qint64 count_;
};

void EntryColumns::assign(const std::vector<ChartDataEntryPtr>& entries) {
  Builder builder(*this, static_cast<qint64>(entries.size()));
  for (const ChartDataEntryPtr& entry : entries)
    builder.add(entry.get());
}

void EntryColumns::assign(const IChartDataSet& dataSet) {
  const qint64 count = std::max<qint64>(dataSet.entryCount(), 0);
  Builder builder(*this, count);
  for (qint64 i = 0; i < count; ++i)
    builder.add(dataSet.entryForIndex(i).get());
}

qint64 EntryColumns::indexForX(double x, ChartDataSetRounding rounding) const {
  qint64 low = 0;
  qint64 high = count_ - 1;
  while (low < high) {
    const qint64 middle = (low + high) / 2;
    const double d1 = std::fabs(this->x(middle) - x);
    const double d2 = std::fabs(this->x(middle + 1) - x);
    // Written to compile to conditional moves: the outcome is a coin toss to the processor.
    const bool right = d2 <= d1;
    low = right ? middle + 1 : low;
    high = right ? high : middle;
  }
  qint64 found = high;
  if (found < 0) return -1;
  const double closestX = this->x(found);
  if (rounding == ChartDataSetRounding::up) {
    if (closestX < x && found < count_ - 1) ++found;
  } else if (rounding == ChartDataSetRounding::down) {
    if (closestX > x && found > 0) --found;
  }
  return found;
}

std::pair<qint64, qint64> EntryColumns::runWithX(double x) const {
  qint64 low = 0;
  qint64 high = count_ - 1;
  while (low <= high) {
    const qint64 middle = (low + high) / 2;
    const double middleX = this->x(middle);
    if (x == middleX) {
      qint64 first = middle;
      while (first > 0 && this->x(first - 1) == x)
        --first;
      qint64 end = middle + 1;
      while (end < count_ && this->x(end) == x)
        ++end;
      return {first, end};
    }
    if (x > middleX)
      low = middle + 1;
    else
      high = middle - 1;
  }
  return {0, 0};
}

void EntryColumns::widenYExtremes(qint64 from, qint64 to, double& min, double& max) const {
  const double* values = y_.data();
  double least = min;
  double greatest = max;
  for (qint64 i = from; i < to; ++i) {
    const double y = values[i];
    if (y < least) least = y;
    if (y > greatest) greatest = y;
  }
  min = least;
  max = greatest;
}

size_t EntryColumns::allocatedBytes() const {
  return x_.capacity() * sizeof(double) + y_.capacity() * sizeof(double) +
         flags_.capacity() * sizeof(Flags) + prices_.capacity() * sizeof(CandlePrices);
}

}  // namespace chartengine
