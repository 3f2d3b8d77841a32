/*
 * Chart data for line charts that adds only factories to ChartData; the protected constructor
 * makes outside callers use them and so receive a shared_ptr.
 */
#pragma once

#include "chartengine/data/ChartData.h"

namespace chartengine {

// The data of a line chart.
class LineChartData : public ChartData {
 public:
  static std::shared_ptr<LineChartData> create();
  static std::shared_ptr<LineChartData> createWithDataSets(std::vector<IChartDataSetPtr> dataSets);
  static std::shared_ptr<LineChartData> createWithDataSet(IChartDataSetPtr dataSet);

 protected:
  LineChartData() = default;
};

}  // namespace chartengine
