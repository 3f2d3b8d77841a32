/*
 * Reads an id digit by digit and refuses the whole text at the first character or overflow that
 * spoils it.
 */
#include "app/community/QVDecimalID.h"

#include <limits>

std::optional<qint64> QVDecimalID(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return std::nullopt;
  const bool negative = text->front() == u'-';
  const qsizetype start = negative ? 1 : 0;
  if (start == text->size()) return std::nullopt;
  // Counted towards the negative end, which holds one more value than the positive one.
  qint64 value = 0;
  constexpr qint64 lowest = std::numeric_limits<qint64>::min();
  for (qsizetype i = start; i < text->size(); ++i) {
    const QChar c = text->at(i);
    if (c < u'0' || c > u'9') return std::nullopt;
    const int digit = c.unicode() - u'0';
    // Division truncates towards zero, so the bound is exact: after -922337203685477580 a digit 8
    // still fits, a 9 doesn't.
    if (value < (lowest + digit) / 10) return std::nullopt;
    value = value * 10 - digit;
  }
  if (negative) return value;
  // 9223372036854775808 without a minus lands here; negating it would overflow.
  if (value == lowest) return std::nullopt;
  return -value;
}
