#pragma once

#include <QtGlobal>
#include <cmath>
#include <limits>

namespace chartengine {

// Conversions of doubles to integers that stay defined for every input.
namespace ChartNumbers {

// Truncates toward zero; NaN gives 0 and values beyond the 64-bit range give its ends.
inline qint64 truncatedToInt64(double value) {
  if (std::isnan(value)) return 0;
  // 2^63 is the first double beyond the range.
  constexpr double kLimit = 9223372036854775808.0;
  if (value >= kLimit) return std::numeric_limits<qint64>::max();
  if (value < -kLimit) return std::numeric_limits<qint64>::min();
  return static_cast<qint64>(value);
}

inline qint64 ceilToInt64(double value) {
  return truncatedToInt64(std::ceil(value));
}

// An animation phase for counting entries: 1 or more and NaN give 1, below 0 gives 0.
inline double clampedPhase(double phase) {
  if (std::isnan(phase) || phase >= 1.0) return 1.0;
  if (phase < 0.0) return 0.0;
  return phase;
}

}  // namespace ChartNumbers
}  // namespace chartengine
