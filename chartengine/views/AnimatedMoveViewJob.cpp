/*
 * Pans along the straight line from the origin to the target in value space, one point per phase;
 * the handler's clamp can stop the pan short.
 */
#include "chartengine/views/AnimatedMoveViewJob.h"

#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "chartengine/views/ChartViewBase.h"

namespace chartengine {

void AnimatedMoveViewJob::animationUpdate() {
  const auto handler = viewPortHandler();
  const auto converter = transformer();
  const auto chart = view();
  if (!handler || !converter || !chart) return;
  QPointF pixel(xOrigin() + (xValue() - xOrigin()) * phase(),
                yOrigin() + (yValue() - yOrigin()) * phase());
  // Conversion reads the current touch matrix, so each step needs a fresh one.
  converter->convertValuePointToPixel(pixel);
  handler->centerViewPortWithPt(pixel, chart.get());
}

}  // namespace chartengine
