#pragma once

#include <QStringList>

// What the chart screens share.
class QVChartGloablVariable {
 public:
  QVChartGloablVariable() = delete;
  // The period titles, index 0 to 4: "分时", "五日", "日K", "周K", "月K".
  static QStringList segmentItems();
};
