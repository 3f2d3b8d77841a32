#pragma once

#include "chartengine/views/AnimatedViewPortJob.h"

namespace chartengine {

// Moves the value pair at the content's top-left corner from (xOrigin, yOrigin) to
// (xValue, yValue).
class AnimatedMoveViewJob : public AnimatedViewPortJob {
 public:
  using AnimatedViewPortJob::AnimatedViewPortJob;
  void animationUpdate() override;
};

}  // namespace chartengine
