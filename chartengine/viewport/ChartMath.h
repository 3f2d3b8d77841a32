#pragma once

#include <cmath>
#include <limits>

namespace chartengine {
namespace chartmath {

// numerator / denominator with the zero divisor handled before dividing: ±infinity for a
// non-zero numerator (the sign of the quotient), not a number for 0 / 0.
inline double divided(double numerator, double denominator) {
  if (denominator != 0) return numerator / denominator;
  if (numerator == 0 || std::isnan(numerator)) return std::numeric_limits<double>::quiet_NaN();
  const bool negative = std::signbit(numerator) != std::signbit(denominator);
  return negative ? -std::numeric_limits<double>::infinity()
                  : std::numeric_limits<double>::infinity();
}

}  // namespace chartmath
}  // namespace chartengine
