/*
 * Formats a double through std::to_chars, which ignores locales, and returns empty text on
 * failure.
 */
#include "app/core/FixedDecimals.h"

#include <array>
#include <charconv>

QString formatFixed(double value, int decimals) {
  if (decimals < 0 || decimals > 30) return {};
  // The largest double printed in full has 309 integer digits.
  std::array<char, 360> buffer{};
  // Sign, 309 digits, point and 30 decimals take 341 characters, which fit.
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return {};
  return QString::fromLatin1(buffer.data(), static_cast<qsizetype>(result.ptr - buffer.data()));
}
