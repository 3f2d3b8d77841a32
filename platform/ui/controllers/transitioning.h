#pragma once

#include <QRectF>
#include <functional>
#include <memory>

namespace ui {

class View;
class ViewController;

// The two sides of a presentation transition: presenting, From is the presenting controller
// and To the presented one; dismissing, the other way round.
enum class TransitionKey { From, To };

// What an animator of a presentation or dismissal works with: the container view (it covers
// the window, above everything the presenting controller shows, and takes the touches that
// reach it), the two controllers and their views, and the frames they end in. The animator adds
// the presented view to the container when presenting, animates, and then calls
// completeTransition exactly once; the transition's next steps (did-appear and did-disappear,
// the completion) run inside that call.
class TransitionContext {
 public:
  virtual ~TransitionContext() = default;
  virtual std::shared_ptr<View> containerView() const = 0;
  virtual std::shared_ptr<ViewController> viewControllerForKey(TransitionKey key) const = 0;
  // The presented controller's view, and the presenting controller's view only when the
  // presentation takes it off the screen (full screen); null otherwise.
  virtual std::shared_ptr<View> viewForKey(TransitionKey key) const = 0;
  // In the container's space; an empty rectangle when the controller's view is not placed by
  // this transition.
  virtual QRectF initialFrameForViewController(const ViewController& controller) const = 0;
  virtual QRectF finalFrameForViewController(const ViewController& controller) const = 0;
  virtual bool isAnimated() const = 0;
  // Presentations here are never interactive, so never cancelled.
  virtual bool transitionWasCancelled() const { return false; }
  // `didComplete` false undoes the transition (the presentation does not happen, or the
  // dismissed controller stays). Later calls are ignored.
  virtual void completeTransition(bool didComplete) = 0;
};

// Animates a presentation or a dismissal (held for the length of the transition).
class ViewControllerAnimatedTransitioning {
 public:
  virtual ~ViewControllerAnimatedTransitioning() = default;
  virtual double transitionDuration(const TransitionContext& context) const = 0;
  virtual void animateTransition(const std::shared_ptr<TransitionContext>& context) = 0;
  virtual void animationEnded(bool /*transitionCompleted*/) {}
};

// Manages a Custom presentation from its start to the end of its dismissal: where the
// presented view goes, whether the presenting controller's view leaves the screen, and the
// hooks around the two transitions (the container view exists from presentationTransitionWill-
// Begin on, so views added there lie over everything below, the presented view aside). It holds
// both controllers weakly.
class PresentationController : public std::enable_shared_from_this<PresentationController> {
 public:
  PresentationController(const std::shared_ptr<ViewController>& presented,
                         const std::shared_ptr<ViewController>& presenting);
  virtual ~PresentationController();

  std::shared_ptr<ViewController> presentedViewController() const { return presented_.lock(); }
  std::shared_ptr<ViewController> presentingViewController() const { return presenting_.lock(); }
  std::shared_ptr<View> containerView() const { return container_.lock(); }

  // The presented controller's view by default.
  virtual std::shared_ptr<View> presentedView() const;
  // The container's bounds by default.
  virtual QRectF frameOfPresentedViewInContainerView() const;
  // False by default: the presenting controller stays on screen and gets no appearance
  // callbacks.
  virtual bool shouldRemovePresentersView() const { return false; }
  virtual void presentationTransitionWillBegin() {}
  virtual void presentationTransitionDidEnd(bool /*completed*/) {}
  virtual void dismissalTransitionWillBegin() {}
  virtual void dismissalTransitionDidEnd(bool /*completed*/) {}

 private:
  friend class Presentation;
  std::weak_ptr<ViewController> presented_;
  std::weak_ptr<ViewController> presenting_;
  std::weak_ptr<View> container_;
};

// Supplies the animators and the presentation controller of Custom presentations (a null
// answer takes the default: the cover-vertical animation, a plain presentation controller).
// `source` is the controller whose present was called; `presenting` the one that presents.
class ViewControllerTransitioningDelegate {
 public:
  virtual ~ViewControllerTransitioningDelegate() = default;
  virtual std::shared_ptr<ViewControllerAnimatedTransitioning>
  animationControllerForPresentedController(ViewController& /*presented*/,
                                            ViewController& /*presenting*/,
                                            ViewController& /*source*/) {
    return nullptr;
  }
  virtual std::shared_ptr<ViewControllerAnimatedTransitioning>
  animationControllerForDismissedController(ViewController& /*dismissed*/) {
    return nullptr;
  }
  virtual std::shared_ptr<PresentationController> presentationControllerForPresentedViewController(
      const std::shared_ptr<ViewController>& /*presented*/,
      const std::shared_ptr<ViewController>& /*presenting*/, ViewController& /*source*/) {
    return nullptr;
  }
};

}  // namespace ui
