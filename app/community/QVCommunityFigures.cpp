/*
 * Turns optional figures into the texts and colours of the community's rows. The single-precision
 * variants narrow the value with single() and then take the same path as the plain ones.
 */
#include "app/community/QVCommunityFigures.h"

#include <cmath>
#include <limits>

#include "app/core/FixedDecimals.h"
#include "app/core/QVTool.h"

namespace QVCommunityFigures {

QString missing() {
  return QStringLiteral("--");
}

QString percent(std::optional<double> value, int decimals) {
  if (!value) return missing();
  return formatFixed(*value, decimals) + u'%';
}

QString singlePercent(std::optional<double> value, int decimals) {
  if (!value) return missing();
  return percent(single(*value), decimals);
}

// The bounds are tested before the cast because narrowing a double beyond float's range is
// undefined behaviour.
double single(double value) {
  constexpr double largest = std::numeric_limits<float>::max();
  if (std::isnan(value)) return value;
  if (value > largest) return std::numeric_limits<double>::infinity();
  if (value < -largest) return -std::numeric_limits<double>::infinity();
  return static_cast<double>(static_cast<float>(value));
}

QString numberText(double value) {
  if (value == 0) return QStringLiteral("0");
  constexpr double exactIntegers = 9007199254740992.0;  // 2^53
  // Below 2^53 the cast is exact and writes every digit, so 1500000 never turns into exponent
  // form. NaN fails the first test and infinity the second, so neither reaches the cast.
  if (std::trunc(value) == value && std::fabs(value) < exactIntegers)
    return QString::number(static_cast<qint64>(value));
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QColor signColor(std::optional<double> value) {
  return QVTool::getColorWithNum(value.value_or(0));
}

QColor singleSignColor(std::optional<double> value) {
  return signColor(value ? std::optional(single(*value)) : std::nullopt);
}

// "-3.5%" loses its "%" and reads as -3.5; "--" fails to parse and counts as zero.
QColor colorOfText(const QString& shown) {
  QString number = shown;
  if (number.endsWith(u'%')) number.chop(1);
  bool ok = false;
  const double value = number.toDouble(&ok);
  return QVTool::getColorWithNum(ok ? value : 0);
}

}  // namespace QVCommunityFigures
