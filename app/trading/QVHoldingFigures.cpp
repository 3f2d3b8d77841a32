/*
 * Derives display figures from a holding record. Quantities pass through wholeNumber first, so
 * side, price, return and margin agree on the same truncated quantity.
 */
#include "app/trading/QVHoldingFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/api/QVPositions.h"

namespace QVHoldingFigures {

namespace {

// The largest whole number a double holds exactly; far beyond any real holding.
constexpr double kLargestWhole = 9007199254740992.0;

}  // namespace

qint64 wholeNumber(std::optional<double> value) {
  // NaN has to be caught here because clamp would let it through to the integer conversion.
  // Infinities are handled by the clamp.
  if (!value || std::isnan(*value)) return 0;
  const double clamped = std::clamp(std::trunc(*value), -kLargestWhole, kLargestWhole);
  return static_cast<qint64>(clamped);
}

qint64 wholeQty(const QVHolds& hold) {
  return wholeNumber(hold.qty);
}

QString absoluteQtyText(const QVHolds& hold) {
  // The clamp keeps the quantity far from the smallest qint64, so its absolute value cannot
  // overflow; -3.7 gives "3".
  return QString::number(std::llabs(wholeQty(hold)));
}

bool isLong(const QVHolds& hold) {
  return wholeQty(hold) >= 1;
}

double latestPrice(const QVHolds& hold) {
  const double value = std::fabs(hold.value.value_or(0));
  const qint64 q = wholeQty(hold);
  // A value of -500 with a quantity of -2 gives 250.
  return q == 0 ? value : value / std::fabs(static_cast<double>(q));
}

std::optional<double> profitPercent(const QVHolds& hold) {
  const double average = hold.avg_px.value_or(0);
  if (average == 0 || std::isnan(average)) return std::nullopt;
  const double leverage = static_cast<double>(hold.leverage.value_or(0));
  // Short example: average 100, latest 90, leverage 5 gives 10 / 100 × 100 × 5 = 50. A missing
  // leverage counts as 0 and gives 0 percent, not an empty result.
  const double move = isLong(hold) ? latestPrice(hold) - average : average - latestPrice(hold);
  return move / average * 100 * leverage;
}

std::optional<double> capital(const QVHolds& hold) {
  const qint64 leverage = hold.leverage.value_or(0);
  if (!hold.avg_px || leverage == 0) return std::nullopt;
  // Average 100, quantity -3 and leverage 10 tie up 30.
  return *hold.avg_px * std::fabs(static_cast<double>(wholeQty(hold))) /
         static_cast<double>(leverage);
}

}  // namespace QVHoldingFigures
