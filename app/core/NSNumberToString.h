#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace NSNumberToString {

// The number with `precision` decimals, 0 to 10; nothing for any other precision and for a
// value that is not a number (text included).
std::optional<QString> toStringWithPrecision(const QVariant& number, int precision);
std::optional<QString> toStringWithPrecision(double number, int precision);

}  // namespace NSNumberToString
