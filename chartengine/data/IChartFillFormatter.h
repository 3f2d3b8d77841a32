#pragma once

namespace chartengine {

class ILineChartDataSet;
class LineChartDataProvider;

// Says at which y value (in data units) the filled area under a line is closed.
class IChartFillFormatter {
 public:
  virtual ~IChartFillFormatter() = default;
  virtual double getFillLinePositionWithDataSet(const ILineChartDataSet& dataSet,
                                                const LineChartDataProvider& dataProvider) = 0;
};

}  // namespace chartengine
