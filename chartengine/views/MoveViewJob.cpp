#include "chartengine/views/MoveViewJob.h"

#include "chartengine/views/ChartViewBase.h"
#include "chartengine/views/Transformer.h"
#include "chartengine/views/ViewPortHandler.h"

void MoveViewJob::doJob() {
  const auto handler = viewPortHandler();
  const auto converter = transformer();
  const auto chart = view();
  if (!handler || !converter || !chart) return;
  QPointF pixel(xValue(), yValue());
  converter->convertValuePointToPixel(pixel);
  handler->centerViewPortWithPt(pixel, chart.get());
}
