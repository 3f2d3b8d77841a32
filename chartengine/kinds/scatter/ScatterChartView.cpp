/*
 * Gives the x/y chart its scatter renderer and exposes the chart's data in its scatter type.
 */
#include "chartengine/kinds/scatter/ScatterChartView.h"

#include "chartengine/kinds/scatter/ScatterChartData.h"
#include "chartengine/kinds/scatter/ScatterChartRenderer.h"

namespace chartengine {

ScatterChartView::ScatterChartView(const QRectF& frame) : BarLineChartViewBase(frame) {}

void ScatterChartView::initialize() {
  BarLineChartViewBase::initialize();
  // The renderer gets a weak pointer, so view and renderer don't keep each other alive;
  // shared_from_this needs a view already owned by a shared_ptr.
  const auto self = std::static_pointer_cast<ScatterChartView>(shared_from_this());
  setRenderer(std::make_shared<ScatterChartRenderer>(std::weak_ptr<ScatterChartDataProvider>(self),
                                                     chartAnimator(), viewPortHandler()));
}

std::shared_ptr<ScatterChartData> ScatterChartView::scatterData() const {
  return std::dynamic_pointer_cast<ScatterChartData>(data());
}

}  // namespace chartengine
