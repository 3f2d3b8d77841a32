#pragma once

#include <QRectF>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/views/view_controller.h"

namespace ui {

class GestureRecognizer;
class NavigationBar;
class NavigationController;
class ScreenEdgePanGestureRecognizer;
class View;

// Told before and after a controller comes to the top of the stack on screen (a push, a pop,
// a new stack, the first appearance); held weakly.
class NavigationControllerDelegate {
 public:
  virtual ~NavigationControllerDelegate() = default;
  virtual void navigationControllerWillShowViewController(NavigationController& /*navigation*/,
                                                          ViewController& /*controller*/,
                                                          bool /*animated*/) {}
  virtual void navigationControllerDidShowViewController(NavigationController& /*navigation*/,
                                                         ViewController& /*controller*/,
                                                         bool /*animated*/) {}
};

// A stack of controllers, the top one on screen under a navigation bar that shows their
// navigation items.
//
// - Push, pop, pop to root or to a controller, and a new stack: the stack and the child list
//   change at once; while the navigation controller is on screen the leaving top gets will- and
//   did-disappear and the new top will- and did-appear (animated: the new top slides in from the
//   right over 0.35 s while the old one moves a third of the width to the left; a pop the other
//   way round). Controllers that left the stack stay children until their transition ended and
//   are released then. A change asked for during a running transition first finishes that one
//   at once (a back swipe under way is cancelled).
// - Refused, with a line in the log: pushing null, a navigation controller, a controller that
//   is already in this stack or in another container; a new stack with one of those; popping
//   the root.
// - The bar (44 points, below the 20-point status bar when the navigation controller's view
//   starts at the top of the screen; 64 points together) can be hidden, animated over 0.2 s by
//   sliding it up. A controller's view covers the whole area when it extends its layout under
//   the top bar and the bar is translucent (or extendedLayoutIncludesOpaqueBars), or the bar is
//   hidden; otherwise it starts below the bar. At the bottom it stops above a visible tab bar
//   of the enclosing tab bar controller unless it extends under bottom bars and that bar is
//   translucent. A controller that adjusts scroll view insets automatically has the scroll view
//   that is its view (or its view's first subview) inset by what the bars cover of it, and
//   content resting at its top moved below the top bar.
// - The back button pops, animated. A swipe from the left edge of the screen pops
//   interactively: the views follow the finger and the pop completes when the finger lifts past
//   half the width or flicks rightwards, else it is undone; it is possible only with a back
//   button shown (no left items, not hidden), the bar shown and no transition running.
class NavigationController : public ViewController {
 public:
  static constexpr double kTransitionDuration = 0.35;
  static constexpr double kBarHideDuration = 0.2;

  explicit NavigationController(std::shared_ptr<ViewController> root = nullptr);
  ~NavigationController() override;

  // --- The stack, root first.
  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
  std::shared_ptr<ViewController> topViewController() const;
  // The top controller, or what it presents.
  std::shared_ptr<ViewController> visibleViewController() const;
  virtual void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
  // The popped controller; null when only the root is left.
  virtual std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
  // The popped controllers, bottom first.
  std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);
  // Nothing when the controller is not in the stack.
  std::vector<std::shared_ptr<ViewController>> popToViewController(const ViewController* controller,
                                                                   bool animated);
  void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated);

  // --- The bar.
  std::shared_ptr<NavigationBar> navigationBar() const { return bar_; }
  bool isNavigationBarHidden() const { return barHidden_; }
  void setNavigationBarHidden(bool hidden, bool animated);
  // The bar's bottom edge in the navigation controller's view (0 while hidden).
  double topBarBottom() const;
  std::shared_ptr<ScreenEdgePanGestureRecognizer> interactivePopGestureRecognizer() const {
    return popGesture_;
  }
  // Whether a transition between two tops is under way.
  bool isTransitioning() const { return transition_.has_value(); }

  std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<NavigationControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  // Whether a controller of the stack hides the tab bar.
  bool hidesBottomBar() const;

  // Overridden from ViewController: the status bar follows the bar's style while the bar is
  // shown, the top controller while it is hidden.
  StatusBarStyle preferredStatusBarStyle() const override;
  ViewController* childViewControllerForStatusBarStyle() const override;
  ViewController* childViewControllerForStatusBarHidden() const override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

 protected:
  void initialize() override;
  void loadView() override;

 private:
  class PopGestureDelegate;
  friend class PopGestureDelegate;
  struct Transition {
    std::uint64_t id = 0;
    std::shared_ptr<ViewController> from;
    std::shared_ptr<ViewController> to;
    std::vector<std::shared_ptr<ViewController>> dropped;
    std::vector<std::shared_ptr<ViewController>> previousStack;
    bool pushing = false;
    bool animated = false;
    bool onScreen = false;
    bool interactive = false;
  };

  bool acceptsNewStack(const std::vector<std::shared_ptr<ViewController>>& controllers) const;
  void changeStack(std::vector<std::shared_ptr<ViewController>> controllers, bool animated,
                   bool interactive = false);
  void finishTransition(std::uint64_t id);
  void finishRunningTransition();
  void cancelInteractiveTransition(bool animated);
  void layoutContainer();
  QRectF frameFor(const ViewController& controller) const;
  void applyBarInsets(ViewController& controller) const;
  double statusBarInset() const;
  void updateNavigationBarItems(bool animated);
  void updateTabBar(bool pushing, bool animated);
  bool canBeginInteractivePop() const;
  void interactivePopChanged(GestureRecognizer& recognizer);
  void tellDelegate(bool did, ViewController& controller, bool animated);

  std::vector<std::shared_ptr<ViewController>> stack_;
  std::shared_ptr<NavigationBar> bar_;
  bool barHidden_ = false;
  std::shared_ptr<ScreenEdgePanGestureRecognizer> popGesture_;
  std::shared_ptr<PopGestureDelegate> popGestureDelegate_;
  std::optional<Transition> transition_;
  std::uint64_t nextTransitionId_ = 1;
  std::weak_ptr<NavigationControllerDelegate> delegate_;
  bool shownOnce_ = false;
};

}  // namespace ui
