/*
 * Runs one modal transition as a start state, an end state and a completion. The start state is
 * set directly before the view enters the container; the end state is either animated or applied
 * at once, and both ways finish through the same completion, which reports to the context.
 */
#include "platform/ui/controllers/builtin_animators.h"

#include "platform/ui/layers/view_animation.h"
#include "platform/ui/views/view.h"

namespace ui {

namespace {

class StyleAnimator : public ViewControllerAnimatedTransitioning {
 public:
  StyleAnimator(ModalTransitionStyle style, bool presenting)
      : style_(style), presenting_(presenting) {}

  double transitionDuration(const TransitionContext& context) const override {
    return context.isAnimated() ? kModalTransitionDuration : 0;
  }

  void animateTransition(const std::shared_ptr<TransitionContext>& context) override {
    const auto container = context->containerView();
    const auto presented =
        context->viewForKey(presenting_ ? TransitionKey::To : TransitionKey::From);
    const auto controller =
        context->viewControllerForKey(presenting_ ? TransitionKey::To : TransitionKey::From);
    // With one of these absent there is nothing to move, but the context is still told that the
    // transition has ended.
    if (!container || !presented || !controller) {
      context->completeTransition(true);
      return;
    }
    const QRectF rest =
        presenting_ ? context->finalFrameForViewController(*controller) : presented->frame();
    // In a container 800 points high, a view resting at y 0 waits at y 800.
    const QRectF below = rest.translated(0, container->bounds().height());
    if (presenting_) {
      presented->setFrame(style_ == ModalTransitionStyle::CoverVertical ? below : rest);
      if (style_ == ModalTransitionStyle::CrossDissolve) presented->setAlpha(0);
      container->addSubview(presented);
    }
    auto finalState = [=, this] {
      if (style_ == ModalTransitionStyle::CoverVertical) {
        presented->setFrame(presenting_ ? rest : below);
      } else {
        presented->setAlpha(presenting_ ? 1 : 0);
      }
    };
    // The direction is copied so that the completion does not need the animator to be alive.
    auto complete = [context, presented, presenting = presenting_](bool) {
      // A dissolve ends a dismissal at alpha 0. Without this reset, a later slide of the same view
      // would stay invisible, since it sets no alpha.
      if (!presenting) presented->setAlpha(1);
      context->completeTransition(true);
    };
    if (!context->isAnimated()) {
      finalState();
      complete(true);
      return;
    }
    animate(kModalTransitionDuration, 0,
            style_ == ModalTransitionStyle::CoverVertical ? AnimationOptions::CurveEaseOut
                                                          : AnimationOptions::CurveEaseInOut,
            finalState, complete);
  }

 private:
  ModalTransitionStyle style_;
  bool presenting_;
};

}  // namespace

std::shared_ptr<ViewControllerAnimatedTransitioning> builtinAnimator(ModalTransitionStyle style,
                                                                     bool presenting) {
  return std::make_shared<StyleAnimator>(style, presenting);
}

}  // namespace ui
