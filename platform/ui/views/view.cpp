/*
 * Implements the view tree on top of a parallel tree of layers. Geometry and most appearance
 * values are stored in the layer, while the view adds the hierarchy, layout requests, hit testing
 * and the responder chain. A superview owns its subviews through shared pointers and they point
 * back with raw ones, so each change of hierarchy has to update subviews_, superview_ and the
 * layer order together. Changes that need layout set a flag and ask the window, found by walking
 * to the root, to schedule an update.
 */
#include "platform/ui/views/view.h"

#include <algorithm>

#include "platform/ui/layers/layer.h"
#include "platform/ui/views/gesture_recognizer.h"
#include "platform/ui/views/view_controller.h"
#include "platform/ui/views/window.h"

namespace ui {

QRectF contentRect(ContentMode mode, const QSizeF& content, const QRectF& bounds) {
  const double w = content.width();
  const double h = content.height();
  const double bw = bounds.width();
  const double bh = bounds.height();
  switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw:
      return bounds;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
      // Content without a size has no aspect ratio, and the divisions below would fail, so it
      // fills the bounds.
      if (w <= 0 || h <= 0) return bounds;
      const double sx = bw / w;
      const double sy = bh / h;
      // Fit takes the smaller scale and fill the larger. Content of 100 x 50 in bounds of 200 x
      // 200 has scales 2 and 4: fit gives 200 x 100 placed 50 down, fill gives 400 x 200 starting
      // 100 left of the bounds.
      const double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
      const QSizeF size(w * s, h * s);
      return QRectF(bounds.x() + (bw - size.width()) / 2, bounds.y() + (bh - size.height()) / 2,
                    size.width(), size.height());
    }
    default:
      break;
  }
  // The remaining modes keep the content's size. Both axes start centred, and the switch below
  // overrides just the axes its mode pins to an edge. For 100 x 50 in 200 x 200 at the origin, Top
  // gives (50, 0) and BottomRight gives (100, 150). Content larger than the bounds gets a negative
  // offset when centred.
  double x = bounds.x() + (bw - w) / 2;
  double y = bounds.y() + (bh - h) / 2;
  switch (mode) {
    case ContentMode::Top:
      y = bounds.y();
      break;
    case ContentMode::Bottom:
      y = bounds.y() + bh - h;
      break;
    case ContentMode::Left:
      x = bounds.x();
      break;
    case ContentMode::Right:
      x = bounds.x() + bw - w;
      break;
    case ContentMode::TopLeft:
      x = bounds.x(), y = bounds.y();
      break;
    case ContentMode::TopRight:
      x = bounds.x() + bw - w, y = bounds.y();
      break;
    case ContentMode::BottomLeft:
      x = bounds.x(), y = bounds.y() + bh - h;
      break;
    case ContentMode::BottomRight:
      x = bounds.x() + bw - w, y = bounds.y() + bh - h;
      break;
    default:
      break;
  }
  return QRectF(x, y, w, h);
}

View::View(const QRectF& frame) : View(frame, nullptr) {}

View::View(const QRectF& frame, std::shared_ptr<Layer> layer)
    : layer_(layer ? std::move(layer) : Layer::create()) {
  layer_->setDelegate(this);
  // The scope lasts to the end of the constructor, so setting the initial frame is not animated.
  AnimationTransaction::DisableScope noAnimation;
  layer_->setFrame(frame);
}

// Recognisers, subviews and the layer are shared and can outlive this view, so their raw pointers
// back to it are cleared here.
View::~View() {
  for (auto& recognizer : recognizers_)
    recognizer->attachToView(nullptr);
  for (auto& subview : subviews_)
    subview->superview_ = nullptr;
  layer_->setDelegate(nullptr);
}

// --- Geometry

QRectF View::frame() const {
  return layer_->frame();
}

void View::setFrame(const QRectF& frame) {
  // The size is read before the layer changes, because the comparison afterwards decides whether
  // layout is needed.
  const QSizeF before = bounds().size();
  layer_->setFrame(frame);
  boundsSizeMayHaveChanged(before);
  frameDidChange();
}

QRectF View::bounds() const {
  return layer_->bounds();
}

void View::setBounds(const QRectF& bounds) {
  const QSizeF before = this->bounds().size();
  layer_->setBounds(bounds);
  boundsSizeMayHaveChanged(before);
  boundsDidChange();
}

QPointF View::center() const {
  return layer_->position();
}

// Moves the layer without requesting layout or calling frameDidChange(), unlike setFrame().
void View::setCenter(const QPointF& center) {
  layer_->setPosition(center);
}

AffineTransform View::transform() const {
  return layer_->transform().toAffine();
}

void View::setTransform(const AffineTransform& transform) {
  layer_->setAffineTransform(transform);
}

Transform3D View::transform3D() const {
  return layer_->transform();
}

void View::setTransform3D(const Transform3D& transform) {
  layer_->setTransform(transform);
}

// Moving just the origin, as scrolling does, returns early and costs no layout. Other content
// modes than Redraw don't ask for new drawing when the size changes.
void View::boundsSizeMayHaveChanged(const QSizeF& before) {
  if (bounds().size() == before) return;
  setNeedsLayout();
  if (contentMode_ == ContentMode::Redraw) setNeedsDisplay();
}

// --- Appearance

double View::alpha() const {
  return layer_->opacity();
}
void View::setAlpha(double alpha) {
  layer_->setOpacity(alpha);
}
bool View::isHidden() const {
  return layer_->isHidden();
}
void View::setHidden(bool hidden) {
  const bool before = isHidden();
  layer_->setHidden(hidden);
  if (before != hidden) hiddenDidChange();
}
bool View::clipsToBounds() const {
  return layer_->masksToBounds();
}
void View::setClipsToBounds(bool clips) {
  layer_->setMasksToBounds(clips);
}
QColor View::backgroundColor() const {
  return layer_->backgroundColor();
}
void View::setBackgroundColor(const QColor& color) {
  layer_->setBackgroundColor(color);
}

void View::setContentMode(ContentMode mode) {
  if (contentMode_ == mode) return;
  contentMode_ = mode;
  setNeedsDisplay();
}

// The nearest valid colour on the way to the root wins. An invalid tintColor_ means that the view
// inherits.
QColor View::tintColor() const {
  for (const View* v = this; v; v = v->superview_) {
    if (v->tintColor_.isValid()) return v->tintColor_;
  }
  return QColor(0, 122, 255);
}

void View::setTintColor(const QColor& color) {
  if (tintColor_ == color) return;
  tintColor_ = color;
  tintColorChanged();
}

// Subviews with a colour of their own are skipped together with everything below them, since what
// they inherit has not changed. The loop runs over a copy because tintColorDidChange() may add or
// remove subviews.
void View::tintColorChanged() {
  tintColorDidChange();
  setNeedsDisplay();
  for (const auto& subview : std::vector(subviews_)) {
    if (!subview->tintColor_.isValid()) subview->tintColorChanged();
  }
}

// --- Hierarchy

Window* View::window() const {
  const View* top = this;
  while (top->superview_)
    top = top->superview_;
  return dynamic_cast<Window*>(const_cast<View*>(top));
}

void View::addSubview(std::shared_ptr<View> view) {
  insertSubviewAt(std::move(view), SIZE_MAX);
}

void View::insertSubview(std::shared_ptr<View> view, std::size_t index) {
  insertSubviewAt(std::move(view), index);
}

void View::insertSubviewAbove(std::shared_ptr<View> view, const View* sibling) {
  auto found = std::find_if(subviews_.begin(), subviews_.end(),
                            [sibling](const auto& v) { return v.get() == sibling; });
  // An unknown sibling puts the view in front of all the others.
  if (found == subviews_.end() || view.get() == sibling) {
    addSubview(std::move(view));
    return;
  }
  std::size_t index = static_cast<std::size_t>(found - subviews_.begin()) + 1;
  // Moving a view within the same superview: its own slot disappears first.
  if (view && view->superview_ == this) {
    const auto own = std::find(subviews_.begin(), subviews_.end(), view);
    // The index is meant for the list after the view has left it. With [A, B, C], moving A above C
    // starts at 3 and becomes 2, which gives [B, C, A].
    if (own < found) --index;
  }
  insertSubviewAt(std::move(view), index);
}

void View::insertSubviewBelow(std::shared_ptr<View> view, const View* sibling) {
  auto found = std::find_if(subviews_.begin(), subviews_.end(),
                            [sibling](const auto& v) { return v.get() == sibling; });
  // An unknown sibling puts the view behind all the others, the opposite end from
  // insertSubviewAbove().
  if (found == subviews_.end() || view.get() == sibling) {
    insertSubviewAt(std::move(view), 0);
    return;
  }
  std::size_t index = static_cast<std::size_t>(found - subviews_.begin());
  if (view && view->superview_ == this) {
    const auto own = std::find(subviews_.begin(), subviews_.end(), view);
    // With [A, B, C], moving A below C turns index 2 into 1, which gives [B, A, C].
    if (own < found) --index;
  }
  insertSubviewAt(std::move(view), index);
}

// Every insertion ends up here. The move hooks run just for a new superview, and the window hooks
// just when the window changes too; reordering within one superview runs neither.
void View::insertSubviewAt(std::shared_ptr<View> view, std::size_t index) {
  // Refuses null, the view itself and any ancestor, since adding an ancestor would make a cycle
  // and the walks up superview_ would never end.
  if (!view || view.get() == this || isDescendantOfView(view.get())) return;
  // Both windows are read before detaching, which would cut the view off from its old one.
  Window* oldWindow = view->window();
  Window* newWindow = window();
  const bool sameSuperview = view->superview_ == this;
  if (!sameSuperview) {
    view->willMoveToSuperview(this);
    if (oldWindow != newWindow) view->notifyWillMoveToWindow(newWindow);
  }
  if (view->superview_) {
    // A move within one window lets a first responder in the moved subtree keep its role;
    // otherwise it has to give it up.
    view->superview_->detachFromSuperview(view.get(),
                                          /*keepFirstResponder=*/oldWindow == newWindow);
  }
  // Clamped after detaching, because a move within the same superview has just shortened the list.
  // This also turns SIZE_MAX into an append.
  index = std::min(index, subviews_.size());
  // The layer goes just below the layer of the subview now at `index`, so that standalone
  // sublayers keep their place relative to the views around them.
  if (index < subviews_.size()) {
    layer_->insertSublayerBelow(view->layer_, subviews_[index]->layer_.get());
  } else {
    layer_->addSublayer(view->layer_);
  }
  subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
  view->superview_ = this;
  if (!sameSuperview) {
    if (oldWindow != newWindow) view->notifyDidMoveToWindow();
    view->didMoveToSuperview();
    didAddSubview(view.get());
    // A view that inherits its tint may see another colour under the new superview, so its subtree
    // is told.
    if (!view->tintColor_.isValid()) view->tintColorChanged();
  }
  // Requested once the view is attached, so that the walk to the root finds the new window.
  view->setNeedsLayout();
  setNeedsLayout();
}

void View::detachFromSuperview(View* child, bool keepFirstResponder) {
  auto found = std::find_if(subviews_.begin(), subviews_.end(),
                            [child](const auto& v) { return v.get() == child; });
  if (found == subviews_.end()) return;
  if (!keepFirstResponder) {
    // Has to happen while the child is still linked, as its window is found through the superview
    // chain.
    if (Window* w = window()) w->resignFirstResponderWithin(child);
  }
  willRemoveSubview(child);
  const std::shared_ptr<View> keep = *found;
  subviews_.erase(std::find(subviews_.begin(), subviews_.end(), keep));
  keep->layer_->removeFromSuperlayer();
  keep->superview_ = nullptr;
}

void View::removeFromSuperview() {
  if (!superview_) return;
  // The superview may hold the last reference, so this one keeps the view alive until the hooks
  // below have run.
  const std::shared_ptr<View> keep = shared_from_this();
  Window* oldWindow = window();
  willMoveToSuperview(nullptr);
  if (oldWindow) notifyWillMoveToWindow(nullptr);
  View* parent = superview_;
  parent->detachFromSuperview(this, false);
  if (oldWindow) notifyDidMoveToWindow();
  didMoveToSuperview();
  parent->setNeedsLayout();
}

// controller_ alone is not enough: the controller's loaded view must be this one, otherwise the
// result is null.
std::shared_ptr<ViewController> View::controllerOfRootView() const {
  auto controller = controller_.lock();
  if (controller && controller->viewIfLoaded().get() != this) controller.reset();
  return controller;
}

// The controller hears first on the way in and last in notifyDidMoveToWindow(), so its calls
// enclose those of the whole subtree. Both loops use a copy of the list, since hooks may change
// it.
void View::notifyWillMoveToWindow(Window* to) {
  if (const auto controller = controllerOfRootView()) controller->rootViewWillMoveToWindow(to);
  willMoveToWindow(to);
  for (const auto& subview : std::vector(subviews_))
    subview->notifyWillMoveToWindow(to);
}

void View::notifyDidMoveToWindow() {
  didMoveToWindow();
  for (const auto& subview : std::vector(subviews_))
    subview->notifyDidMoveToWindow();
  if (const auto controller = controllerOfRootView()) controller->rootViewDidMoveToWindow();
}

void View::bringSubviewToFront(const View* view) {
  auto found = std::find_if(subviews_.begin(), subviews_.end(),
                            [view](const auto& v) { return v.get() == view; });
  if (found == subviews_.end()) return;
  // Holds the view while it is in neither position of the list.
  const std::shared_ptr<View> keep = *found;
  subviews_.erase(found);
  subviews_.push_back(keep);
  // The layer has to follow, since hitTest() goes by the order of subviews_ and the two should
  // agree on what is in front.
  layer_->addSublayer(keep->layer_);
}

void View::sendSubviewToBack(const View* view) {
  auto found = std::find_if(subviews_.begin(), subviews_.end(),
                            [view](const auto& v) { return v.get() == view; });
  if (found == subviews_.end()) return;
  const std::shared_ptr<View> keep = *found;
  subviews_.erase(found);
  subviews_.insert(subviews_.begin(), keep);
  layer_->insertSublayer(keep->layer_, 0);
}

void View::exchangeSubviews(std::size_t index1, std::size_t index2) {
  if (index1 >= subviews_.size() || index2 >= subviews_.size() || index1 == index2) return;
  const auto a = subviews_[index1];
  const auto b = subviews_[index2];
  std::swap(subviews_[index1], subviews_[index2]);
  // Rebuild the order of the two layers among the sublayers.
  const auto& sublayers = layer_->sublayers();
  // Positions are looked up among the sublayers because standalone sublayers can make them differ
  // from the subview indexes.
  const auto posA = std::find(sublayers.begin(), sublayers.end(), a->layer_) - sublayers.begin();
  const auto posB = std::find(sublayers.begin(), sublayers.end(), b->layer_) - sublayers.begin();
  a->layer_->removeFromSuperlayer();
  b->layer_->removeFromSuperlayer();
  // The lower position is filled first so that the higher one is right again. With layers [S, A,
  // X, B], removing both leaves [S, X]; B at 1 gives [S, B, X], then A at 3 gives [S, B, X, A].
  if (posA < posB) {
    layer_->insertSublayer(b->layer_, static_cast<std::size_t>(posA));
    layer_->insertSublayer(a->layer_, static_cast<std::size_t>(posB));
  } else {
    layer_->insertSublayer(a->layer_, static_cast<std::size_t>(posB));
    layer_->insertSublayer(b->layer_, static_cast<std::size_t>(posA));
  }
}

bool View::isDescendantOfView(const View* view) const {
  for (const View* v = this; v; v = v->superview_) {
    if (v == view) return true;
  }
  return false;
}

std::shared_ptr<View> View::viewWithTag(int tag) {
  // Tags default to 0, so searching for 0 matches the first view that was never tagged.
  if (tag_ == tag) return shared_from_this();
  for (const auto& subview : subviews_) {
    if (auto found = subview->viewWithTag(tag)) return found;
  }
  return nullptr;
}

// --- Layout

void View::setNeedsLayout() {
  // The flag is set even outside a window, where nothing can be scheduled; insertSubviewAt() makes
  // a new request when the view is attached.
  needsLayout_ = true;
  requestLayoutPass();
}

void View::requestLayoutPass() {
  if (Window* w = window()) w->scheduleUpdate();
}

// The default ignores the proposed size, so sizeToFit() depends on subclasses that override this.
QSizeF View::sizeThatFits(const QSizeF& /*size*/) const {
  return bounds().size();
}

void View::sizeToFit() {
  const QRectF f = frame();
  const QSizeF size = sizeThatFits(f.size());
  setFrame(QRectF(f.topLeft(), size));
}

QSizeF View::intrinsicContentSize() const {
  return {kNoIntrinsicMetric, kNoIntrinsicMetric};
}

void View::invalidateIntrinsicContentSize() {
  // The superview is marked rather than this view, because the constraints that use the intrinsic
  // size are applied in the superview's layout step.
  if (superview_) superview_->setNeedsLayout();
}

double View::firstBaselineOffsetFromTop() const {
  return bounds().height();
}
double View::lastBaselineOffsetFromTop() const {
  return bounds().height();
}

// --- Drawing

void View::draw(QPainter& /*painter*/, const QRectF& /*rect*/) {}

// Called through the layer's delegate, which is how draw() in a subclass gets to paint.
void View::drawLayerContent(QPainter& painter, const QRectF& bounds) {
  draw(painter, bounds);
}

void View::setNeedsDisplay() {
  layer_->setNeedsDisplay();
}

// --- Coordinates

QPointF View::convertPointTo(const QPointF& point, const View* view) const {
  return layer_->convertPointTo(point, view ? view->layer_.get() : nullptr);
}

QPointF View::convertPointFrom(const QPointF& point, const View* view) const {
  return layer_->convertPointFrom(point, view ? view->layer_.get() : nullptr);
}

// All four corners are mapped because a transform may rotate the rectangle. The result is the
// upright box around them: a 10 x 10 square turned by 45 degrees gives about 14.1 x 14.1.
QRectF View::convertRectTo(const QRectF& rect, const View* view) const {
  const QPointF corners[] = {rect.topLeft(), rect.topRight(), rect.bottomLeft(),
                             rect.bottomRight()};
  QPolygonF mapped;
  for (const QPointF& corner : corners)
    mapped << convertPointTo(corner, view);
  return mapped.boundingRect();
}

QRectF View::convertRectFrom(const QRectF& rect, const View* view) const {
  const QPointF corners[] = {rect.topLeft(), rect.topRight(), rect.bottomLeft(),
                             rect.bottomRight()};
  QPolygonF mapped;
  for (const QPointF& corner : corners)
    mapped << convertPointFrom(corner, view);
  return mapped.boundingRect();
}

// --- Hit testing

std::shared_ptr<View> View::hitTest(const QPointF& point, const Event* event) {
  if (!userInteractionEnabled_ || isHidden() || alpha() < 0.01) return nullptr;
  // A point outside the bounds ends the search for the whole subtree, so parts of subviews that
  // stick out are not hit, even without clipping. Overriding pointInside() changes that area.
  if (!pointInside(point, event)) return nullptr;
  // A copy, since an overridden hitTest() may change the subviews during the loop.
  const auto subviews = subviews_;
  // Later subviews are in front, so the search runs backwards and the first hit wins.
  for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
    bool invertible = false;
    const QTransform toChild = invertedOrSelf((*it)->layer_->model().toSuperlayer(), &invertible);
    // A child scaled to zero has no inverse transform and covers no area, so it can't be hit.
    if (!invertible) continue;
    if (auto hit = (*it)->hitTest(toChild.map(point), event)) return hit;
  }
  return shared_from_this();
}

bool View::pointInside(const QPointF& point, const Event* /*event*/) const {
  return rectContainsPoint(bounds(), point);
}

// --- Gestures

void View::addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer) {
  if (!recognizer) return;
  if (recognizer->view() == this) return;
  // A recogniser belongs to one view at a time, so it leaves the old one before joining this one.
  if (View* old = recognizer->view()) old->removeGestureRecognizer(recognizer.get());
  recognizers_.push_back(recognizer);
  recognizer->attachToView(this);
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer) {
  auto found = std::find_if(recognizers_.begin(), recognizers_.end(),
                            [recognizer](const auto& r) { return r.get() == recognizer; });
  if (found == recognizers_.end()) return;
  // Erasing may drop the last other reference, and the recogniser is still needed for the detach
  // call.
  const auto keep = *found;
  recognizers_.erase(found);
  keep->attachToView(nullptr);
}

// --- Responder chain

Responder* View::nextResponder() const {
  if (auto controller = controller_.lock()) {
    // Just the controller's root view hands touches to the controller; any other view goes
    // straight to its superview.
    if (controller->viewIfLoaded().get() == this) return controller.get();
  }
  return superview_;
}

bool View::endEditing(bool force) {
  Window* w = window();
  if (!w) return true;
  Responder* first = w->firstResponder();
  auto* firstView = dynamic_cast<View*>(first);
  // A first responder outside this subtree, or one that is not a view, is left alone and counts as
  // success.
  if (!firstView || !firstView->isDescendantOfView(this)) return true;
  if (firstView->resignFirstResponder()) return true;
  if (!force) return false;
  // Reached just when the responder refused and `force` is set: the window then drops it without
  // its consent.
  w->dropFirstResponder(firstView);
  return true;
}

}  // namespace ui
