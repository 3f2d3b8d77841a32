/*
 * Chooses where an axis's labels go: it derives a round interval from the range and label count,
 * then places values either evenly over the range or on multiples of that interval. Free placement
 * counts its steps first and then appends that many values by the same repeated addition, so both
 * passes meet the same sums. The interval also decides the decimals and, if needed, the centring
 * offset. Results go into the caller's vectors, and nothing is kept between calls.
 */
#include "chartengine/rendering/AxisValues.h"

#include <algorithm>
#include <cmath>

#include "chartengine/data/ChartUtils.h"
#include "chartengine/rendering/ChartNumbers.h"

namespace chartengine {

double axisLabelInterval(double range, const AxisValueRule& rule) {
  if (rule.labelCount <= 0 || std::isnan(range) || range <= 0) return 0;
  double rawInterval = range / static_cast<double>(rule.labelCount);
  // Finite ends far apart can overflow to an infinite range, for example -1e308 and 1e308; the
  // interval then starts from 1.
  if (std::isinf(rawInterval)) rawInterval = 1;
  double interval = ChartUtils::roundToOneSignificantDigit(rawInterval);
  // Applied after the rounding, so a granularity of 2.5 stays as it is, but before the step below,
  // so one of 7 becomes 10.
  if (rule.granularityEnabled && interval < rule.granularity) interval = rule.granularity;
  if (!std::isfinite(interval) || interval <= 0) return 0;

  // Raise 6…9 times a power of ten to the next power of ten; the truncations go toward zero, so
  // an interval below 1 never changes here.
  const double exponent = static_cast<double>(ChartNumbers::truncatedToInt64(std::log10(interval)));
  const double magnitude = ChartUtils::roundToOneSignificantDigit(std::pow(10.0, exponent));
  if (magnitude > 0 && std::isfinite(magnitude)) {
    // An interval of 70 has magnitude 10 and digit 7, and becomes 100; 50 has digit 5 and stays.
    const qint64 digit = ChartNumbers::truncatedToInt64(interval / magnitude);
    if (digit > 5) interval = std::floor(magnitude * 10.0);
  }
  return interval;
}

void computeAxisValues(double min, double max, const AxisValueRule& rule,
                       std::vector<double>& entries, std::vector<double>& centeredEntries,
                       qint64& decimals) {
  const qint64 labelCount = rule.labelCount;
  const double range = std::fabs(max - min);
  if (labelCount <= 0 || max - min == 0 || !std::isfinite(min) || !std::isfinite(max)) {
    entries.clear();
    return;
  }

  const double interval = axisLabelInterval(range, rule);
  const bool centering = rule.centerAxisLabels;
  entries.clear();
  // Room for the usual count; a free placement yields at most one and a half times as many.
  entries.reserve(static_cast<size_t>(std::min<qint64>(labelCount, 64)));

  if (rule.forceLabelsEnabled) {
    // Positions here ignore the interval, which still sets the decimals below.
    AxisValueSteps::appendForcedValues(min, range, labelCount, entries);
  } else {
    const auto [first, last] = AxisValueSteps::freeRange(min, max, interval, centering);
    if (!std::isfinite(first) || !std::isfinite(last)) {
      entries.clear();
      return;
    }
    // Centring needs one value more past the upper end: 0 to 100 by 20 gives 0 to 100 normally,
    // but -20 to 120 when centred.
    qint64 count = centering ? 1 : 0;
    if (interval != 0 && last != first) {
      double running = first;
      while (running < last) {
        const double next = running + interval;
        // An interval below the spacing of doubles at this magnitude would never arrive.
        if (!(next > running)) break;
        ++count;
        running = next;
      }
      // For larger values the tiny raise of last is lost in rounding, as at 100, so the sum can
      // land exactly on it and that value still has to be counted.
      if (running == last) ++count;
    }
    AxisValueSteps::appendSteppedValues(first, interval, count, entries);
  }

  decimals = AxisValueSteps::decimalsForInterval(interval);
  // Without centring, centeredEntries keeps what an earlier call left there.
  if (centering) AxisValueSteps::centerValues(entries, interval, centeredEntries);
}

namespace AxisValueSteps {

FreeRange freeRange(double min, double max, double interval, bool centering) {
  FreeRange range;
  if (interval == 0) return range;
  // For 13 to 87 by 20, first is 20, or 0 when centred, and last is 80 before the raise.
  range.first = std::ceil(min / interval) * interval;
  if (centering) range.first -= interval;
  range.last = std::floor(max / interval) * interval;
  if (std::isfinite(range.last)) range.last = ChartUtils::plusEpsilon(range.last);
  return range;
}

void appendForcedValues(double min, double range, qint64 labelCount, std::vector<double>& entries) {
  // Five labels have four gaps, so a range of 10 gives steps of 2.5; a single label would divide
  // by zero.
  const double step = labelCount > 1 ? range / static_cast<double>(labelCount - 1) : 0.0;
  double value = min;
  for (qint64 i = 0; i < labelCount; ++i) {
    entries.push_back(value);
    value += step;
  }
}

void appendSteppedValues(double first, double interval, qint64 count,
                         std::vector<double>& entries) {
  double value = first;
  for (qint64 i = 0; i < count; ++i) {
    // Rounding up a min such as -13 by 20 yields -0.0, which equals 0.0 but could be printed with
    // a minus sign.
    entries.push_back(value == 0.0 ? 0.0 : value);
    value += interval;
  }
}

qint64 decimalsForInterval(double interval) {
  // An interval of 0.2 gives 1 digit and 0.05 gives 2.
  return interval > 0 && interval < 1 ? ChartNumbers::ceilToInt64(-std::log10(interval)) : 0;
}

void centerValues(const std::vector<double>& entries, double interval,
                  std::vector<double>& centered) {
  // Cleared before entries is read, so the two must be different vectors.
  centered.clear();
  // Fewer than two values give no spacing to halve; half the interval is the spacing they would
  // have had.
  const double offset = entries.size() >= 2 ? (entries[1] - entries[0]) / 2.0 : interval / 2.0;
  centered.reserve(entries.size());
  for (double entry : entries)
    centered.push_back(entry + offset);
}

}  // namespace AxisValueSteps

}  // namespace chartengine
