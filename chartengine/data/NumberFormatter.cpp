/*
 * Turns a double into label text by printing it with the maximum number of fraction digits, then
 * trimming zeros down to the minimum and grouping the integer digits if asked. The two setters
 * keep 0 ≤ minimum ≤ maximum ≤ 340, which the conversion relies on.
 */
#include "chartengine/data/NumberFormatter.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace chartengine {
namespace {
// More fraction digits than any double has.
constexpr qint64 kMaxFractionDigits = 340;

qint64 boundedDigits(qint64 digits) {
  return qBound<qint64>(0, digits, kMaxFractionDigits);
}

// Expects digits without a sign. A comma goes in wherever the digits still to come are a multiple
// of three: "1234567" gets one before the 2 and one before the 5.
QString grouped(const std::string& digits) {
  QString result;
  const int count = static_cast<int>(digits.size());
  for (int i = 0; i < count; ++i) {
    if (i > 0 && (count - i) % 3 == 0) result += QLatin1Char(',');
    result += QLatin1Char(digits[static_cast<size_t>(i)]);
  }
  return result;
}
}  // namespace

void NumberFormatter::setMinimumFractionDigits(qint64 digits) {
  minimumFractionDigits_ = boundedDigits(digits);
  if (maximumFractionDigits_ < minimumFractionDigits_)
    maximumFractionDigits_ = minimumFractionDigits_;
}

void NumberFormatter::setMaximumFractionDigits(qint64 digits) {
  maximumFractionDigits_ = boundedDigits(digits);
  if (minimumFractionDigits_ > maximumFractionDigits_)
    minimumFractionDigits_ = maximumFractionDigits_;
}

QString NumberFormatter::stringFromNumber(double value) const {
  if (std::isnan(value)) return QStringLiteral("NaN");
  if (std::isinf(value)) return value < 0 ? QStringLiteral("-∞") : QStringLiteral("∞");

  const int precision = static_cast<int>(maximumFractionDigits_);
  // The first call only measures; the buffer then needs one more byte for the terminating null,
  // which is cut off again afterwards.
  const int length = std::snprintf(nullptr, 0, "%.*f", precision, value);
  if (length <= 0) return QString();
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", precision, value);
  text.resize(static_cast<size_t>(length));

  const bool negative = !text.empty() && text.front() == '-';
  // The sign is set aside so that it is not counted as a digit when grouping.
  if (negative) text.erase(0, 1);
  std::string integerPart = text;
  std::string fraction;
  const size_t point = text.find('.');
  if (point != std::string::npos) {
    integerPart = text.substr(0, point);
    fraction = text.substr(point + 1);
  }
  // With minimum 1 and maximum 3, 2.500 shortens to 2.5 and 2.000 to 2.0.
  while (static_cast<qint64>(fraction.size()) > minimumFractionDigits_ && !fraction.empty() &&
         fraction.back() == '0')
    fraction.pop_back();

  QString result = negative ? QStringLiteral("-") : QString();
  result += usesGroupingSeparator_ ? grouped(integerPart) : QString::fromLatin1(integerPart);
  if (!fraction.empty()) result += QLatin1Char('.') + QString::fromLatin1(fraction);
  return result;
}

}  // namespace chartengine
