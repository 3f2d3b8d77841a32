/*
 * Keeps a stack of view controllers and moves the screen from one top controller to the next.
 * Push, pop and replacement build a new stack and hand it to changeStack, which records the move
 * in transition_, tells the controllers involved and starts the slide. The move ends in
 * finishTransition, or in cancelInteractiveTransition when a back swipe is undone; both match a
 * transition id, so a late animation callback cannot touch a newer move. Placement comes from
 * frameFor and applyBarInsets, which read the bar state and the enclosing tab bar. While
 * transition_ is set, layout leaves the controllers' views to the slide or the finger.
 */
#include "platform/ui/controllers/navigation_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/device.h"
#include "platform/runtime/log.h"
#include "platform/runtime/notification_center.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/controllers/container_view.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/gestures/pan_gesture_recognizer.h"
#include "platform/ui/gestures/screen_edge_pan_gesture_recognizer.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/layers/view_animation.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/window.h"

namespace ui {

namespace {

// The fraction of the width the covered view moves while the other slides over it.
constexpr double kParallax = 1.0 / 3.0;
// A back swipe that ends faster than this (points per second, rightwards) completes.
constexpr double kFlickVelocity = 300;

// Compares by identity, so two distinct controllers never count as the same entry.
bool contains(const std::vector<std::shared_ptr<ViewController>>& list, const ViewController* c) {
  return std::any_of(list.begin(), list.end(), [c](const auto& item) { return item.get() == c; });
}

// Needed before a final frame is set: a transition may be ended early, while its slide is still
// attached to the layer.
void stopAnimations(const std::shared_ptr<View>& view) {
  if (view) view->layer().removeAllAnimations();
}

// Shifts the view without changing its size or y, so a frame computed by frameFor keeps its
// vertical placement during a slide. A null view is skipped, which lets callers pass the view of a
// controller that has not loaded one.
void moveX(const std::shared_ptr<View>& view, double x) {
  if (!view) return;
  QRectF frame = view->frame();
  frame.moveLeft(x);
  view->setFrame(frame);
}

}  // namespace

// --- The back swipe's delegate

class NavigationController::PopGestureDelegate : public GestureRecognizerDelegate {
 public:
  explicit PopGestureDelegate(NavigationController& navigation) : navigation_(navigation) {}

  bool gestureRecognizerShouldBegin(GestureRecognizer& /*recognizer*/) override {
    return navigation_.canBeginInteractivePop();
  }
  // Pans of the content (scroll views, charts) wait until the swipe from the edge has failed.
  bool gestureRecognizerShouldBeRequiredToFailBy(GestureRecognizer& /*recognizer*/,
                                                 GestureRecognizer& other) override {
    // The second cast is needed because an edge pan is itself a pan recognizer; without it another
    // edge swipe would also have to wait for this one.
    return dynamic_cast<PanGestureRecognizer*>(&other) != nullptr &&
           dynamic_cast<ScreenEdgePanGestureRecognizer*>(&other) == nullptr;
  }

 private:
  NavigationController& navigation_;
};

// --- Construction

NavigationController::NavigationController(std::shared_ptr<ViewController> root) {
  // The root is only stored here. It becomes a child in initialize, after the checks of
  // acceptsNewStack.
  if (root) stack_.push_back(std::move(root));
}

NavigationController::~NavigationController() = default;

// This work cannot be done in the constructor: weak_from_this gives an empty pointer until a
// shared_ptr owns the object, and the callbacks below would then never reach it.
void NavigationController::initialize() {
  std::vector<std::shared_ptr<ViewController>> initial;
  // The stack is emptied first, so a refused root leaves a controller with no children and a bar
  // without items, not one holding a controller it never adopted.
  initial.swap(stack_);
  if (!initial.empty() && acceptsNewStack(initial)) {
    for (const auto& controller : initial)
      addChildViewController(controller);
    stack_ = std::move(initial);
  }
  bar_ = View::create<NavigationBar>();
  // The callbacks hold the controller weakly. The controller owns the bar and the recognizer, so a
  // strong capture in their callbacks would form a cycle and keep all of them alive.
  std::weak_ptr<ViewController> weakSelf = weak_from_this();
  bar_->setBackAction([weakSelf] {
    if (const auto self = weakSelf.lock()) {
      static_cast<NavigationController&>(*self).popViewControllerAnimated(true);
    }
  });
  updateNavigationBarItems(false);
  popGestureDelegate_ = std::make_shared<PopGestureDelegate>(*this);
  popGesture_ = std::make_shared<ScreenEdgePanGestureRecognizer>([weakSelf](GestureRecognizer& r) {
    if (const auto self = weakSelf.lock()) {
      static_cast<NavigationController&>(*self).interactivePopChanged(r);
    }
  });
  popGesture_->setEdges(ScreenEdgePanGestureRecognizer::Left);
  popGesture_->setDelegate(popGestureDelegate_);
  rt::NotificationCenter::defaultCenter().addObserver(
      weakSelf, ApplicationNotification::DidChangeStatusBarFrame, nullptr,
      [weakSelf](const rt::Notification&) {
        const auto self = weakSelf.lock();
        // The bar's y depends on the status bar height, so a new height needs a layout pass. The
        // loaded check keeps a mere notification from creating the view.
        if (self && self->isViewLoaded()) self->viewIfLoaded()->setNeedsLayout();
      });
}

void NavigationController::loadView() {
  auto container =
      View::create<ContainerView>(QRectF(QPointF(0, 0), rt::Device::current().screenSize()));
  std::weak_ptr<ViewController> weakSelf = weak_from_this();
  container->setLayout([weakSelf] {
    if (const auto self = weakSelf.lock()) {
      static_cast<NavigationController&>(*self).layoutContainer();
    }
  });
  // Clipping hides what lies outside the container: a view sliding in from the right edge, or the
  // hidden bar parked above the top.
  container->setClipsToBounds(true);
  container->addSubview(bar_);
  container->addGestureRecognizer(popGesture_);
  // The bar must already be a subview here, since the top view is placed relative to it. Frames
  // are left to layoutContainer.
  if (const auto top = topViewController()) container->insertSubviewBelow(top->view(), bar_.get());
  setView(container);
}

// --- The stack

std::shared_ptr<ViewController> NavigationController::topViewController() const {
  return stack_.empty() ? nullptr : stack_.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
  const auto top = topViewController();
  if (!top) return nullptr;
  if (auto presented = top->presentedViewController()) return presented;
  return top;
}

// Checks the whole proposed stack and changes nothing, so callers can refuse it before any child
// is added or removed. Controllers whose parent is already this one pass, which is what lets pops
// and reordered stacks through. An empty list is accepted.
bool NavigationController::acceptsNewStack(
    const std::vector<std::shared_ptr<ViewController>>& controllers) const {
  for (std::size_t i = 0; i < controllers.size(); ++i) {
    const auto& controller = controllers[i];
    if (!controller) {
      rt::logWarning(QStringLiteral("navigation: a null controller cannot be pushed"));
      return false;
    }
    if (dynamic_cast<const NavigationController*>(controller.get())) {
      rt::logWarning(QStringLiteral("navigation: a navigation controller cannot be pushed"));
      return false;
    }
    if (controller->parentViewController() && controller->parentViewController() != this) {
      rt::logWarning(QStringLiteral("navigation: the controller is already in another container"));
      return false;
    }
    // A controller of this stack answers the stack's presenter; only a newcomer counts.
    if (controller->parentViewController() != this && controller->presentingViewController()) {
      rt::logWarning(QStringLiteral("navigation: the controller is presented"));
      return false;
    }
    // Compares with the earlier entries only, which finds every pair once: for A, B, A the third
    // entry matches the first.
    for (std::size_t j = 0; j < i; ++j) {
      if (controllers[j] == controller) {
        rt::logWarning(QStringLiteral("navigation: a controller cannot be in the stack twice"));
        return false;
      }
    }
  }
  return true;
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller,
                                              bool animated) {
  // A null controller skips this test and is refused by acceptsNewStack below, after being
  // appended to the copy.
  if (controller && contains(stack_, controller.get())) {
    rt::logWarning(QStringLiteral("navigation: the controller is already in the stack"));
    return;
  }
  auto next = stack_;
  next.push_back(std::move(controller));
  if (!acceptsNewStack(next)) return;
  changeStack(std::move(next), animated);
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
  // Has to come before the size check, because a back swipe has already shortened stack_. With A,
  // B and a swipe under way the stack is just A; cancelling the swipe brings B back, and B is then
  // popped. Without this line the call would return null.
  finishRunningTransition();
  if (stack_.size() < 2) return nullptr;
  auto popped = stack_.back();
  auto next = stack_;
  next.pop_back();
  changeStack(std::move(next), animated);
  return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(
    bool animated) {
  // Settles the stack before its front is read; popToViewController then finds no transition left
  // to finish.
  finishRunningTransition();
  if (stack_.empty()) return {};
  return popToViewController(stack_.front().get(), animated);
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const ViewController* controller, bool animated) {
  finishRunningTransition();
  const auto found = std::find_if(stack_.begin(), stack_.end(),
                                  [controller](const auto& c) { return c.get() == controller; });
  if (found == stack_.end()) return {};
  // For A, B, C, D and a target of B, this takes C and D, and the new stack below is A, B. If the
  // target is already the top, nothing is popped and no transition starts.
  std::vector<std::shared_ptr<ViewController>> popped(found + 1, stack_.end());
  if (popped.empty()) return {};
  changeStack(std::vector<std::shared_ptr<ViewController>>(stack_.begin(), found + 1), animated);
  return popped;
}

void NavigationController::setViewControllers(
    std::vector<std::shared_ptr<ViewController>> controllers, bool animated) {
  // A refused list leaves the current stack and any running transition as they were.
  if (!acceptsNewStack(controllers)) return;
  changeStack(std::move(controllers), animated);
}

// One such controller anywhere in the stack is enough, so controllers pushed above it keep the tab
// bar hidden until it leaves.
bool NavigationController::hidesBottomBar() const {
  return std::any_of(stack_.begin(), stack_.end(),
                     [](const auto& c) { return c->hidesBottomBarWhenPushed(); });
}

// --- Transitions

void NavigationController::changeStack(std::vector<std::shared_ptr<ViewController>> controllers,
                                       bool animated, bool interactive) {
  // Ends the previous move first, so there is at most one transition_ and oldStack below is a
  // settled stack. A controller popped by that move also loses its parent here, and is adopted
  // again further down if the new stack contains it.
  finishRunningTransition();
  // Appearance and delegate callbacks run foreign code that may let go of the last outside
  // reference; this one keeps the object alive until the method returns.
  const auto keep = shared_from_this();
  const auto oldStack = stack_;
  const auto oldTop = topViewController();
  for (const auto& controller : controllers) {
    // Only newcomers are adopted; a controller that stays in the stack keeps its parent link
    // untouched.
    if (!contains(oldStack, controller.get())) addChildViewController(controller);
  }
  stack_ = std::move(controllers);
  const auto newTop = topViewController();
  std::vector<std::shared_ptr<ViewController>> dropped;
  for (const auto& controller : oldStack) {
    if (!contains(stack_, controller.get())) dropped.push_back(controller);
  }

  const bool loaded = isViewLoaded();
  const bool onScreen = loaded && isOnScreen();
  // Without a loaded view, or with the same top, there is nothing to slide. Going from A, B, C to
  // A, C releases B at once and sends no appearance calls, because C stays in view.
  if (!loaded || oldTop == newTop) {
    for (const auto& controller : dropped)
      controller->removeFromParentViewController();
    updateNavigationBarItems(false);
    updateTabBar(false, false);
    if (loaded) view()->setNeedsLayout();
    return;
  }

  Transition transition;
  transition.id = nextTransitionId_++;
  transition.from = oldTop;
  transition.to = newTop;
  transition.dropped = std::move(dropped);
  transition.previousStack = oldStack;
  // The direction follows from whether the new top was in the old stack. Replacing A, B, C by A, D
  // slides like a push, while A, C, B slides like a pop, because B was already there.
  transition.pushing = !contains(oldStack, newTop.get());
  transition.onScreen = onScreen;
  // A slide needs both a leaving and an arriving view on screen. Otherwise the same steps run and
  // the transition is finished before this method returns.
  transition.animated = animated && onScreen && oldTop && newTop;
  transition.interactive = interactive && transition.animated;
  // The id is what ties the animation's completion to this record once the method has returned.
  transition_ = transition;
  const std::uint64_t id = transition.id;

  // The new top's view loads before anyone hears of the change.
  if (newTop) newTop->view();
  // The delegate hears first, then the old top's disappearance begins, then the new top's
  // appearance. finishTransition sends the matching end calls.
  if (onScreen && newTop) tellDelegate(false, *newTop, transition.animated);
  if (onScreen) {
    if (oldTop) oldTop->beginAppearanceTransition(false, transition.animated);
    if (newTop) newTop->beginAppearanceTransition(true, transition.animated);
  }
  const auto container = view();
  std::shared_ptr<View> fromView = oldTop ? oldTop->viewIfLoaded() : nullptr;
  std::shared_ptr<View> toView = newTop ? newTop->view() : nullptr;
  if (toView) {
    // The full frame is set before the start position, since moveX later changes nothing but x.
    toView->setFrame(frameFor(*newTop));
    applyBarInsets(*newTop);
    if (fromView && fromView->superview() == container.get()) {
      // A pushed view covers the old one, a popped-to view is uncovered beneath it. Both stay
      // under the bar because the old view already is.
      if (transition.pushing) {
        container->insertSubviewAbove(toView, fromView.get());
      } else {
        container->insertSubviewBelow(toView, fromView.get());
      }
    } else {
      container->insertSubviewBelow(toView, bar_.get());
    }
  }
  // During a swipe the bars keep their old content until finishTransition, so a cancelled swipe
  // has nothing to restore in them.
  if (!transition.interactive) {
    updateNavigationBarItems(transition.animated);
    updateTabBar(transition.pushing, transition.animated);
  }
  if (!transition.animated) {
    finishTransition(id);
    return;
  }

  // At a width of 320, a pushed view starts at x = 320 and a view revealed by a pop starts at
  // about -107, a third of the width to the left.
  const double width = container->bounds().width();
  if (transition.pushing) {
    moveX(toView, width);
  } else {
    moveX(toView, -width * kParallax);
  }
  // From here interactivePopChanged moves the views with the finger and decides how the transition
  // ends.
  if (transition.interactive) return;
  std::weak_ptr<ViewController> weakSelf = weak_from_this();
  const bool pushing = transition.pushing;
  // The completion ignores its finished flag: an interrupted slide still has to be tidied up, and
  // the id check drops the call if that has already happened.
  animate(
      kTransitionDuration, 0, AnimationOptions::CurveEaseInOut,
      [&] {
        moveX(toView, 0);
        moveX(fromView, pushing ? -width * kParallax : width);
      },
      [weakSelf, id](bool) {
        if (const auto self = weakSelf.lock()) {
          static_cast<NavigationController&>(*self).finishTransition(id);
        }
      });
}

// Puts the views in their final places, closes the appearance calls and releases the controllers
// that left. A stale id returns at once, so calling it twice for one transition is harmless.
void NavigationController::finishTransition(std::uint64_t id) {
  if (!transition_ || transition_->id != id) return;
  const auto keep = shared_from_this();
  const Transition transition = std::move(*transition_);
  // The record is cleared before any callback runs, so a controller or delegate that changes the
  // stack from inside one starts a new transition and does not finish this one again.
  transition_.reset();
  const auto container = viewIfLoaded();
  if (transition.from && transition.from != transition.to) {
    if (const auto& fromView = transition.from->viewIfLoaded()) {
      stopAnimations(fromView);
      // The view is taken out only if it is still in this container; it may have been given
      // another superview in the meantime.
      if (fromView->superview() == container.get()) fromView->removeFromSuperview();
      // Undoes the slide's offset, which would otherwise remain on a view that the controller
      // keeps.
      moveX(fromView, 0);
    }
  }
  if (transition.to) {
    if (const auto& toView = transition.to->viewIfLoaded()) {
      stopAnimations(toView);
      // Computed afresh, because layoutContainer skipped the top view during the slide and the bar
      // or the container may have changed size.
      toView->setFrame(frameFor(*transition.to));
      applyBarInsets(*transition.to);
    }
  }
  // The items and the tab bar held back since the swipe began are brought in line with the shorter
  // stack now that the pop is certain.
  if (transition.interactive) {
    updateNavigationBarItems(true);
    updateTabBar(false, false);
  }
  if (transition.onScreen) {
    if (transition.from) transition.from->endAppearanceTransition();
    if (transition.to) transition.to->endAppearanceTransition();
  }
  for (const auto& controller : transition.dropped) {
    // The end calls above may have put a dropped controller back into the stack; in that case it
    // must stay a child.
    if (!contains(stack_, controller.get())) controller->removeFromParentViewController();
  }
  if (transition.onScreen && transition.to) {
    tellDelegate(true, *transition.to, transition.animated);
    setNeedsStatusBarAppearanceUpdate();
  }
}

// Leaves transition_ empty so that a new change can start. A slide is jumped to its end, while a
// swipe goes back to the stack it started from, since its pop was not yet decided.
void NavigationController::finishRunningTransition() {
  if (!transition_) return;
  if (transition_->interactive) {
    cancelInteractiveTransition(false);
    return;
  }
  finishTransition(transition_->id);
}

// The swipe changed stack_ when it began, so undoing it means restoring previousStack as well as
// the views. With animation the views first glide back and the stack follows when they arrive;
// without it everything happens before the call returns.
void NavigationController::cancelInteractiveTransition(bool animated) {
  if (!transition_ || !transition_->interactive) return;
  const auto keep = shared_from_this();
  const std::uint64_t id = transition_->id;
  const auto from = transition_->from;
  const auto to = transition_->to;
  const auto fromView = from ? from->viewIfLoaded() : nullptr;
  const auto toView = to ? to->viewIfLoaded() : nullptr;
  const double width = view()->bounds().width();
  // Holding keep makes the captured this valid until the animation's completion has run. The id
  // test lets the restoration happen once: if an immediate cancel overtakes an animated one, the
  // later completion finds no matching transition.
  auto restore = [this, id, from, to, fromView, toView, keep] {
    if (!transition_ || transition_->id != id) return;
    const Transition transition = std::move(*transition_);
    transition_.reset();
    stopAnimations(fromView);
    stopAnimations(toView);
    if (toView && toView->superview() == view().get()) toView->removeFromSuperview();
    moveX(toView, 0);
    if (fromView) fromView->setFrame(frameFor(*from));
    stack_ = transition.previousStack;
    // The popped controller normally still has this parent, because dropped controllers are
    // released only in finishTransition. The check adopts again just those that lost it.
    for (const auto& controller : stack_) {
      if (controller->parentViewController() != this) addChildViewController(controller);
    }
    if (to && !contains(stack_, to.get())) to->removeFromParentViewController();
    // When the swipe began, the lower controller was told it would appear and the upper one that
    // it would disappear. Both now get the opposite pair, so each ends in the state it had before.
    if (transition.onScreen) {
      if (to) {
        to->beginAppearanceTransition(false, true);
        to->endAppearanceTransition();
      }
      if (from) {
        from->beginAppearanceTransition(true, true);
        from->endAppearanceTransition();
      }
    }
  };
  if (!animated) {
    restore();
    return;
  }
  // Takes half the usual time, 0.175 s. Since transition_ stays set meanwhile, no second swipe can
  // begin and layout does not disturb the views.
  animate(
      kTransitionDuration * 0.5, 0, AnimationOptions::CurveEaseOut,
      [&] {
        moveX(fromView, 0);
        moveX(toView, -width * kParallax);
      },
      [restore](bool) { restore(); });
}

// --- The back swipe

bool NavigationController::canBeginInteractivePop() const {
  // Refusing while transition_ is set matters because beginning a swipe goes through changeStack,
  // which would cut the running slide short.
  if (stack_.size() < 2 || transition_ || barHidden_ || !isOnScreen()) return false;
  return bar_->showsBackButton();
}

// Drives one swipe through its states: the start shortens the stack, movement places the views,
// and the release either completes the pop or cancels it.
void NavigationController::interactivePopChanged(GestureRecognizer& recognizer) {
  auto& pan = static_cast<PanGestureRecognizer&>(recognizer);
  const auto container = viewIfLoaded();
  if (!container) return;
  // The lower bound of 1 keeps the divisions below defined for a container without width.
  const double width = std::max(1.0, container->bounds().width());
  switch (pan.state()) {
    case GestureRecognizer::State::Began: {
      if (stack_.size() < 2) return;
      auto next = stack_;
      next.pop_back();
      // If the container is not on screen, changeStack finishes this as a plain pop. The later
      // states then find no interactive transition and return.
      changeStack(std::move(next), true, true);
      break;
    }
    case GestureRecognizer::State::Changed: {
      if (!transition_ || !transition_->interactive) return;
      // Dragging left of the starting point counts as 0, so the upper view cannot move past its
      // resting place.
      const double progress =
          std::clamp(pan.translationInView(container.get()).x() / width, 0.0, 1.0);
      // At a width of 320 and a drag of 160, progress is 0.5: the upper view sits at x = 160 and
      // the lower one at about -53, halfway from -107 to 0.
      moveX(transition_->from ? transition_->from->viewIfLoaded() : nullptr, width * progress);
      moveX(transition_->to ? transition_->to->viewIfLoaded() : nullptr,
            -width * kParallax * (1 - progress));
      break;
    }
    case GestureRecognizer::State::Ended:
    case GestureRecognizer::State::Cancelled: {
      if (!transition_ || !transition_->interactive) return;
      const double progress =
          std::clamp(pan.translationInView(container.get()).x() / width, 0.0, 1.0);
      const double velocity = pan.velocityInView(container.get()).x();
      // A cancelled gesture never completes the pop, however far it went. On release, a progress
      // of 0.2 at 400 points per second completes, while exactly 0.5 at rest does not.
      const bool completes = pan.state() == GestureRecognizer::State::Ended &&
                             (progress > 0.5 || velocity > kFlickVelocity);
      if (!completes) {
        cancelInteractiveTransition(true);
        return;
      }
      const std::uint64_t id = transition_->id;
      const auto fromView = transition_->from ? transition_->from->viewIfLoaded() : nullptr;
      const auto toView = transition_->to ? transition_->to->viewIfLoaded() : nullptr;
      std::weak_ptr<ViewController> weakSelf = weak_from_this();
      // The remaining distance sets the time: at a progress of 0.6 it is 0.4 of 0.35 s, or 0.14 s.
      // Near the right edge the floor of 0.05 s applies.
      animate(
          std::max(0.05, kTransitionDuration * (1 - progress)), 0, AnimationOptions::CurveEaseOut,
          [&] {
            moveX(fromView, width);
            moveX(toView, 0);
          },
          [weakSelf, id](bool) {
            if (const auto self = weakSelf.lock()) {
              static_cast<NavigationController&>(*self).finishTransition(id);
            }
          });
      break;
    }
    default:
      break;
  }
}

// --- Layout

double NavigationController::statusBarInset() const {
  const auto& container = viewIfLoaded();
  Window* window = container ? container->window() : nullptr;
  if (!window) return 0;
  const QRectF statusBar = Application::shared().statusBarFrame();
  if (statusBar.isEmpty()) return 0;
  // Adding the window's own origin turns the position in the window into one on the screen, so a
  // window placed lower down gets no inset either.
  const QPointF origin =
      container->convertPointTo(QPointF(0, 0), nullptr) + window->frame().topLeft();
  // Half a point of tolerance absorbs rounding in the conversion. A container starting at y = 100
  // gets 0.
  return std::abs(origin.y()) < 0.5 ? statusBar.height() : 0;
}

double NavigationController::topBarBottom() const {
  if (barHidden_) return 0;
  return statusBarInset() + NavigationBar::kHeight;
}

// The one source for a controller's resting frame, used by transitions, layout and the bar
// animation alike, so they agree on where a view ends up. With a height of 480, a bar bottom at
// 64, no extension under it and no tab bar, the view starts at 64 and is 416 high.
QRectF NavigationController::frameFor(const ViewController& controller) const {
  const auto& container = viewIfLoaded();
  const QRectF area = container ? container->bounds() : QRectF();
  double top = 0;
  const bool extendsTop = (controller.edgesForExtendedLayout() & RectEdge::Top) != 0 &&
                          (bar_->isTranslucent() || controller.extendedLayoutIncludesOpaqueBars());
  if (!barHidden_ && !extendsTop) top = topBarBottom();
  double bottom = 0;
  if (const TabBarController* tabs = tabBarController(); tabs && !tabs->isTabBarHidden()) {
    const bool extendsBottom = (controller.edgesForExtendedLayout() & RectEdge::Bottom) != 0;
    if (tabs->isTabBarTranslucent() && !extendsBottom) bottom = tabs->tabBarHeight();
  }
  return QRectF(area.left(), area.top() + top, area.width(),
                std::max(0.0, area.height() - top - bottom));
}

// Runs as the container's layout callback and must not load anything: a top controller without a
// view is passed over.
void NavigationController::layoutContainer() {
  const auto container = viewIfLoaded();
  if (!container) return;
  const double width = container->bounds().width();
  const double inset = statusBarInset();
  bar_->setBackgroundTopExtension(inset);
  // The hidden bar is raised by its height plus the inset, since its background reaches that much
  // further up. With an inset of 20 it sits at y = -64.
  const QRectF barFrame =
      barHidden_ ? QRectF(0, -NavigationBar::kHeight - inset, width, NavigationBar::kHeight)
                 : QRectF(0, inset, width, NavigationBar::kHeight);
  if (bar_->frame() != barFrame) bar_->setFrame(barFrame);
  // Setting the frame now would throw the moving view back to its resting x; finishTransition
  // applies the frame instead.
  if (transition_) return;
  if (const auto top = topViewController(); top && top->isViewLoaded()) {
    top->viewIfLoaded()->setFrame(frameFor(*top));
    applyBarInsets(*top);
  }
}

void NavigationController::applyBarInsets(ViewController& controller) const {
  const auto& view = controller.viewIfLoaded();
  const auto& container = viewIfLoaded();
  if (!view || !container || !controller.automaticallyAdjustsScrollViewInsets()) return;
  auto* scroll = dynamic_cast<ScrollView*>(view.get());
  if (!scroll && !view->subviews().empty()) {
    scroll = dynamic_cast<ScrollView*>(view->subviews().front().get());
  }
  if (!scroll) return;
  // How far the bars reach over the controller's view.
  const QRectF frame = frameFor(controller);
  // A view starting at 0 under a bar that ends at 64 gets an inset of 64. One that starts at 64 is
  // not covered and gets 0.
  const double top = std::max(0.0, topBarBottom() - frame.top());
  double bottom = 0;
  if (const TabBarController* tabs = tabBarController(); tabs && !tabs->isTabBarHidden()) {
    bottom = std::max(0.0, frame.bottom() - (container->bounds().height() - tabs->tabBarHeight()));
  }
  EdgeInsets insets = scroll->contentInset();
  // Repeated layout passes stop here, so the scroll position is touched only when an inset really
  // changes. The left and right insets are left as they are.
  if (insets.top == top && insets.bottom == bottom) return;
  const double oldTop = insets.top;
  insets.top = top;
  insets.bottom = bottom;
  scroll->setContentInset(insets);
  EdgeInsets indicators = scroll->scrollIndicatorInsets();
  indicators.top = top;
  indicators.bottom = bottom;
  scroll->setScrollIndicatorInsets(indicators);
  // Content resting at its top stays at the top, below the bar.
  const QPointF offset = scroll->contentOffset();
  // Resting at the top means an offset of minus the old inset. If the inset grows from 0 to 64, an
  // offset of 0 becomes -64, while content scrolled to 100 stays there.
  if (std::abs(offset.y() + oldTop) < 0.5) scroll->setContentOffset(QPointF(offset.x(), -top));
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
  if (hidden == barHidden_) return;
  // Set before any geometry is worked out, because frameFor, topBarBottom and layoutContainer all
  // read it. Before the view is loaded, recording the flag is all that happens.
  barHidden_ = hidden;
  const auto container = viewIfLoaded();
  if (!container) return;
  const double width = container->bounds().width();
  const double inset = statusBarInset();
  const QRectF shown(0, inset, width, NavigationBar::kHeight);
  const QRectF away(0, -NavigationBar::kHeight - inset, width, NavigationBar::kHeight);
  if (!animated || !container->window()) {
    // A slide still running from an earlier call would otherwise compete with the frame set here.
    bar_->layer().removeAllAnimations();
    bar_->setHidden(hidden);
    bar_->setFrame(hidden ? away : shown);
    container->setNeedsLayout();
    return;
  }
  if (!hidden) {
    // The bar has to be visible and placed above the top before the animation, so that it has
    // somewhere to slide in from.
    bar_->setHidden(false);
    performWithoutAnimation([&] { bar_->setFrame(away); });
  }
  const auto bar = bar_;
  const auto top = topViewController();
  std::weak_ptr<ViewController> weakSelf = weak_from_this();
  animate(
      kBarHideDuration, 0, AnimationOptions::CurveEaseInOut,
      [&] {
        bar->setFrame(hidden ? away : shown);
        // The top view grows or shrinks together with the bar, except during a transition, when
        // its frame belongs to the slide.
        if (top && top->isViewLoaded() && !transition_)
          top->viewIfLoaded()->setFrame(frameFor(*top));
      },
      [weakSelf, bar](bool finished) {
        const auto self = weakSelf.lock();
        if (!self || !finished) return;
        // Reads the current flag, not the requested one: if the bar was shown again before the
        // hiding ended, it must remain visible.
        if (static_cast<NavigationController&>(*self).barHidden_) bar->setHidden(true);
      });
}

// Hands over the items of the whole stack, root first, so stack_ must already hold the new order
// when this is called.
void NavigationController::updateNavigationBarItems(bool animated) {
  std::vector<std::shared_ptr<NavigationItem>> items;
  for (const auto& controller : stack_)
    items.push_back(controller->navigationItem());
  bar_->setItems(std::move(items), animated);
}

void NavigationController::updateTabBar(bool pushing, bool animated) {
  TabBarController* tabs = tabBarController();
  // Acts only for the selected tab; a stack changing in another tab must not move the bar the user
  // is looking at.
  if (!tabs || tabs->selectedViewController().get() != this) return;
  // Passing the transition's own duration lets the tab bar slide in step with the views.
  tabs->updateTabBarVisibility(animated ? (pushing ? TabBarController::BarSlide::WithPush
                                                   : TabBarController::BarSlide::WithPop)
                                        : TabBarController::BarSlide::None,
                               kTransitionDuration);
}

void NavigationController::tellDelegate(bool did, ViewController& controller, bool animated) {
  // Locking keeps the delegate alive for the length of the call, even if the call drops its last
  // other owner.
  const auto delegate = delegate_.lock();
  if (!delegate) return;
  if (did) {
    delegate->navigationControllerDidShowViewController(*this, controller, animated);
  } else {
    delegate->navigationControllerWillShowViewController(*this, controller, animated);
  }
}

// --- Appearance and status bar

void NavigationController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  // The initial top arrives without a transition between two tops, so it is announced here. The
  // flag is set in viewDidAppear, which lets both halves of the first appearance through and
  // silences later ones.
  if (!shownOnce_) {
    if (const auto top = topViewController()) tellDelegate(false, *top, animated);
  }
}

void NavigationController::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  if (!shownOnce_) {
    shownOnce_ = true;
    if (const auto top = topViewController()) {
      // The top has appeared before the delegate hears of it.
      top->endAppearanceTransition();
      tellDelegate(true, *top, animated);
    }
  }
}

StatusBarStyle NavigationController::preferredStatusBarStyle() const {
  return !barHidden_ && bar_->barStyle() == BarStyle::Black ? StatusBarStyle::LightContent
                                                            : StatusBarStyle::Default;
}

ViewController* NavigationController::childViewControllerForStatusBarStyle() const {
  // A null result leaves the style to preferredStatusBarStyle above. The raw pointer outlives the
  // temporary because stack_ still owns the controller.
  return barHidden_ ? topViewController().get() : nullptr;
}

ViewController* NavigationController::childViewControllerForStatusBarHidden() const {
  return topViewController().get();
}

}  // namespace ui
