/*
 * Presents and dismisses view controllers modally. A request is checked at once and, for a
 * presentation, the two controllers are linked right away; the visible part goes to a program-wide
 * queue and runs on a later pass of the main loop. Each run builds a context, hands it to an
 * animator and ends when the context is completed, which updates the state and the links or rolls
 * them back, and then lets the next step start. A step must therefore call its done callback on
 * whichever path it takes, or the queue stands still.
 */
#include "platform/ui/controllers/presentation.h"

#include <algorithm>
#include <deque>
#include <numbers>

#include "platform/runtime/dispatch.h"
#include "platform/runtime/log.h"
#include "platform/ui/controllers/builtin_animators.h"
#include "platform/ui/controllers/container_view.h"
#include "platform/ui/controllers/transitioning.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/window.h"

namespace ui {

namespace {

// Present and dismiss transitions of the whole program, one at a time.
class TransitionQueue {
 public:
  using Step = std::function<void(std::function<void()> done)>;

  // Never destroyed: steps left at exit hold controllers whose windows must not outlive the
  // application object.
  static TransitionQueue& shared() {
    static auto* const queue = new TransitionQueue;
    return *queue;
  }

  void enqueue(Step step) {
    steps_.push_back(std::move(step));
    // While a step runs, its done callback schedules the next one; while a pass is already
    // scheduled, that pass picks the step up.
    if (!running_ && !scheduled_) schedule();
  }

 private:
  void schedule() {
    scheduled_ = true;
    // Capturing the bare pointer is sound because the queue is never destroyed.
    rt::dispatch::main([this] { runNext(); });
  }

  void runNext() {
    scheduled_ = false;
    if (running_ || steps_.empty()) return;
    // The step leaves the deque before it runs, so steps enqueued from inside it cannot disturb
    // it.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    // Set before the step is called, because a step that gives up early calls done before it
    // returns.
    running_ = true;
    // Shared by the copies of the done callback: a second call must not clear running_ while a
    // later step is in progress.
    auto finished = std::make_shared<bool>(false);
    step([this, finished] {
      if (*finished) return;
      *finished = true;
      running_ = false;
      // Schedules the next step instead of calling it, so it starts on a fresh pass and not nested
      // inside the end of this one.
      if (!steps_.empty()) schedule();
    });
  }

  std::deque<Step> steps_;
  bool running_ = false;
  bool scheduled_ = false;
};

bool isLandscape(InterfaceOrientation orientation) {
  return orientation == InterfaceOrientation::LandscapeLeft ||
         orientation == InterfaceOrientation::LandscapeRight;
}

// Portrait wins whenever the mask allows it, even over a landscape preference: a mask of Portrait
// and LandscapeLeft with LandscapeLeft preferred gives Portrait. Otherwise the preferred
// orientation is taken if the mask has it, then LandscapeLeft, and LandscapeRight as the last
// resort without a further check of the mask.
InterfaceOrientation orientationFor(const ViewController& controller) {
  const InterfaceOrientationMask mask = controller.supportedInterfaceOrientations();
  if (supportsOrientation(mask, InterfaceOrientation::Portrait)) {
    return InterfaceOrientation::Portrait;
  }
  const InterfaceOrientation preferred = controller.preferredInterfaceOrientationForPresentation();
  if (supportsOrientation(mask, preferred)) return preferred;
  return supportsOrientation(mask, InterfaceOrientation::LandscapeLeft)
             ? InterfaceOrientation::LandscapeLeft
             : InterfaceOrientation::LandscapeRight;
}

}  // namespace

// --- The transition context

class Presentation::Context : public TransitionContext {
 public:
  std::shared_ptr<View> container;
  std::shared_ptr<ViewController> from;
  std::shared_ptr<ViewController> to;
  std::shared_ptr<View> fromView;
  std::shared_ptr<View> toView;
  QRectF presentedFinalFrame;
  ViewController* presentedController = nullptr;
  bool animated = false;
  // Set until the transition has been completed; being empty is what marks the context as
  // finished.
  std::function<void(bool)> onComplete;

  std::shared_ptr<View> containerView() const override { return container; }
  std::shared_ptr<ViewController> viewControllerForKey(TransitionKey key) const override {
    return key == TransitionKey::From ? from : to;
  }
  std::shared_ptr<View> viewForKey(TransitionKey key) const override {
    return key == TransitionKey::From ? fromView : toView;
  }
  // Only the presented controller has a frame here, and only while its view lies directly in the
  // container. On a dismissal that is where the view stands now; on a presentation it is empty
  // until the animator adds the view.
  QRectF initialFrameForViewController(const ViewController& controller) const override {
    if (&controller == presentedController && controller.viewIfLoaded() &&
        controller.viewIfLoaded()->superview() == container.get()) {
      return controller.viewIfLoaded()->frame();
    }
    return {};
  }
  // Known only while presenting, when the presented controller is the one shown at the end. On a
  // dismissal it is empty, and the animator chooses where the view goes.
  QRectF finalFrameForViewController(const ViewController& controller) const override {
    return &controller == presentedController && to.get() == presentedController
               ? presentedFinalFrame
               : QRectF();
  }
  // An animator that let go of its context without completing the transition can never
  // complete it: the transition ends here, so that the ones after it can run.
  ~Context() override {
    if (!onComplete) return;
    rt::logWarning(QStringLiteral("transition: the animator dropped it unfinished; completing"));
    // Ends it as completed, not as cancelled, so the controllers reach the state that was asked
    // for.
    completeTransition(true);
  }

  bool isAnimated() const override { return animated; }
  void completeTransition(bool didComplete) override {
    if (!onComplete) return;
    // Moved out before the call, so a repeated completion from inside the callback finds nothing
    // to run. The local copy also releases the controllers and the animator it captured when this
    // method returns.
    const auto complete = std::move(onComplete);
    onComplete = nullptr;
    complete(didComplete);
  }
};

// --- PresentationController

PresentationController::PresentationController(const std::shared_ptr<ViewController>& presented,
                                               const std::shared_ptr<ViewController>& presenting)
    : presented_(presented), presenting_(presenting) {}

PresentationController::~PresentationController() = default;

std::shared_ptr<View> PresentationController::presentedView() const {
  const auto presented = presented_.lock();
  return presented ? presented->view() : nullptr;
}

// By default the presented view fills the container. The result is empty until runPresent has set
// the container, and again once the container is gone.
QRectF PresentationController::frameOfPresentedViewInContainerView() const {
  const auto container = container_.lock();
  return container ? container->bounds() : QRectF();
}

// --- Presentation

Presentation::Presentation(ModalPresentationStyle style, InterfaceOrientation orientation)
    : style_(style), orientation_(orientation) {}

// Takes the container out of its superview explicitly, since the view tree holds it independently
// of this object.
Presentation::~Presentation() {
  if (container_) container_->removeFromSuperview();
}

InterfaceOrientation Presentation::orientationOf(const ViewController& controller) {
  return controller.presentation_ ? controller.presentation_->orientation_
                                  : InterfaceOrientation::Portrait;
}

std::shared_ptr<View> Presentation::screenView(ViewController& controller) {
  if (controller.presentation_ && controller.presentation_->container_) {
    return controller.presentation_->container_;
  }
  return controller.view();
}

// The immediate half of a presentation: it checks, links and enqueues. The presenter is the root
// ancestor of the source, so a child inside a container presents from the outermost controller. A
// refused request logs a warning and does not call the completion.
void Presentation::present(ViewController& source, std::shared_ptr<ViewController> presented,
                           bool animated, std::function<void()> completion) {
  ViewController* presenting = source.rootAncestor();
  if (!presented) {
    rt::logWarning(QStringLiteral("present: no controller to present"));
    return;
  }
  if (presented.get() == presenting || presented->parent_ || presented->presenting_ ||
      presented->presentation_ ||
      (presented->viewIfLoaded() && presented->viewIfLoaded()->window())) {
    rt::logWarning(
        QStringLiteral("present: the controller is already presented, in a container or on "
                       "screen"));
    return;
  }
  if (const auto& current = presenting->presented_) {
    // A presenter whose current controller already has a dismissal pending may take a new one:
    // that dismissal is ahead in the queue. The presented_ link stays with the leaving controller
    // until runPresent replaces it.
    const bool leaving = current->presentation_ && current->presentation_->dismissRequested_;
    if (!leaving) {
      rt::logWarning(QStringLiteral("present: the presenting controller already presents one"));
      return;
    }
  } else {
    // Linked now and not when the step runs, so a second request made before the transition starts
    // is refused.
    presenting->presented_ = presented;
  }
  presented->presenting_ = presenting;
  // Style and orientation are fixed at the time of the request; changing the controller's style
  // later does not affect this presentation.
  presented->presentation_ =
      std::make_shared<Presentation>(presented->presentationStyle_, orientationFor(*presented));
  // The waiting step keeps the presenter and the presented controller alive. The source is held
  // weakly, as it is only passed to the transitioning delegate.
  auto presentingRef = presenting->shared_from_this();
  std::weak_ptr<ViewController> sourceRef = source.weak_from_this();
  TransitionQueue::shared().enqueue(
      [presentingRef, presented, sourceRef, animated,
       completion = std::move(completion)](std::function<void()> done) mutable {
        runPresent(presentingRef, presented, sourceRef, animated, std::move(completion),
                   std::move(done));
      });
}

void Presentation::runPresent(std::shared_ptr<ViewController> presenting,
                              std::shared_ptr<ViewController> presented,
                              std::weak_ptr<ViewController> sourceRef, bool animated,
                              std::function<void()> completion, std::function<void()> done) {
  const auto self = presented->presentation_;
  // The link may have been undone while the step waited. If B is being dismissed and presents C in
  // the meantime, the dismissal runs first, dismissAbove() unlinks C, and this step finds no
  // presentation left. The completion is not called then.
  if (!self || presented->presenting_ != presenting.get()) {
    done();
    return;
  }
  // The dismissal this step waited behind may have been cancelled, leaving the earlier controller
  // in place. The new one is given up, and unlink() leaves the presenter's link to the earlier one
  // alone.
  if (presenting->presented_ && presenting->presented_ != presented) {
    rt::logWarning(QStringLiteral("present: the presenting controller still presents another"));
    unlink(*presenting, *presented);
    done();
    return;
  }
  presenting->presented_ = presented;
  // For a presenter that is itself presented this is its container, so the whole of it can later
  // be taken off the screen.
  const auto presenterView = screenView(*presenting);
  Window* window = presenterView->window();
  if (!window) {
    rt::logWarning(QStringLiteral("present: the presenting controller is not in a window"));
    unlink(*presenting, *presented);
    done();
    return;
  }
  self->state_ = State::Presenting;

  const QRectF screen = window->bounds();
  auto container = View::create<ContainerView>(screen);
  if (isLandscape(self->orientation_)) {
    // Width and height are swapped and the container is turned about the centre of the screen. On
    // a 320 by 480 window the bounds become 480 by 320, centred at (160, 240), and the quarter
    // turn makes them cover the window exactly.
    container->setBounds(QRectF(0, 0, screen.height(), screen.width()));
    container->setCenter(screen.center());
    const double turn = self->orientation_ == InterfaceOrientation::LandscapeRight
                            ? std::numbers::pi / 2
                            : -std::numbers::pi / 2;
    container->setTransform(AffineTransform::makeRotation(turn));
  }
  // Weak, because the presented controller owns the presentation and that owns the container; a
  // strong reference here would close a cycle.
  std::weak_ptr<ViewController> weakPresented = presented;
  container->setLayout([weakPresented] {
    const auto controller = weakPresented.lock();
    if (controller && controller->presentation_) {
      controller->presentation_->layoutContainer(*controller);
    }
  });
  self->container_ = container;
  window->addSubview(container);
  // The status bar turns at the start of the transition; the cancelled branch below turns it back.
  Application::shared().setStatusBarOrientation(self->orientation_);

  const auto source = sourceRef.lock();
  // If the source has gone while the step waited, the presenter stands in for it.
  ViewController& sourceController = source ? *source : *presenting;
  const bool custom = self->style_ == ModalPresentationStyle::Custom;
  const auto delegate = presented->transitioningDelegate();
  if (custom) {
    if (delegate) {
      self->controller_ = delegate->presentationControllerForPresentedViewController(
          presented, presenting, sourceController);
    }
    // A Custom presentation has a presentation controller from here on; without one from the
    // delegate, the base class fills the container.
    if (!self->controller_) {
      self->controller_ = std::make_shared<PresentationController>(presented, presenting);
    }
    // Must be set before the controller is asked for its frame, which is computed from the
    // container.
    self->controller_->container_ = container;
  }
  // Only FullScreen, or a Custom controller that asks for it, takes the presenter off the screen.
  // The other styles leave it beneath the container, and it gets no appearance calls.
  self->removesPresenter_ = self->style_ == ModalPresentationStyle::FullScreen ||
                            (custom && self->controller_->shouldRemovePresentersView());
  // Called for its effect: the view is loaded before the presentation controller and the
  // appearance methods run.
  presented->view();
  if (custom) self->controller_->presentationTransitionWillBegin();

  // Each begin here is matched by an end in onComplete, whether the transition completes or is
  // cancelled.
  if (self->removesPresenter_) presenting->beginAppearanceTransition(false, animated);
  presented->beginAppearanceTransition(true, animated);

  std::shared_ptr<ViewControllerAnimatedTransitioning> animator;
  if (custom && delegate) {
    animator = delegate->animationControllerForPresentedController(*presented, *presenting,
                                                                   sourceController);
  }
  // The delegate is asked for an animator only in the Custom style. If it gives none, a Custom
  // presentation slides up as CoverVertical, whatever transition style the controller has.
  if (!animator) {
    animator = builtinAnimator(
        custom ? ModalTransitionStyle::CoverVertical : presented->transitionStyle_, true);
  }
  auto context = std::make_shared<Context>();
  context->container = container;
  context->from = presenting;
  context->to = presented;
  // A presentation controller may put forward a view other than the controller's own, and the
  // animator must move that one.
  context->toView = custom ? self->controller_->presentedView() : presented->view();
  // Left null when the presenter stays on screen, so an animator can tell that this view is not
  // part of the transition.
  if (self->removesPresenter_) context->fromView = presenterView;
  context->presentedController = presented.get();
  context->presentedFinalFrame =
      custom ? self->controller_->frameOfPresentedViewInContainerView() : container->bounds();
  context->animated = animated;
  // The callback holds the presentation, both controllers and the animator, so they last until the
  // transition ends.
  context->onComplete = [self, presenting, presented, animator, completion = std::move(completion),
                         done = std::move(done)](bool completed) {
    if (completed) {
      // From this state on, layoutContainer() keeps the view fitted to the container.
      self->state_ = State::Presented;
      if (self->removesPresenter_) {
        // The presenter leaves the screen only after the animation, between its begin and end
        // calls, so it stays visible behind the incoming view until then.
        self->takePresenterOffScreen(*presenting);
        presenting->endAppearanceTransition();
      }
      presented->endAppearanceTransition();
      if (self->controller_) self->controller_->presentationTransitionDidEnd(true);
      animator->animationEnded(true);
      presented->setNeedsStatusBarAppearanceUpdate();
      if (completion) completion();
    } else {
      // A cancelled presentation is rolled back. The presenter was never removed, so only the
      // container has to go. The appearance calls are reversed without animation, and the caller's
      // completion is not run.
      if (self->container_) self->container_->removeFromSuperview();
      Application::shared().setStatusBarOrientation(orientationOf(*presenting));
      presented->beginAppearanceTransition(false, false);
      presented->endAppearanceTransition();
      if (self->removesPresenter_) {
        presenting->beginAppearanceTransition(true, false);
        presenting->endAppearanceTransition();
      }
      if (self->controller_) self->controller_->presentationTransitionDidEnd(false);
      animator->animationEnded(false);
      // Frees both controllers, so either can take part in a new presentation.
      unlink(*presenting, *presented);
    }
    // Comes after the caller's completion: transitions requested there are queued and start on a
    // later pass.
    done();
  };
  animator->animateTransition(context);
}

// Picks what to dismiss: the controller that the root ancestor presents, or else the root itself.
// With A presenting B and B presenting C, a call on B or C dismisses C, while a call on A
// dismisses B and C together. With nothing to dismiss, or a dismissal already pending, it returns
// without calling the completion.
void Presentation::dismiss(ViewController& source, bool animated,
                           std::function<void()> completion) {
  ViewController* root = source.rootAncestor();
  ViewController* presenting = root->presented_ ? root : root->presenting_;
  if (!presenting || !presenting->presented_) return;
  const auto& presented = presenting->presented_;
  if (!presented->presentation_ || presented->presentation_->dismissRequested_) return;
  // Set before the step runs: it turns away repeated requests and lets present() queue a
  // successor.
  presented->presentation_->dismissRequested_ = true;
  auto presentingRef = presenting->shared_from_this();
  TransitionQueue::shared().enqueue([presentingRef, animated, completion = std::move(completion)](
                                        std::function<void()> done) mutable {
    runDismiss(presentingRef, animated, std::move(completion), std::move(done));
  });
}

void Presentation::runDismiss(std::shared_ptr<ViewController> presenting, bool animated,
                              std::function<void()> completion, std::function<void()> done) {
  // Read when the step runs, not when it was requested. A presentation that failed in the meantime
  // has been unlinked, which leaves nothing to dismiss.
  const auto presented = presenting->presented_;
  const auto self = presented ? presented->presentation_ : nullptr;
  if (!self || self->state_ != State::Presented) {
    if (self) self->dismissRequested_ = false;
    done();
    return;
  }
  // Controllers further up go first and without animation, so a single transition is left to
  // animate.
  dismissAbove(*presented);
  self->state_ = State::Dismissing;
  // The presenter returns beneath the container before the animation, so it is visible as the
  // presented view leaves.
  if (self->removesPresenter_) self->bringPresenterBack();

  presented->beginAppearanceTransition(false, animated);
  if (self->removesPresenter_) presenting->beginAppearanceTransition(true, animated);
  if (self->controller_) self->controller_->dismissalTransitionWillBegin();

  const bool custom = self->style_ == ModalPresentationStyle::Custom;
  std::shared_ptr<ViewControllerAnimatedTransitioning> animator;
  if (custom) {
    if (const auto delegate = presented->transitioningDelegate()) {
      animator = delegate->animationControllerForDismissedController(*presented);
    }
  }
  if (!animator) {
    animator = builtinAnimator(
        custom ? ModalTransitionStyle::CoverVertical : presented->transitionStyle_, false);
  }
  auto context = std::make_shared<Context>();
  context->container = self->container_;
  context->from = presented;
  context->to = presenting;
  context->fromView = self->controller_ ? self->controller_->presentedView() : presented->view();
  // Mirrors the presentation: given only when the presenter had been taken off the screen.
  if (self->removesPresenter_) context->toView = screenView(*presenting);
  context->presentedController = presented.get();
  context->animated = animated;
  context->onComplete = [self, presenting, presented, animator, completion = std::move(completion),
                         done = std::move(done)](bool completed) {
    if (completed) {
      if (self->container_) self->container_->removeFromSuperview();
      Application::shared().setStatusBarOrientation(orientationOf(*presenting));
      presented->endAppearanceTransition();
      if (self->removesPresenter_) presenting->endAppearanceTransition();
      if (self->controller_) self->controller_->dismissalTransitionDidEnd(true);
      animator->animationEnded(true);
      // Unlinked before the completion runs, so the completion can present another controller from
      // the same presenter.
      unlink(*presenting, *presented);
      presenting->setNeedsStatusBarAppearanceUpdate();
      if (completion) completion();
    } else {
      self->state_ = State::Presented;
      // After a cancelled dismissal the request is cleared, or later calls to dismiss would be
      // ignored as repeats.
      self->dismissRequested_ = false;
      if (self->removesPresenter_) {
        presenting->beginAppearanceTransition(false, false);
        // The presenter was put back for the animation and has to leave again; its place is
        // recorded anew.
        self->takePresenterOffScreen(*presenting);
        presenting->endAppearanceTransition();
      }
      presented->beginAppearanceTransition(true, false);
      presented->endAppearanceTransition();
      if (self->controller_) self->controller_->dismissalTransitionDidEnd(false);
      animator->animationEnded(false);
    }
    done();
  };
  animator->animateTransition(context);
}

void Presentation::dismissAbove(ViewController& presented) {
  // The deepest first, each without animation.
  std::vector<std::shared_ptr<ViewController>> chain;
  // The chain is collected first because unlink() clears the links it follows. Holding the
  // controllers strongly also keeps them alive while they are detached.
  for (auto above = presented.presented_; above; above = above->presented_)
    chain.push_back(above);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const auto& controller = *it;
    ViewController* below = controller->presenting_;
    const auto self = controller->presentation_;
    if (!below || !self) continue;
    controller->beginAppearanceTransition(false, false);
    if (self->removesPresenter_) self->bringPresenterBack();
    if (self->controller_) self->controller_->dismissalTransitionWillBegin();
    if (self->container_) self->container_->removeFromSuperview();
    controller->endAppearanceTransition();
    if (self->controller_) self->controller_->dismissalTransitionDidEnd(true);
    // A presentation still waiting in the queue is undone here as well: its step will find no
    // presentation and end at once.
    unlink(*below, *controller);
  }
}

void Presentation::unlink(ViewController& presenting, ViewController& presented) {
  // The presenter's link may be the last owner; without this reference, resetting it could destroy
  // the controller before the two lines below write to it.
  const auto keep = presented.shared_from_this();
  // The presenter may be linked to another controller, as when runPresent gives up because an
  // earlier one is still there; that link must survive.
  if (presenting.presented_.get() == &presented) presenting.presented_.reset();
  presented.presenting_ = nullptr;
  presented.presentation_.reset();
}

// Removes the presenter's view and records its place for bringPresenterBack(). With the presenter
// at index 0 of the window and the container at 1, index 0 is kept, so the view later returns
// below the container. The index has to be found before the view is removed. Both views are held
// weakly, so the record keeps neither alive.
void Presentation::takePresenterOffScreen(ViewController& presenting) {
  const auto view = screenView(presenting);
  View* superview = view->superview();
  if (!superview) return;
  const auto& siblings = superview->subviews();
  const auto found = std::find(siblings.begin(), siblings.end(), view);
  offScreen_.view = view;
  offScreen_.superview = superview->shared_from_this();
  offScreen_.index = static_cast<std::size_t>(found - siblings.begin());
  view->removeFromSuperview();
}

void Presentation::bringPresenterBack() {
  const auto view = offScreen_.view.lock();
  const auto superview = offScreen_.superview.lock();
  const std::size_t index = offScreen_.index;
  // The record is used once; a second call finds nothing and returns.
  offScreen_ = {};
  // Skipped if either view is gone or the presenter's view has been placed somewhere else since.
  if (!view || !superview || view->superview()) return;
  superview->insertSubview(view, index);
}

void Presentation::layoutContainer(ViewController& presented) {
  // During a transition the animator decides the frame, and in the Custom style the presentation
  // controller does, so neither is overridden here.
  if (style_ == ModalPresentationStyle::Custom || state_ != State::Presented) return;
  const auto& view = presented.viewIfLoaded();
  // Uses the container's bounds, not its frame, so the size is right for a container turned to
  // landscape too.
  if (view && view->superview() == container_.get()) view->setFrame(container_->bounds());
}

// --- The members of ui::ViewController that present

void ViewController::presentViewController(std::shared_ptr<ViewController> controller,
                                           bool animated, std::function<void()> completion) {
  // A controller can name a host that presents in its place.
  const auto host = presentationHost();
  Presentation::present(host ? *host : *this, std::move(controller), animated,
                        std::move(completion));
}

void ViewController::dismissViewControllerAnimated(bool animated,
                                                   std::function<void()> completion) {
  Presentation::dismiss(*this, animated, std::move(completion));
}

// Asks the root ancestor, where the link is kept, so children of a container get the same answer.
// The result is already set while the presentation waits in the queue.
std::shared_ptr<ViewController> ViewController::presentedViewController() const {
  return rootAncestor()->presented_;
}

ViewController* ViewController::presentingViewController() const {
  return rootAncestor()->presenting_;
}

bool ViewController::isBeingPresented() const {
  const auto& presentation = rootAncestor()->presentation_;
  // Waiting counts too: a controller is being presented from the request on, not from the first
  // frame of the animation.
  return presentation && (presentation->state() == Presentation::State::Waiting ||
                          presentation->state() == Presentation::State::Presenting);
}

bool ViewController::isBeingDismissed() const {
  const auto& presentation = rootAncestor()->presentation_;
  // Likewise true from the moment the dismissal is requested.
  return presentation && (presentation->dismissRequested() ||
                          presentation->state() == Presentation::State::Dismissing);
}

}  // namespace ui
