#pragma once

#include <QString>

namespace chartengine {

class AxisBase;

// Turns an axis value into the text of its axis label.
class IChartAxisValueFormatter {
 public:
  virtual ~IChartAxisValueFormatter() = default;
  virtual QString stringForValue(double value, AxisBase* axis) = 0;
};

}  // namespace chartengine
