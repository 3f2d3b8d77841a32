/*
 * Connects a bar-line chart to a line renderer and exposes its data as line data.
 */
#include "chartengine/views/LineChartView.h"

#include "chartengine/data/LineChartData.h"
#include "chartengine/rendering/LineChartRenderer.h"

namespace chartengine {

LineChartView::LineChartView(const QRectF& frame) : BarLineChartViewBase(frame) {}

void LineChartView::initialize() {
  BarLineChartViewBase::initialize();
  // shared_from_this needs an owning shared_ptr, so this cannot run in the constructor. The
  // renderer gets a weak pointer and does not keep the chart alive.
  const auto self = std::static_pointer_cast<LineChartView>(shared_from_this());
  setRenderer(std::make_shared<LineChartRenderer>(std::weak_ptr<LineChartDataProvider>(self),
                                                  chartAnimator(), viewPortHandler()));
}

std::shared_ptr<LineChartData> LineChartView::lineData() const {
  // Null when there is no data or it is of another type.
  return std::dynamic_pointer_cast<LineChartData>(data());
}

std::shared_ptr<YAxis> LineChartView::getAxis(AxisDependency axis) const {
  return BarLineChartViewBase::getAxis(axis);
}

}  // namespace chartengine
