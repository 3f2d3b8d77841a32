/*
 * Applies the zoom first, then works out which value belongs at the top-left corner and moves the
 * viewport there. The order matters because the visible range is computed from the handler's scale
 * after the zoom.
 */
#include "chartengine/views/ZoomViewJob.h"

#include "chartengine/rendering/XAxis.h"
#include "chartengine/rendering/YAxis.h"
#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "chartengine/views/BarLineChartViewBase.h"

namespace chartengine {

ZoomViewJob::ZoomViewJob(std::weak_ptr<ViewPortHandler> viewPortHandler, double scaleX,
                         double scaleY, double xValue, double yValue,
                         std::weak_ptr<Transformer> transformer, AxisDependency axis,
                         std::weak_ptr<ChartViewBase> view)
    : ViewPortJob(std::move(viewPortHandler), xValue, yValue, std::move(transformer),
                  std::move(view)),
      scaleX_(scaleX),
      scaleY_(scaleY),
      axisDependency_(axis) {}

void ZoomViewJob::doJob() {
  const auto handler = viewPortHandler();
  const auto converter = transformer();
  // The job needs the chart's axes, so a view that is not a bar-line chart ends it here.
  const auto chart = std::dynamic_pointer_cast<BarLineChartViewBase>(view());
  if (!handler || !converter || !chart) return;

  handler->refreshWithNewMatrix(handler->setZoomWithScaleX(scaleX(), scaleY()), chart.get(), false);
  const double yValsInView = chart->getAxis(axisDependency())->axisRange() / handler->scaleY();
  // An x range of 100 at scale 4 leaves 25 values in view.
  const double xValsInView = chart->xAxis()->axisRange() / handler->scaleX();

  // Half the visible range is taken off x and added to y to get from centre to top-left: x value
  // 50 with 25 in view gives 37.5.
  QPointF pixel(xValue() - xValsInView / 2.0, yValue() + yValsInView / 2.0);
  converter->convertValuePointToPixel(pixel);
  handler->refreshWithNewMatrix(handler->translateWithPt(pixel), chart.get(), false);

  chart->calculateOffsets();
  chart->setNeedsDisplay();
}

}  // namespace chartengine
