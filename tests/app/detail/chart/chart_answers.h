#pragma once

#include <QString>
#include <memory>

#include "app/api/QVPrice.h"

// The points of the chart answers as the request layer maps them.
namespace charttest {

// A minute quote at `time` ("HH:mm") of 2017-05-08, stamped as the service stamps it.
inline std::shared_ptr<QVPrice> quote(const QString& time, double price) {
  auto point = std::make_shared<QVPrice>();
  point->tradeDate = QStringLiteral("2017-05-08T%1:00+0800").arg(time);
  point->currentPrice = price;
  return point;
}

// A day, week or month candle dated `dt`.
inline std::shared_ptr<QVPrice> candle(const QString& dt, double open, double close, double high,
                                       double low) {
  auto point = std::make_shared<QVPrice>();
  point->dt = dt;
  point->openPrice = open;
  point->closePrice = close;
  point->upPrice = high;
  point->lowPrice = low;
  return point;
}

}  // namespace charttest
