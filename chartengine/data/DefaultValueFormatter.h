#pragma once

#include "chartengine/data/AutoDecimalsNumberFormatting.h"
#include "chartengine/data/IChartValueFormatter.h"

namespace chartengine {

// The engine's value-label formatter: a number formatter with a fixed count of fraction digits.
class DefaultValueFormatter : public IChartValueFormatter, public AutoDecimalsNumberFormatting {
 public:
  // Platform defaults (whole numbers), `hasAutoDecimals` true.
  static std::shared_ptr<DefaultValueFormatter> create();
  // The given formatter, `hasAutoDecimals` false.
  static std::shared_ptr<DefaultValueFormatter> createWithFormatter(
      std::shared_ptr<NumberFormatter> formatter);
  // `decimals` fixed fraction digits with grouping, `hasAutoDecimals` true.
  static std::shared_ptr<DefaultValueFormatter> createWithDecimals(qint64 decimals);

  QString stringForValue(double value, const std::shared_ptr<ChartDataEntry>& entry,
                         qint64 dataSetIndex, ViewPortHandler* viewPortHandler) override;

 protected:
  DefaultValueFormatter() = default;
};

using ChartDefaultValueFormatter = DefaultValueFormatter;

}  // namespace chartengine
