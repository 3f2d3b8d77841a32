/*
 * Prints numbers with a fixed count of decimals; the QVariant overload tests the type, converts to
 * double and leaves the range check to the double overload.
 */
#include "app/core/NSNumberToString.h"

#include "app/core/FixedDecimals.h"

namespace NSNumberToString {
namespace {

bool isNumber(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::optional<QString> toStringWithPrecision(const QVariant& number, int precision) {
  if (!isNumber(number)) return std::nullopt;
  return toStringWithPrecision(number.toDouble(), precision);
}

std::optional<QString> toStringWithPrecision(double number, int precision) {
  if (precision < 0 || precision > 10) return std::nullopt;
  return formatFixed(number, precision);
}

}  // namespace NSNumberToString
