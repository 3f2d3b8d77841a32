#include "app/detail/chart/QVChartXAxisValueFormatter.h"

#include <cmath>

QString QVChartXAxisValueFormatter::stringForValue(double value, chartengine::AxisBase*) {
  // Checked before the conversion: a value past the labels may be any double.
  if (!std::isfinite(value)) return {};
  const double index = std::trunc(value);
  if (index < 0 || index >= static_cast<double>(times_.size())) return {};
  return times_.at(static_cast<qsizetype>(index));
}

QString QVChartMinuteXaxisValueFormatter::stringForValue(double, chartengine::AxisBase*) {
  return {};
}
