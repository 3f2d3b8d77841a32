/*
 * Gives the x/y chart base a renderer for bubbles and serves that renderer its data, cast to
 * bubble data.
 */
#include "chartengine/kinds/bubble/BubbleChartView.h"

#include "chartengine/kinds/bubble/BubbleChartData.h"
#include "chartengine/kinds/bubble/BubbleChartRenderer.h"

namespace chartengine {

BubbleChartView::BubbleChartView(const QRectF& frame) : BarLineChartViewBase(frame) {}

void BubbleChartView::initialize() {
  BarLineChartViewBase::initialize();
  // shared_from_this() needs a chart already owned by a shared_ptr, so this setup cannot move into
  // the constructor.
  const auto self = std::static_pointer_cast<BubbleChartView>(shared_from_this());
  setRenderer(std::make_shared<BubbleChartRenderer>(std::weak_ptr<BubbleChartDataProvider>(self),
                                                    chartAnimator(), viewPortHandler()));
}

// Null without data or with data of another kind.
std::shared_ptr<BubbleChartData> BubbleChartView::bubbleData() const {
  return std::dynamic_pointer_cast<BubbleChartData>(data());
}

}  // namespace chartengine
