#include "chartengine/views/AnimatedMoveViewJob.h"

#include "chartengine/views/ChartViewBase.h"
#include "chartengine/views/Transformer.h"
#include "chartengine/views/ViewPortHandler.h"

void AnimatedMoveViewJob::animationUpdate() {
  const auto handler = viewPortHandler();
  const auto converter = transformer();
  const auto chart = view();
  if (!handler || !converter || !chart) return;
  QPointF pixel(xOrigin() + (xValue() - xOrigin()) * phase(),
                yOrigin() + (yValue() - yOrigin()) * phase());
  converter->convertValuePointToPixel(pixel);
  handler->centerViewPortWithPt(pixel, chart.get());
}
