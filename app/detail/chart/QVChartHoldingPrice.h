#pragma once

#include <QColor>
#include <QString>
#include <memory>

struct QVHolds;

// The price a chart header shows for a holding: |value ÷ quantity| at the holding's precision,
// in the rising colour while the holding gains (a long one above its average price, a short one
// at or below it) and in the falling colour otherwise. A holding without a whole quantity or
// value shows "--" in the neutral grey.
namespace QVChartHoldingPrice {

struct Shown {
  QString text;
  QColor color;
};

Shown of(const QVHolds& hold);

// The account feed's current holding of the same symbol; null when the feed has none.
std::shared_ptr<QVHolds> latestInFeed(const QVHolds& hold);

}  // namespace QVChartHoldingPrice
