#include "chartengine/data/EntryColumns.h"

#include <bit>
#include <cmath>
#include <typeinfo>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "chartengine/data/CandleChartDataEntry.h"
#include "chartengine/data/IChartDataSet.h"

namespace chartengine {
namespace {

bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace

EntryColumns::Values EntryColumns::valuesOf(const ChartDataEntry* entry) {
  if (!entry) return {std::nan(""), std::nan(""), Flags{EntryState::other, false, false}, {}};
  const std::type_info& type = typeid(*entry);
  if (type == typeid(ChartDataEntry))
    return {entry->x_, entry->y_, Flags{entry->extras_.stateKind(), false, true}, {}};
  if (type == typeid(CandleChartDataEntry)) {
    const auto& candle = static_cast<const CandleChartDataEntry&>(*entry);
    return {candle.x_, candle.y_, Flags{candle.extras_.stateKind(), true, true},
            CandlePrices{candle.open_, candle.high_, candle.low_, candle.close_}};
  }
  if (const auto* candle = dynamic_cast<const CandleChartDataEntry*>(entry)) {
    return {candle->x(), candle->y(), Flags{entryStateOf(candle->state()), true, true},
            CandlePrices{candle->open(), candle->high(), candle->low(), candle->close()}};
  }
  return {entry->x(), entry->y(), Flags{entryStateOf(entry->state()), false, true}, {}};
}

// Collects the columns entry by entry, keeping x as first value and step and the flags once for
// as long as the entries allow it.
class EntryColumns::Builder {
 public:
  Builder(EntryColumns& columns, qint64 count) : columns_(columns), count_(count) {
    columns_ = EntryColumns();
    columns_.y_.reserve(static_cast<size_t>(count));
  }

  void add(const ChartDataEntry* entry) {
    const Values values = valuesOf(entry);
    const qint64 index = columns_.count_++;
    addX(index, values.x);
    columns_.y_.push_back(values.y);
    addFlags(index, values.flags);
    if (values.flags.candle) {
      if (columns_.prices_.empty()) columns_.prices_.reserve(static_cast<size_t>(count_));
      columns_.prices_.resize(static_cast<size_t>(index));
      columns_.prices_.push_back(values.prices);
    }
  }

 private:
  void addX(qint64 index, double x) {
    EntryColumns& c = columns_;
    c.xAscending_ = c.xAscending_ && !std::isnan(x) && (index == 0 || x >= c.x(index - 1));
    c.xIncreasing_ = c.xIncreasing_ && c.xAscending_ && (index == 0 || x > c.x(index - 1));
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

qint64 EntryColumns::indexForX(double x, ChartDataSetRounding rounding, qint64 hint) const {
  // The search moves right of `middle` while the next entry is at least as close to x.
  const auto right = [this, x](qint64 middle) {
    return std::fabs(this->x(middle + 1) - x) <= std::fabs(this->x(middle) - x);
  };
  qint64 low = 0;
  qint64 high = count_ - 1;
  // Over strictly increasing x, `right` holds up to one index and nowhere after it, so any
  // search finds what the bisection over all entries finds; from a nearby index, a gallop finds
  // it in a few steps.
  if (xIncreasing_ && hint >= 0 && hint < count_) {
    qint64 step = 1;
    if (hint < count_ - 1 && right(hint)) {
      low = hint + 1;
      for (;; step *= 2) {
        high = std::min(count_ - 1, low + step - 1);
        if (high == count_ - 1 || !right(high)) break;
        low = high + 1;
      }
    } else {
      high = hint;
      for (low = 0; high > 0; step *= 2) {
        const qint64 probe = std::max<qint64>(0, high - step);
        if (right(probe)) {
          low = probe + 1;
          break;
        }
        high = probe;
      }
    }
  }
  while (low < high) {
    const qint64 middle = (low + high) / 2;
    // Written to compile to conditional moves: the outcome is a coin toss to the processor.
    const bool goRight = right(middle);
    low = goRight ? middle + 1 : low;
    high = goRight ? high : middle;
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
  qint64 i = from;
  double least = min;
  double greatest = max;
#if defined(__SSE2__)
  // Eight lanes in four pairs: a minimum waits on the one before it in its lane, so the lanes
  // keep the processor busy. The processor's minimum and maximum answer their second operand
  // when either is not a number: with the extreme so far second, a NaN y never widens it, as in
  // the plain comparison below.
  if (to - i >= 8) {
    __m128d least0 = _mm_set1_pd(least), least1 = least0, least2 = least0, least3 = least0;
    __m128d greatest0 = _mm_set1_pd(greatest), greatest1 = greatest0, greatest2 = greatest0,
            greatest3 = greatest0;
    for (; i + 8 <= to; i += 8) {
      const __m128d y0 = _mm_loadu_pd(values + i);
      const __m128d y1 = _mm_loadu_pd(values + i + 2);
      const __m128d y2 = _mm_loadu_pd(values + i + 4);
      const __m128d y3 = _mm_loadu_pd(values + i + 6);
      least0 = _mm_min_pd(y0, least0);
      least1 = _mm_min_pd(y1, least1);
      least2 = _mm_min_pd(y2, least2);
      least3 = _mm_min_pd(y3, least3);
      greatest0 = _mm_max_pd(y0, greatest0);
      greatest1 = _mm_max_pd(y1, greatest1);
      greatest2 = _mm_max_pd(y2, greatest2);
      greatest3 = _mm_max_pd(y3, greatest3);
    }
    const __m128d leastPair = _mm_min_pd(_mm_min_pd(least0, least1), _mm_min_pd(least2, least3));
    const __m128d greatestPair =
        _mm_max_pd(_mm_max_pd(greatest0, greatest1), _mm_max_pd(greatest2, greatest3));
    double lanes[4];
    _mm_storeu_pd(lanes, leastPair);
    _mm_storeu_pd(lanes + 2, greatestPair);
    const double laneLeast = lanes[0] < lanes[1] ? lanes[0] : lanes[1];
    const double laneGreatest = lanes[2] > lanes[3] ? lanes[2] : lanes[3];
    // Zeros of both signs compare equal, and the lanes do not see them in the entries' order:
    // where a zero is an extreme, the plain loop reads them all and keeps the first.
    if (laneLeast == 0 || laneGreatest == 0) {
      i = from;
    } else {
      least = laneLeast;
      greatest = laneGreatest;
    }
  }
#endif
  for (; i < to; ++i) {
    const double y = values[i];
    if (y < least) least = y;
    if (y > greatest) greatest = y;
  }
  min = least;
  max = greatest;
}

bool EntryColumns::anyYEquals(qint64 from, qint64 to, double a, double b) const {
  for (qint64 i = from; i < to; ++i) {
    const double y = y_[static_cast<size_t>(i)];
    if (y == a || y == b) return true;
  }
  return false;
}

void EntryColumns::widenXExtremes(qint64 from, qint64 to, double& min, double& max) const {
  double least = min;
  double greatest = max;
  for (qint64 i = from; i < to; ++i) {
    const double value = x(i);
    if (value < least) least = value;
    if (value > greatest) greatest = value;
  }
  min = least;
  max = greatest;
}

bool EntryColumns::keepsAllOf(const ChartDataEntry& entry) {
  return typeid(entry) == typeid(ChartDataEntry) && entry.extras_.isPlain();
}

ChartDataEntryPtr EntryColumns::entryAt(qint64 index) const {
  const double entryX = x(index);
  const double entryY = y(index);
  switch (state(index)) {
    case EntryState::visible:
      return ChartDataEntry::createWithX(entryX, entryY, EntryStates::visible());
    case EntryState::nullOpen:
      return ChartDataEntry::createWithX(entryX, entryY, EntryStates::nullOpen());
    case EntryState::nullClose:
      return ChartDataEntry::createWithX(entryX, entryY, EntryStates::nullClose());
    case EntryState::other:
      break;
  }
  return ChartDataEntry::createWithX(entryX, entryY);
}

void EntryColumns::update(qint64 index, const ChartDataEntry* entry) {
  const Values values = valuesOf(entry);
  if (!sameBits(x(index), values.x)) {
    if (evenX_) {
      x_.resize(static_cast<size_t>(count_));
      for (qint64 i = 0; i < count_; ++i)
        x_[static_cast<size_t>(i)] = x(i);
      evenX_ = false;
    }
    x_[static_cast<size_t>(index)] = values.x;
    xAscending_ = xIncreasing_ = true;
    for (size_t i = 0; i < x_.size() && xAscending_; ++i) {
      xAscending_ = !std::isnan(x_[i]) && (i == 0 || x_[i] >= x_[i - 1]);
      xIncreasing_ = xIncreasing_ && xAscending_ && (i == 0 || x_[i] > x_[i - 1]);
    }
  }
  y_[static_cast<size_t>(index)] = values.y;
  if (!(flagsAt(index) == values.flags)) {
    if (flags_.empty()) flags_.assign(static_cast<size_t>(count_), commonFlags_);
    flags_[static_cast<size_t>(index)] = values.flags;
  }
  if (values.flags.candle) {
    prices_.resize(static_cast<size_t>(count_));
    prices_[static_cast<size_t>(index)] = values.prices;
  }
}

size_t EntryColumns::allocatedBytes() const {
  return x_.capacity() * sizeof(double) + y_.capacity() * sizeof(double) +
         flags_.capacity() * sizeof(Flags) + prices_.capacity() * sizeof(CandlePrices);
}

}  // namespace chartengine
