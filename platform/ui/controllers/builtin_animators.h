#pragma once

#include <memory>

#include "platform/ui/controllers/transitioning.h"
#include "platform/ui/views/view_controller.h"

namespace ui {

// The presentation animations of the platform's transition styles: the presented view slides
// up from the bottom of the container (cover vertical) or fades in (cross-dissolve), and goes
// the same way back when dismissed. Not animated, the views take their end state at once.
std::shared_ptr<ViewControllerAnimatedTransitioning> builtinAnimator(ModalTransitionStyle style,
                                                                     bool presenting);

inline constexpr double kModalTransitionDuration = 0.4;

}  // namespace ui
