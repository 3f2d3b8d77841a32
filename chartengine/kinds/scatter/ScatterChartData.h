#pragma once

#include "chartengine/data/BarLineScatterCandleBubbleChartData.h"

namespace chartengine {

// The data of a scatter chart. It takes data sets of any kind; the renderer expects scatter
// data sets.
class ScatterChartData : public BarLineScatterCandleBubbleChartData {
 public:
  static std::shared_ptr<ScatterChartData> create();
  static std::shared_ptr<ScatterChartData> createWithDataSets(
      std::vector<IChartDataSetPtr> dataSets);
  static std::shared_ptr<ScatterChartData> createWithDataSet(IChartDataSetPtr dataSet);

  // The largest shape size of the scatter data sets, 0 when there is none above 0. Each other
  // data set prints "ScatterChartData: Found a DataSet which is not a ScatterChartDataSet".
  virtual double getGreatestShapeSize() const;

 protected:
  ScatterChartData() = default;
};

}  // namespace chartengine
