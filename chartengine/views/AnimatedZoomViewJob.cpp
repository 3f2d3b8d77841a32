/*
 * Carries out each zoom step as two installs on the handler: first the interpolated scales, then a
 * pan worked out under those scales. The order matters, because both the visible value ranges and
 * the pixel conversion depend on the scales already being in place. A step is skipped when the
 * handler, transformer or chart is gone.
 */
#include "chartengine/views/AnimatedZoomViewJob.h"

#include "chartengine/rendering/YAxis.h"
#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "chartengine/views/BarLineChartViewBase.h"

namespace chartengine {

AnimatedZoomViewJob::AnimatedZoomViewJob(std::weak_ptr<ViewPortHandler> viewPortHandler,
                                         std::weak_ptr<Transformer> transformer,
                                         std::weak_ptr<ChartViewBase> view,
                                         std::shared_ptr<YAxis> yAxis, double xAxisRange,
                                         double scaleX, double scaleY, double xOrigin,
                                         double yOrigin, double zoomCenterX, double zoomCenterY,
                                         double zoomOriginX, double zoomOriginY, double duration,
                                         ChartEasingFunctionBlock easing)
    : AnimatedViewPortJob(std::move(viewPortHandler), 0, 0, std::move(transformer), std::move(view),
                          xOrigin, yOrigin, duration, std::move(easing)),
      yAxis_(std::move(yAxis)),
      xAxisRange_(xAxisRange),
      scaleX_(scaleX),
      scaleY_(scaleY),
      zoomOriginX_(zoomOriginX),
      zoomOriginY_(zoomOriginY),
      zoomCenterX_(zoomCenterX),
      zoomCenterY_(zoomCenterY) {}

void AnimatedZoomViewJob::animationUpdate() {
  const auto handler = viewPortHandler();
  const auto converter = transformer();
  const auto chart = view();
  if (!handler || !converter || !chart) return;

  const double scaleXNow = xOrigin() + (scaleX() - xOrigin()) * phase();
  const double scaleYNow = yOrigin() + (scaleY() - yOrigin()) * phase();
  handler->refreshWithNewMatrix(handler->setZoomWithScaleX(scaleXNow, scaleYNow), chart.get(),
                                false);

  const auto axis = yAxis();
  // The handler's scales are read back after clamping, so a limited zoom is centred with the range
  // really in view. Without an axis the y range is 0 and the target is the centre itself.
  const double yValsInView = (axis ? axis->axisRange() : 0.0) / handler->scaleY();
  const double xValsInView = xAxisRange() / handler->scaleX();

  // The corner lies half a visible range left of and above the centre: at phase 1, centre (50, 20)
  // with ranges 25 and 20 in view gives (37.5, 30).
  QPointF pixel(zoomOriginX() + phase() * ((zoomCenterX() - xValsInView / 2.0) - zoomOriginX()),
                zoomOriginY() + phase() * ((zoomCenterY() + yValsInView / 2.0) - zoomOriginY()));
  converter->convertValuePointToPixel(pixel);
  handler->refreshWithNewMatrix(handler->translateWithPt(pixel), chart.get(), true);
}

void AnimatedZoomViewJob::animationEnd() {
  const auto chart = view();
  if (!chart) return;
  // Offsets are recalculated once, after the last step, and only for this chart type; other charts
  // are just redrawn.
  if (auto barLine = std::dynamic_pointer_cast<BarLineChartViewBase>(chart))
    barLine->calculateOffsets();
  chart->setNeedsDisplay();
}

}  // namespace chartengine
