#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/views/responder.h"

namespace ui {

class NavigationController;
class NavigationItem;
class Presentation;
class TabBarController;
class TabBarItem;
class View;
class ViewControllerTransitioningDelegate;
class Window;
enum class StatusBarStyle;

// How a presented controller covers the screen. FullScreen takes the presenting controller's
// view off the screen once the presentation has ended; OverFullScreen and Custom leave it there,
// below the presented one (which may let it show through).
enum class ModalPresentationStyle { FullScreen, OverFullScreen, Custom };
// The built-in animation of FullScreen and OverFullScreen presentations: sliding up from the
// bottom edge, or fading in. Custom presentations use the transitioning delegate's animator.
enum class ModalTransitionStyle { CoverVertical, CrossDissolve };

// The way the interface is turned. A landscape orientation shows the content turned a quarter
// turn on the portrait screen (LandscapeRight: its top along the screen's left edge).
enum class InterfaceOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };
enum class InterfaceOrientationMask : unsigned {
  Portrait = 1u << 0,
  PortraitUpsideDown = 1u << 1,
  LandscapeLeft = 1u << 2,
  LandscapeRight = 1u << 3,
  Landscape = (1u << 2) | (1u << 3),
  All = 0xF,
  AllButUpsideDown = (1u << 0) | (1u << 2) | (1u << 3),
};
bool supportsOrientation(InterfaceOrientationMask mask, InterfaceOrientation orientation);

// Edges of a controller's view that may extend under the bars of its containers.
namespace RectEdge {
inline constexpr unsigned None = 0;
inline constexpr unsigned Top = 1u << 0;
inline constexpr unsigned Left = 1u << 1;
inline constexpr unsigned Bottom = 1u << 2;
inline constexpr unsigned Right = 1u << 3;
inline constexpr unsigned All = Top | Left | Bottom | Right;
}  // namespace RectEdge

// Owns a screen's root view and takes part in the responder chain between that view and its
// superview. The view is made on first use by loadView(), then viewDidLoad() runs.
//
// Appearance. Each controller is disappeared, appearing, appeared or disappearing; the will and
// did callbacks run once per change, with the container's animated flag. Containers (windows,
// navigation and tab bar controllers, presentations) drive them through
// begin/endAppearanceTransition, which ignore a change the controller is already in or past,
// so a controller never hears the same callback twice in a row. A controller forwards its own
// changes to its child controllers whose views lie in its view (unless
// shouldAutomaticallyForwardAppearanceMethods() says no), and a child whose view enters or
// leaves the window while its parent is on screen gets the callbacks itself, not animated.
// In a transition between two controllers the order is: will-disappear of the leaving one,
// will-appear of the arriving one, did-disappear of the leaving one, did-appear of the arriving
// one.
class ViewController : public Responder, public std::enable_shared_from_this<ViewController> {
 public:
  template <class T = ViewController, class... Args>
  static std::shared_ptr<T> create(Args&&... args) {
    auto controller = std::make_shared<T>(std::forward<Args>(args)...);
    static_cast<ViewController&>(*controller).initialize();
    return controller;
  }

  // Something that stands for a controller elsewhere (its navigation item, its tab-bar item);
  // setTitle passes the new title on to it.
  class TitledItem {
   public:
    virtual ~TitledItem() = default;
    virtual void controllerTitleDidChange(const QString& title) = 0;
  };

  ViewController();
  ~ViewController() override;
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  // Loads the view when needed.
  std::shared_ptr<View> view();
  bool isViewLoaded() const { return view_ != nullptr; }
  const std::shared_ptr<View>& viewIfLoaded() const { return view_; }
  // Replaces the root view (before or after loading).
  void setView(std::shared_ptr<View> view);

  QString title() const { return title_; }
  // Also the title of the navigation item and of the tab-bar item, when they exist.
  virtual void setTitle(const QString& title);

  // --- Containment.
  ViewController* parentViewController() const { return parent_; }
  const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const {
    return children_;
  }
  void addChildViewController(std::shared_ptr<ViewController> child);
  void removeFromParentViewController();
  virtual void willMoveToParentViewController(ViewController* /*parent*/) {}
  virtual void didMoveToParentViewController(ViewController* /*parent*/) {}
  // This controller or the ancestor at the top of its parent chain.
  ViewController* rootAncestor();
  const ViewController* rootAncestor() const;

  // --- Appearance callbacks, called by containers and windows.
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool /*animated*/) {}
  virtual void viewDidAppear(bool /*animated*/) {}
  virtual void viewWillDisappear(bool /*animated*/) {}
  virtual void viewDidDisappear(bool /*animated*/) {}
  virtual void viewWillLayoutSubviews() {}
  virtual void viewDidLayoutSubviews() {}
  // Runs the will callback (loading the view first when it appears) and forwards the change to
  // the children in view; ignored when the controller is already in or past that change.
  void beginAppearanceTransition(bool appearing, bool animated);
  // Runs the did callback of the change under way, and brings the children in view to the same
  // state.
  void endAppearanceTransition();
  bool isOnScreen() const { return appearance_ == Appearance::Appeared; }
  bool isAppearing() const { return appearance_ == Appearance::Appearing; }
  bool isDisappearing() const { return appearance_ == Appearance::Disappearing; }
  // Containers that time their children's appearance themselves answer false.
  virtual bool shouldAutomaticallyForwardAppearanceMethods() const { return true; }

  // --- Layout under the bars of containers. By default the view extends under every bar that
  // is translucent; opaque bars push it out unless extendedLayoutIncludesOpaqueBars.
  unsigned edgesForExtendedLayout() const { return extendedEdges_; }
  void setEdgesForExtendedLayout(unsigned edges) { extendedEdges_ = edges; }
  bool extendedLayoutIncludesOpaqueBars() const { return includesOpaqueBars_; }
  void setExtendedLayoutIncludesOpaqueBars(bool includes) { includesOpaqueBars_ = includes; }
  // Whether the scroll view that is the view (or the view's first subview) gets content insets
  // for the bars its view extends under, so that its content starts below them (on by default).
  bool automaticallyAdjustsScrollViewInsets() const { return adjustsScrollViewInsets_; }
  void setAutomaticallyAdjustsScrollViewInsets(bool adjusts) { adjustsScrollViewInsets_ = adjusts; }
  // Whether the tab bar hides while this controller is in a navigation stack above its root.
  bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
  void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }

  // --- Status bar and orientation.
  // Asked only when the application lets view controllers decide the status bar
  // (Application::setViewControllerBasedStatusBarAppearance): the controller on screen (the
  // top-most full-screen presentation, then down through childViewControllerForStatusBar…)
  // sets the style and the hiding.
  virtual StatusBarStyle preferredStatusBarStyle() const;
  virtual bool prefersStatusBarHidden() const { return false; }
  virtual ViewController* childViewControllerForStatusBarStyle() const { return nullptr; }
  virtual ViewController* childViewControllerForStatusBarHidden() const { return nullptr; }
  // Applies the preferences of the controller on screen in this controller's window.
  void setNeedsStatusBarAppearanceUpdate();
  // A presented controller that does not cover the screen in full decides the status bar only
  // when this is set.
  bool modalPresentationCapturesStatusBarAppearance() const { return capturesStatusBar_; }
  void setModalPresentationCapturesStatusBarAppearance(bool captures) {
    capturesStatusBar_ = captures;
  }
  // The orientations the screen can be shown in; a presented controller that supports no
  // portrait orientation is shown in its preferred landscape orientation.
  virtual InterfaceOrientationMask supportedInterfaceOrientations() const {
    return InterfaceOrientationMask::AllButUpsideDown;
  }
  virtual InterfaceOrientation preferredInterfaceOrientationForPresentation() const;

  // --- Navigation and tab-bar items (defined in platform/ui/controllers; link
  // platform_ui_controllers to call them). The items are made on first use and carry the
  // controller's title; a navigation controller without a tab-bar item of its own answers its
  // root controller's.
  std::shared_ptr<NavigationItem> navigationItem();
  std::shared_ptr<TabBarItem> tabBarItem();
  void setTabBarItem(std::shared_ptr<TabBarItem> item);
  // The nearest ancestor that is a navigation (tab bar) controller; null outside one.
  NavigationController* navigationController() const;
  TabBarController* tabBarController() const;

  // --- Presentation (defined in platform/ui/controllers). A controller presents from the top of
  // its parent chain: that ancestor becomes the presenting controller. Transitions start on the
  // next pass of the main loop and run one at a time; a presentation asked for while the
  // presenter's last one is being dismissed follows that dismissal. A controller that is
  // already presenting (and not dismissing) refuses another presentation, as does a presented
  // controller that is already in a container or on screen: the refusal is logged and the
  // completion never runs. The controller asked presents through its presentationHost().
  void presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                             std::function<void()> completion = {});
  // The controller whose parent chain presents what this one is asked to present: this one,
  // unless a subclass presents from elsewhere (its host is not asked for a host again).
  virtual std::shared_ptr<ViewController> presentationHost() { return shared_from_this(); }
  // Dismisses what this controller (or its root ancestor) presents, with everything presented
  // above it; with nothing presented, dismisses the controller itself from its presenter. With
  // nothing to dismiss nothing happens and the completion does not run.
  void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
  // What the root ancestor presents, and who presents the root ancestor.
  std::shared_ptr<ViewController> presentedViewController() const;
  ViewController* presentingViewController() const;
  bool isBeingPresented() const;
  bool isBeingDismissed() const;

  ModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
  void setModalPresentationStyle(ModalPresentationStyle style) { presentationStyle_ = style; }
  ModalTransitionStyle modalTransitionStyle() const { return transitionStyle_; }
  void setModalTransitionStyle(ModalTransitionStyle style) { transitionStyle_ = style; }
  // Asked for the animator and the presentation controller of a Custom presentation; held
  // weakly, like the platform's.
  std::shared_ptr<ViewControllerTransitioningDelegate> transitioningDelegate() const {
    return transitioningDelegate_.lock();
  }
  void setTransitioningDelegate(std::weak_ptr<ViewControllerTransitioningDelegate> delegate) {
    transitioningDelegate_ = std::move(delegate);
  }

  // The view's superview (or its window when the view is a window's root).
  Responder* nextResponder() const override;

 protected:
  virtual void initialize() {}
  // Makes the root view; a plain view covering the screen by default.
  virtual void loadView();
  Window* responderWindow() const override;

 private:
  friend class Presentation;
  friend class View;
  enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

  // The root view moves into or out of a window: a child of a controller on screen appears or
  // disappears with it.
  void rootViewWillMoveToWindow(Window* window);
  void rootViewDidMoveToWindow();
  // Children whose views lie in this controller's view.
  std::vector<std::shared_ptr<ViewController>> childrenInView() const;

  std::shared_ptr<View> view_;
  QString title_;
  ViewController* parent_ = nullptr;
  std::vector<std::shared_ptr<ViewController>> children_;
  Appearance appearance_ = Appearance::Disappeared;
  bool transitionAnimated_ = false;
  bool windowMoveTransition_ = false;
  unsigned extendedEdges_ = RectEdge::All;
  bool includesOpaqueBars_ = false;
  bool adjustsScrollViewInsets_ = true;
  bool hidesBottomBarWhenPushed_ = false;
  bool capturesStatusBar_ = false;
  std::shared_ptr<TitledItem> navigationItem_;
  std::shared_ptr<TitledItem> tabBarItem_;
  // Presentation links, kept by platform/ui/controllers: what this controller presents, who
  // presents it, and the presentation that shows it.
  std::shared_ptr<ViewController> presented_;
  ViewController* presenting_ = nullptr;
  std::shared_ptr<Presentation> presentation_;
  ModalPresentationStyle presentationStyle_ = ModalPresentationStyle::FullScreen;
  ModalTransitionStyle transitionStyle_ = ModalTransitionStyle::CoverVertical;
  std::weak_ptr<ViewControllerTransitioningDelegate> transitioningDelegate_;
};

}  // namespace ui
