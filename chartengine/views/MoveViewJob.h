#pragma once

#include "chartengine/views/ViewPortJob.h"

namespace chartengine {

// Brings the value pair (xValue, yValue) to the content's top-left corner.
class MoveViewJob : public ViewPortJob {
 public:
  using ViewPortJob::ViewPortJob;
  void doJob() override;
};

using MoveChartViewJob = MoveViewJob;

}  // namespace chartengine
