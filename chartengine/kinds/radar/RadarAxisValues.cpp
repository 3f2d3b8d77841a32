#include "chartengine/kinds/radar/RadarAxisValues.h"

#include <algorithm>
#include <cmath>

#include "chartengine/data/ChartUtils.h"
#include "chartengine/rendering/ChartNumbers.h"

namespace chartengine {
namespace {

// One significant digit, at least the granularity, and 6 … 9 times a power of ten raised to the
// next power of ten.
double radialInterval(double range, const AxisValueRule& rule) {
  double interval =
      ChartUtils::roundToOneSignificantDigit(range / static_cast<double>(rule.labelCount));
  if (rule.granularityEnabled && interval < rule.granularity) interval = rule.granularity;
  if (!(interval > 0) || !std::isfinite(interval)) return interval;
  const double magnitude =
      ChartUtils::roundToOneSignificantDigit(std::pow(10.0, std::floor(std::log10(interval))));
  if (magnitude > 0 && std::isfinite(magnitude) &&
      ChartNumbers::truncatedToInt64(interval / magnitude) > 5)
    interval = 10 * magnitude;
  return interval;
}

}  // namespace

void computeRadarAxisValues(double min, double max, const AxisValueRule& rule,
                            std::vector<double>& entries, std::vector<double>& centeredEntries,
                            qint64& decimals) {
  const qint64 labelCount = rule.labelCount;
  if (labelCount <= 0 || max - min == 0 || !std::isfinite(min) || !std::isfinite(max)) {
    entries.clear();
    return;
  }
  const double range = std::fabs(max - min);
  const double interval = radialInterval(range, rule);
  if (!std::isfinite(interval)) {
    entries.clear();
    return;
  }

  const bool centering = rule.centerAxisLabels;
  entries.clear();
  entries.reserve(static_cast<size_t>(std::min<qint64>(labelCount, 64)));
  if (rule.forceLabelsEnabled) {
    AxisValueSteps::appendForcedValues(min, range, labelCount, entries);
  } else {
    const auto [first, last] = AxisValueSteps::freeRange(min, max, interval, centering);
    qint64 count = centering ? 1 : 0;
    if (interval != 0) {
      for (double value = first; value <= last;) {
        ++count;
        const double next = value + interval;
        // An interval below the spacing of doubles at this magnitude would never arrive.
        if (!(next > value)) break;
        value = next;
      }
    }
    // The ring beyond the last multiple of the interval within max.
    ++count;
    AxisValueSteps::appendSteppedValues(first, interval, count, entries);
  }

  // An interval of 0 or not a number has no decimals to give.
  decimals = AxisValueSteps::decimalsForInterval(interval);
  if (centering) AxisValueSteps::centerValues(entries, interval, centeredEntries);
}

}  // namespace chartengine
