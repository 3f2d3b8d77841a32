#pragma once

#include "chartengine/data/AutoDecimalsNumberFormatting.h"
#include "chartengine/data/IChartAxisValueFormatter.h"

namespace chartengine {

// The engine's axis-label formatter: a number formatter with a fixed count of fraction digits.
class DefaultAxisValueFormatter : public IChartAxisValueFormatter,
                                  public AutoDecimalsNumberFormatting {
 public:
  static std::shared_ptr<DefaultAxisValueFormatter> create();
  static std::shared_ptr<DefaultAxisValueFormatter> createWithFormatter(
      std::shared_ptr<NumberFormatter> formatter);
  static std::shared_ptr<DefaultAxisValueFormatter> createWithDecimals(qint64 decimals);

  QString stringForValue(double value, AxisBase* axis) override;

 protected:
  DefaultAxisValueFormatter() = default;
};

using ChartDefaultAxisValueFormatter = DefaultAxisValueFormatter;

}  // namespace chartengine
