#pragma once

#include "platform/runtime/clock.h"
#include "platform/ui/layers/animation_driver.h"

namespace animtest {

// Advances the manual clock and brings the animations exactly to the new time (the display
// link runs on frame boundaries, which fall near but not always on the time a test names).
inline void step(rt::ManualClockScope& time, double seconds) {
  time.advance(seconds);
  ui::AnimationDriver::shared().update();
}

}  // namespace animtest
