/*
 * Stores the value pair and weak references that a job needs later. The point is not a constructor
 * argument and starts at (0, 0).
 */
#include "chartengine/views/ViewPortJob.h"

namespace chartengine {

ViewPortJob::ViewPortJob(std::weak_ptr<ViewPortHandler> viewPortHandler, double xValue,
                         double yValue, std::weak_ptr<Transformer> transformer,
                         std::weak_ptr<ChartViewBase> view)
    : viewPortHandler_(std::move(viewPortHandler)),
      xValue_(xValue),
      yValue_(yValue),
      transformer_(std::move(transformer)),
      view_(std::move(view)) {}

}  // namespace chartengine
