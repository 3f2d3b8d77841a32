#pragma once

#include "chartengine/data/BarLineScatterCandleBubbleChartData.h"

namespace chartengine {

// The data of a bubble chart: bubble data sets (nothing checks that they are).
class BubbleChartData : public BarLineScatterCandleBubbleChartData {
 public:
  static std::shared_ptr<BubbleChartData> create();
  static std::shared_ptr<BubbleChartData> createWithDataSets(
      std::vector<IChartDataSetPtr> dataSets);
  static std::shared_ptr<BubbleChartData> createWithDataSet(IChartDataSetPtr dataSet);

  // Gives every bubble data set this ring width; other data sets are passed over.
  virtual void setHighlightCircleWidth(double width);

 protected:
  BubbleChartData() = default;
};

}  // namespace chartengine
