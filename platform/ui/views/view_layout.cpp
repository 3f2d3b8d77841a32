/*
 * Runs layout from the top-most view that needs it down through its subviews, and edits the
 * constraints of a view. layoutIfNeeded() picks the starting view and layoutPass() recurses from
 * there; adding or removing a constraint marks the superview, if there is one, for a later pass.
 */
#include <algorithm>

#include "platform/ui/views/constraint.h"
#include "platform/ui/views/layout_passes.h"
#include "platform/ui/views/view.h"
#include "platform/ui/views/view_controller.h"

namespace ui {

namespace {

long long layoutPasses = 0;

}  // namespace

long long layoutPassCount() {
  return layoutPasses;
}

void View::layoutIfNeeded() {
  View* top = this;
  // Does not stop at a view that is up to date, so a marked grandparent above it is still found.
  for (View* v = superview_; v; v = v->superview_) {
    if (v->needsLayout_) top = v;
  }
  const std::shared_ptr<View> keep = top->shared_from_this();
  layoutPass(*top);
}

void View::layoutPass(View& view) {
  if (view.needsLayout_) {
    // Cleared first, so a mark set again during the callbacks is kept for the next pass.
    view.needsLayout_ = false;
    ++layoutPasses;
    const std::shared_ptr<ViewController> controller = view.controllerOfRootView();
    if (controller) controller->viewWillLayoutSubviews();
    applyConstraints(view);
    view.layoutSubviews();
    if (controller) controller->viewDidLayoutSubviews();
  }
  // Goes down even from a view that needed nothing, since a descendant may. The copy allows
  // subviews to be added or removed meanwhile; one that has left this view is skipped.
  const auto subviews = view.subviews_;
  for (const auto& subview : subviews) {
    if (subview->superview_ == &view) layoutPass(*subview);
  }
}

void View::makeConstraints(const std::function<void(ConstraintMaker&)>& build) {
  ConstraintMaker maker(*this, ConstraintMaker::Mode::Make);
  build(maker);
  maker.install();
}

void View::updateConstraints(const std::function<void(ConstraintMaker&)>& build) {
  ConstraintMaker maker(*this, ConstraintMaker::Mode::Update);
  build(maker);
  maker.install();
}

void View::remakeConstraints(const std::function<void(ConstraintMaker&)>& build) {
  ConstraintMaker maker(*this, ConstraintMaker::Mode::Remake);
  build(maker);
  maker.install();
}

void View::addConstraint(std::shared_ptr<Constraint> constraint) {
  if (!constraint) return;
  constraints_.push_back(std::move(constraint));
  if (superview_) superview_->setNeedsLayout();
}

void View::removeConstraint(const Constraint* constraint) {
  std::erase_if(constraints_, [constraint](const auto& c) { return c.get() == constraint; });
  if (superview_) superview_->setNeedsLayout();
}

void View::removeAllConstraints() {
  constraints_.clear();
  if (superview_) superview_->setNeedsLayout();
}

}  // namespace ui
