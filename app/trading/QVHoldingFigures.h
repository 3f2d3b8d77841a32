#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

struct QVHolds;

// The figures every view of a holding derives from its record, in double precision. A quantity
// is read by its integer part, truncated toward zero; a quantity that is missing or not a
// number counts as 0 and one beyond ±2^53 is held there, so no value reaches an integer
// conversion out of range.
namespace QVHoldingFigures {

// The integer part of `value` as above.
qint64 wholeNumber(std::optional<double> value);
// The holding's signed whole quantity.
qint64 wholeQty(const QVHolds& hold);
// |q| as text.
QString absoluteQtyText(const QVHolds& hold);
// Long means a whole quantity of 1 or more; 0 counts as short.
bool isLong(const QVHolds& hold);

// |value ÷ q| (|value| when q is 0); 0 without a value.
double latestPrice(const QVHolds& hold);

// The return on the margin in percent: (latest − average) ÷ average × 100 × leverage for a
// long, (average − latest) ÷ … for a short. Nothing without an average price or with 0.
std::optional<double> profitPercent(const QVHolds& hold);
// The margin the holding ties up: average × |q| ÷ leverage. Nothing without an average price,
// or without a leverage or with 0.
std::optional<double> capital(const QVHolds& hold);

}  // namespace QVHoldingFigures
