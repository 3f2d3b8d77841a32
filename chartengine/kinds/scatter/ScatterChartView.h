#pragma once

#include "chartengine/kinds/scatter/ScatterChartDataProvider.h"
#include "chartengine/views/BarLineChartViewBase.h"

namespace chartengine {

// A chart that draws each entry as a shape; everything but the renderer is the x/y base's.
class ScatterChartView : public BarLineChartViewBase, public virtual ScatterChartDataProvider {
 public:
  explicit ScatterChartView(const QRectF& frame = {});

  // The data when it is scatter data.
  std::shared_ptr<ScatterChartData> scatterData() const override;

 protected:
  void initialize() override;
};

}  // namespace chartengine
