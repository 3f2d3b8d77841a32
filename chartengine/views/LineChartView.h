#pragma once

#include "chartengine/data/LineChartDataProvider.h"
#include "chartengine/views/BarLineChartViewBase.h"

namespace chartengine {

// A chart that draws its data as lines.
class LineChartView : public BarLineChartViewBase, public virtual LineChartDataProvider {
 public:
  explicit LineChartView(const QRectF& frame = {});

  // The data when it is line data.
  std::shared_ptr<LineChartData> lineData() const override;
  std::shared_ptr<YAxis> getAxis(AxisDependency axis) const override;

 protected:
  void initialize() override;
};

}  // namespace chartengine
