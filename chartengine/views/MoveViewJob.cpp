/*
 * Converts the job's value pair to a pixel and has the viewport handler move there.
 */
#include "chartengine/views/MoveViewJob.h"

#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "chartengine/views/ChartViewBase.h"

namespace chartengine {

void MoveViewJob::doJob() {
  const auto handler = viewPortHandler();
  const auto converter = transformer();
  const auto chart = view();
  // The locked pointers keep all three objects alive until the job ends.
  if (!handler || !converter || !chart) return;
  QPointF pixel(xValue(), yValue());
  converter->convertValuePointToPixel(pixel);
  handler->centerViewPortWithPt(pixel, chart.get());
}

}  // namespace chartengine
