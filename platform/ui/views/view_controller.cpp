/*
 * Gives a controller its view on first use, its place in a tree of controllers and its appearance
 * state. Appearance changes run as a pair: beginAppearanceTransition() runs the will callback,
 * endAppearanceTransition() the did callback, and both then go down into the children whose views
 * lie in this view. A child's root view entering or leaving a window is turned into the same pair.
 * Transitions need a controller owned by a shared_ptr.
 */
#include "platform/ui/views/view_controller.h"

#include <algorithm>

#include "platform/runtime/device.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/view.h"
#include "platform/ui/views/window.h"

namespace ui {

bool supportsOrientation(InterfaceOrientationMask mask, InterfaceOrientation orientation) {
  // The orientation's value is the bit number in the mask, so both enums must keep the same order.
  // PortraitUpsideDown is 1, giving bit 2; AllButUpsideDown is 13 (1 + 4 + 8), so the result is
  // false.
  const unsigned bit = 1u << static_cast<unsigned>(orientation);
  return (static_cast<unsigned>(mask) & bit) != 0;
}

ViewController::ViewController() = default;

ViewController::~ViewController() {
  // Children and the presented controller are shared and may outlive this one, so their raw links
  // back are cleared.
  for (auto& child : children_)
    child->parent_ = nullptr;
  if (presented_) presented_->presenting_ = nullptr;
  if (view_) {
    view_->controller_.reset();
    if (Window* window = view_->window()) window->forgetFirstResponder(this);
  }
}

std::shared_ptr<View> ViewController::view() {
  if (!view_) {
    loadView();
    // An override of loadView() may set no view; a plain one then stands in. view_ is set before
    // viewDidLoad(), which can therefore call view() without loading again.
    if (!view_) setView(View::create<View>());
    viewDidLoad();
  }
  return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
  if (view_ == view) return;
  if (view_) view_->controller_.reset();
  view_ = std::move(view);
  // Empty until a shared_ptr owns the controller, so a view set in a constructor gets no link
  // back.
  if (view_) view_->controller_ = weak_from_this();
}

void ViewController::loadView() {
  setView(View::create<View>(QRectF(QPointF(0, 0), rt::Device::current().screenSize())));
}

void ViewController::setTitle(const QString& title) {
  title_ = title;
  if (navigationItem_) navigationItem_->controllerTitleDidChange(title);
  if (tabBarItem_) tabBarItem_->controllerTitleDidChange(title);
}

// --- Containment

void ViewController::addChildViewController(std::shared_ptr<ViewController> child) {
  if (!child || child.get() == this || child->parent_ == this) return;
  child->willMoveToParentViewController(this);
  if (child->parent_) {
    ViewController* old = child->parent_;
    std::erase(old->children_, child);
  }
  children_.push_back(child);
  child->parent_ = this;
}

void ViewController::removeFromParentViewController() {
  if (!parent_) return;
  // The parent's list may hold the last reference, and the controller must live until the callback
  // returns.
  const auto keep = shared_from_this();
  ViewController* parent = parent_;
  parent_ = nullptr;
  std::erase(parent->children_, keep);
  didMoveToParentViewController(nullptr);
}

ViewController* ViewController::rootAncestor() {
  ViewController* top = this;
  while (top->parent_)
    top = top->parent_;
  return top;
}

const ViewController* ViewController::rootAncestor() const {
  return const_cast<ViewController*>(this)->rootAncestor();
}

// --- Appearance

std::vector<std::shared_ptr<ViewController>> ViewController::childrenInView() const {
  // A separate list, because the callbacks run on it may add or remove children.
  std::vector<std::shared_ptr<ViewController>> result;
  if (!view_ || !shouldAutomaticallyForwardAppearanceMethods()) return result;
  for (const auto& child : children_) {
    const auto& childView = child->viewIfLoaded();
    if (childView && childView->isDescendantOfView(view_.get())) result.push_back(child);
  }
  return result;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
  // Only a change in the same direction is ignored: a controller still Appearing accepts a
  // disappearance and goes straight to Disappearing, without viewDidAppear().
  const bool already =
      appearing
          ? (appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared)
          : (appearance_ == Appearance::Disappearing || appearance_ == Appearance::Disappeared);
  if (already) return;
  const auto keep = shared_from_this();
  transitionAnimated_ = animated;
  if (appearing) {
    view();
    appearance_ = Appearance::Appearing;
    viewWillAppear(animated);
  } else {
    appearance_ = Appearance::Disappearing;
    viewWillDisappear(animated);
  }
  for (const auto& child : childrenInView())
    child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
  bool appearing;
  if (appearance_ == Appearance::Appearing) {
    appearing = true;
  } else if (appearance_ == Appearance::Disappearing) {
    appearing = false;
  } else {
    return;
  }
  const auto keep = shared_from_this();
  // Set before the callback, so isOnScreen() is already true inside viewDidAppear().
  appearance_ = appearing ? Appearance::Appeared : Appearance::Disappeared;
  if (appearing) {
    viewDidAppear(transitionAnimated_);
  } else {
    viewDidDisappear(transitionAnimated_);
  }
  // Children added to the view while it was changing catch up here.
  for (const auto& child : childrenInView()) {
    // For a child already Appearing this call is ignored and only the next one acts; a child still
    // Disappeared gets both, so its will callback comes before its did callback.
    child->beginAppearanceTransition(appearing, transitionAnimated_);
    child->endAppearanceTransition();
  }
}

void ViewController::rootViewWillMoveToWindow(Window* window) {
  windowMoveTransition_ = false;
  if (!parent_ || !parent_->isOnScreen() || !parent_->shouldAutomaticallyForwardAppearanceMethods())
    return;
  // A parent still Appearing is left out above, as its endAppearanceTransition() picks the child
  // up. The flag lets rootViewDidMoveToWindow() end only a change begun here; a move straight to
  // another window while Appeared begins none.
  if (window && !window->isHidden() && appearance_ == Appearance::Disappeared) {
    windowMoveTransition_ = true;
    beginAppearanceTransition(true, false);
  } else if (!window && appearance_ == Appearance::Appeared) {
    windowMoveTransition_ = true;
    beginAppearanceTransition(false, false);
  }
}

void ViewController::rootViewDidMoveToWindow() {
  if (!windowMoveTransition_) return;
  windowMoveTransition_ = false;
  endAppearanceTransition();
}

// --- Status bar and orientation

StatusBarStyle ViewController::preferredStatusBarStyle() const {
  return StatusBarStyle::Default;
}

InterfaceOrientation ViewController::preferredInterfaceOrientationForPresentation() const {
  const InterfaceOrientationMask mask = supportedInterfaceOrientations();
  // Landscape alone is 12: Portrait (bit 1) fails and LandscapeRight (bit 8) matches. An empty
  // mask falls through to Portrait.
  for (const auto orientation :
       {InterfaceOrientation::Portrait, InterfaceOrientation::LandscapeRight,
        InterfaceOrientation::LandscapeLeft, InterfaceOrientation::PortraitUpsideDown}) {
    if (supportsOrientation(mask, orientation)) return orientation;
  }
  return InterfaceOrientation::Portrait;
}

void ViewController::setNeedsStatusBarAppearanceUpdate() {
  Application& application = Application::shared();
  if (!application.isViewControllerBasedStatusBarAppearance()) return;
  Window* window = view_ ? view_->window() : nullptr;
  std::shared_ptr<Window> key;
  if (!window) {
    key = application.keyWindow();
    window = key.get();
  }
  if (!window || !window->rootViewController()) return;
  ViewController* onScreen = window->rootViewController().get();
  // Climbs from the root through the presented controllers and stops below the first that neither
  // is FullScreen nor captures the status bar, whatever lies above it.
  while (const auto& presented = onScreen->presented_) {
    const bool covers = presented->presentationStyle_ == ModalPresentationStyle::FullScreen ||
                        presented->capturesStatusBar_;
    if (!covers) break;
    onScreen = presented.get();
  }
  ViewController* styleSource = onScreen;
  while (ViewController* child = styleSource->childViewControllerForStatusBarStyle())
    styleSource = child;
  ViewController* hiddenSource = onScreen;
  while (ViewController* child = hiddenSource->childViewControllerForStatusBarHidden())
    hiddenSource = child;
  application.setStatusBarStyle(styleSource->preferredStatusBarStyle());
  application.setStatusBarHidden(hiddenSource->prefersStatusBarHidden());
}

// --- Responder chain

Responder* ViewController::nextResponder() const {
  if (view_ && view_->superview()) return view_->superview();
  if (parent_) return parent_;
  return presenting_;
}

Window* ViewController::responderWindow() const {
  return view_ ? view_->window() : nullptr;
}

}  // namespace ui
