/*
 * Derives a holding's displayed price and gain colour from its own figures, and finds the matching
 * holding in the shared account feed by symbol.
 */
#include "app/detail/chart/QVChartHoldingPrice.h"

#include <cmath>

#include "app/api/QVPositions.h"
#include "app/core/QVTool.h"
#include "app/trading/QVHoldingFigures.h"
#include "app/trading/QVPusherManger.h"

namespace QVChartHoldingPrice {

Shown of(const QVHolds& hold) {
  const qint64 qty = QVHoldingFigures::wholeQty(hold);
  // The zero test also protects the division by qty below.
  if (qty == 0 || !hold.value || !std::isfinite(*hold.value))
    return {QStringLiteral("--"), QVTool::getColorWithNum(0)};
  const double value = *hold.value;
  const double price = QVHoldingFigures::latestPrice(hold);
  const double average = hold.avg_px.value_or(0);
  // Against an average of 10, a short at 9 gains and so does a long at 12; at exactly 10 only the
  // short takes the rising colour.
  const double sign =
      value < 0 ? (price > average ? -1 : 1) : (value / double(qty) > average ? 1 : -1);
  return {QVTool::getRoundFloat(price, hold.precision.value_or(0)), QVTool::getColorWithNum(sign)};
}

std::shared_ptr<QVHolds> latestInFeed(const QVHolds& hold) {
  const auto& position = QVPusherManger::sharedManager()->position();
  if (!position || !position->holds) return nullptr;
  for (const auto& candidate : *position->holds)
    if (candidate && candidate->symbol == hold.symbol) return candidate;
  return nullptr;
}

}  // namespace QVChartHoldingPrice
