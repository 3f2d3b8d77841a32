/*
 * Lists the period titles so that each index equals its chartType.
 */
#include "app/detail/chart/QVChartGloablVariable.h"

QStringList QVChartGloablVariable::segmentItems() {
  return {QStringLiteral("分时"), QStringLiteral("五日"), QStringLiteral("日K"),
          QStringLiteral("周K"), QStringLiteral("月K")};
}
