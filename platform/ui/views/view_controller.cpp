#include "platform/ui/views/view_controller.h"

#include <algorithm>

#include "platform/runtime/device.h"
#include "platform/ui/views/view.h"
#include "platform/ui/views/window.h"

namespace ui {

ViewController::ViewController() = default;

ViewController::~ViewController() {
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
    if (!view_) setView(View::create<View>());
    viewDidLoad();
  }
  return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
  if (view_ == view) return;
  if (view_) view_->controller_.reset();
  view_ = std::move(view);
  if (view_) view_->controller_ = weak_from_this();
}

void ViewController::loadView() {
  setView(View::create<View>(QRectF(QPointF(0, 0), rt::Device::current().screenSize())));
}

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
  const auto keep = shared_from_this();
  ViewController* parent = parent_;
  parent_ = nullptr;
  std::erase(parent->children_, keep);
  didMoveToParentViewController(nullptr);
}

void ViewController::setPresentedViewController(std::shared_ptr<ViewController> presented) {
  if (presented_) presented_->presenting_ = nullptr;
  presented_ = std::move(presented);
  if (presented_) presented_->presenting_ = this;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
  transitionAnimated_ = animated;
  if (appearing) {
    appearance_ = Appearance::Appearing;
    viewWillAppear(animated);
  } else {
    appearance_ = Appearance::Disappearing;
    viewWillDisappear(animated);
  }
}

void ViewController::endAppearanceTransition() {
  if (appearance_ == Appearance::Appearing) {
    appearance_ = Appearance::Appeared;
    viewDidAppear(transitionAnimated_);
  } else if (appearance_ == Appearance::Disappearing) {
    appearance_ = Appearance::Disappeared;
    viewDidDisappear(transitionAnimated_);
  }
}

Responder* ViewController::nextResponder() const {
  if (view_ && view_->superview()) return view_->superview();
  if (parent_) return parent_;
  return presenting_;
}

Window* ViewController::responderWindow() const {
  return view_ ? view_->window() : nullptr;
}

}  // namespace ui
