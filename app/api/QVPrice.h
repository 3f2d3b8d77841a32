#pragma once

#include <QStringList>
#include <memory>
#include <vector>

#include "app/core/QVModel.h"

// One chart point (minute charts) or one candle (day, week and month charts).
struct QVPrice : QVModel {
  std::optional<QString> tradeDate;  // "yyyy-MM-dd HH:mm..." of a minute point
  std::optional<QString> dt;         // date of a candle
  std::optional<double> currentPrice;
  std::optional<double> openPrice;
  std::optional<double> closePrice;
  std::optional<double> upPrice;
  std::optional<double> lowPrice;
};
BOOST_DESCRIBE_STRUCT(QVPrice, (QVModel),
                      (tradeDate, dt, currentPrice, openPrice, closePrice, upPrice, lowPrice))

// The payload of the minute and five-day charts.
struct QVPrices : QVModel {
  bool stopIncr = false;
  QStringList dateIdx;  // one date per day of the five-day chart
  // The day's trading hours: start "HH:mm", the break ("" or "HH:mm/HH:mm") and end.
  QStringList banner;
  std::vector<std::shared_ptr<QVPrice>> list;  // minute points in time order
};
BOOST_DESCRIBE_STRUCT(QVPrices, (QVModel), (stopIncr, dateIdx, banner, list))

// The answer of the "1min" and "5days" chart requests. chartType is set by the chart screen:
// 0 minute, 1 five-day.
struct QVLineData : QVModel {
  std::shared_ptr<QVPrices> message;
  int chartType = 0;
};
BOOST_DESCRIBE_STRUCT(QVLineData, (QVModel), (message, chartType))

// The answer of the "1day", "1week" and "1month" chart requests. chartType: 2 day, 3 week,
// 4 month.
struct QVBarData : QVModel {
  std::vector<std::shared_ptr<QVPrice>> message;
  int chartType = 0;
};
BOOST_DESCRIBE_STRUCT(QVBarData, (QVModel), (message, chartType))
