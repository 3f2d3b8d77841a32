#pragma once

#include <memory>

#include "platform/ui/controllers/transitioning.h"

// The deposit flow's custom presentation of its steps: each step fades in over 0.3 s below the
// container's header, at (0, 178, screen width, screen height − 178), and leaves at once. The
// presentation lays two invisible hit areas over the navigation bar, which lies below the
// presentation and so takes no touches while a step is shown: 50 × 64 at the left ends the
// flow ("QVPayPresentationWillPop"), 100 × 64 at the right opens the chat
// ("QVPayPresentationWillOpenMQ"); the rest of the top 178 points answers nothing.

// Answers each request with a new animator or presentation controller.
class QVPayCustomTransitionDelegate : public ui::ViewControllerTransitioningDelegate {
 public:
  // Overridden from ui::ViewControllerTransitioningDelegate:
  std::shared_ptr<ui::ViewControllerAnimatedTransitioning>
  animationControllerForPresentedController(ui::ViewController& presented,
                                            ui::ViewController& presenting,
                                            ui::ViewController& source) override;
  std::shared_ptr<ui::ViewControllerAnimatedTransitioning>
  animationControllerForDismissedController(ui::ViewController& dismissed) override;
  std::shared_ptr<ui::PresentationController> presentationControllerForPresentedViewController(
      const std::shared_ptr<ui::ViewController>& presented,
      const std::shared_ptr<ui::ViewController>& presenting, ui::ViewController& source) override;
};

// Presents by fading the step in below the header; dismisses at once.
class QVPayAnimationViewController : public ui::ViewControllerAnimatedTransitioning {
 public:
  static constexpr double kDuration = 0.3;
  static constexpr double kStepTop = 178;  // 64 of bars and 114 of header

  // Overridden from ui::ViewControllerAnimatedTransitioning:
  double transitionDuration(const ui::TransitionContext& context) const override;
  void animateTransition(const std::shared_ptr<ui::TransitionContext>& context) override;
};

// Adds the two hit areas when a presentation begins.
class QVPayPresentationController : public ui::PresentationController {
 public:
  using ui::PresentationController::PresentationController;

  // Overridden from ui::PresentationController:
  void presentationTransitionWillBegin() override;
};
