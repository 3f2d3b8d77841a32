#pragma once

#include "chartengine/kinds/bubble/BubbleChartDataProvider.h"
#include "chartengine/views/BarLineChartViewBase.h"

namespace chartengine {

// A chart that draws its data as bubbles. Its axes span the data as the x/y base computes
// them, with no room for the discs: the outermost discs are cut in half by the content's edges
// unless the axis limits are set.
class BubbleChartView : public BarLineChartViewBase, public virtual BubbleChartDataProvider {
 public:
  explicit BubbleChartView(const QRectF& frame = {});

  // The data when it is bubble data.
  std::shared_ptr<BubbleChartData> bubbleData() const override;

 protected:
  void initialize() override;
};

}  // namespace chartengine
