/*
 * Keeps a tree of layers, each with a model state, an optional presentation state that overrides
 * it, and a list of keyed animations. Setters of animatable properties go through changeModel,
 * which drops equal values, reports to the current recorder if the layer has a delegate, stores
 * the value and calls didChange. That counts the change and may ask the display for a redraw. A
 * parent owns its sublayers through shared pointers while superlayer_ is a plain back pointer, so
 * code that attaches or detaches must keep both sides in step. Point conversion uses model
 * geometry, hit testing the presented one.
 */
#include "platform/ui/layers/layer.h"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "platform/ui/layers/display.h"

namespace ui {

// --- LayerState

LayerValue LayerState::value(LayerProperty property) const {
  // A new property needs a case here and in setValue, with the same field in both. The field's
  // type picks the variant alternative, which setValue later requires to match.
  switch (property) {
    case LayerProperty::Position:
      return position;
    case LayerProperty::Bounds:
      return bounds;
    case LayerProperty::AnchorPoint:
      return anchorPoint;
    case LayerProperty::ZPosition:
      return zPosition;
    case LayerProperty::Transform:
      return transform;
    case LayerProperty::Opacity:
      return opacity;
    case LayerProperty::BackgroundColor:
      return backgroundColor;
    case LayerProperty::CornerRadius:
      return cornerRadius;
    case LayerProperty::BorderWidth:
      return borderWidth;
    case LayerProperty::BorderColor:
      return borderColor;
    case LayerProperty::ShadowColor:
      return shadowColor;
    case LayerProperty::ShadowOpacity:
      return shadowOpacity;
    case LayerProperty::ShadowOffset:
      return shadowOffset;
    case LayerProperty::ShadowRadius:
      return shadowRadius;
    case LayerProperty::StrokeStart:
      return strokeStart;
    case LayerProperty::StrokeEnd:
      return strokeEnd;
    case LayerProperty::LineWidth:
      return lineWidth;
    case LayerProperty::FillColor:
      return fillColor;
    case LayerProperty::StrokeColor:
      return strokeColor;
    case LayerProperty::LineDashPhase:
      return lineDashPhase;
  }
  return 0.0;
}

namespace {

template <class T>
void assign(T& field, const LayerValue& value) {
  // get_if gives null when the variant holds another type, and the field then keeps its value.
  if (const T* v = std::get_if<T>(&value)) field = *v;
}

}  // namespace

void LayerState::setValue(LayerProperty property, const LayerValue& v) {
  switch (property) {
    case LayerProperty::Position:
      assign(position, v);
      break;
    case LayerProperty::Bounds:
      assign(bounds, v);
      break;
    case LayerProperty::AnchorPoint:
      assign(anchorPoint, v);
      break;
    case LayerProperty::ZPosition:
      assign(zPosition, v);
      break;
    case LayerProperty::Transform:
      assign(transform, v);
      break;
    case LayerProperty::Opacity:
      assign(opacity, v);
      break;
    case LayerProperty::BackgroundColor:
      assign(backgroundColor, v);
      break;
    case LayerProperty::CornerRadius:
      assign(cornerRadius, v);
      break;
    case LayerProperty::BorderWidth:
      assign(borderWidth, v);
      break;
    case LayerProperty::BorderColor:
      assign(borderColor, v);
      break;
    case LayerProperty::ShadowColor:
      assign(shadowColor, v);
      break;
    case LayerProperty::ShadowOpacity:
      assign(shadowOpacity, v);
      break;
    case LayerProperty::ShadowOffset:
      assign(shadowOffset, v);
      break;
    case LayerProperty::ShadowRadius:
      assign(shadowRadius, v);
      break;
    case LayerProperty::StrokeStart:
      assign(strokeStart, v);
      break;
    case LayerProperty::StrokeEnd:
      assign(strokeEnd, v);
      break;
    case LayerProperty::LineWidth:
      assign(lineWidth, v);
      break;
    case LayerProperty::FillColor:
      assign(fillColor, v);
      break;
    case LayerProperty::StrokeColor:
      assign(strokeColor, v);
      break;
    case LayerProperty::LineDashPhase:
      assign(lineDashPhase, v);
      break;
  }
}

QTransform LayerState::toSuperlayer() const {
  // The anchor is taken in bounds space, origin included. With bounds (0, 20, 100, 50), anchor
  // (0.5, 0.5) and position (200, 100) it is (50, 45), so the content point (0, 20) lands at (150,
  // 75). Raising the bounds origin therefore scrolls the content without moving the layer.
  const QPointF anchor(bounds.x() + anchorPoint.x() * bounds.width(),
                       bounds.y() + anchorPoint.y() * bounds.height());
  if (transform.isIdentity()) {
    return QTransform::fromTranslate(position.x() - anchor.x(), position.y() - anchor.y());
  }
  // The order matters: the anchor goes to the origin, the transform acts about it, and the anchor
  // is then moved to the position.
  return Transform3D::makeTranslation(-anchor.x(), -anchor.y(), 0)
      .concat(transform)
      .concat(Transform3D::makeTranslation(position.x(), position.y(), 0))
      .toQTransform();
}

bool LayerState::castsShadow() const {
  return shadowOpacity > 0 && shadowColor.isValid() && shadowColor.alpha() > 0;
}

QRectF LayerState::frame() const {
  const QRectF local(bounds.topLeft(), bounds.size());
  if (transform.isIdentity()) {
    // The bounds origin is left out here because it cancels: toSuperlayer subtracts it through the
    // anchor, and the rectangle's own corner adds it back.
    const QPointF anchor(anchorPoint.x() * bounds.width(), anchorPoint.y() * bounds.height());
    return QRectF(position - anchor, bounds.size());
  }
  return toSuperlayer().mapRect(local);
}

// --- AnimationTransaction

namespace AnimationTransaction {

namespace {
// One slot for the whole program, not one per thread. Nesting works by each opener keeping the
// pointer setCurrent returns and putting it back.
AnimationRecorder* currentRecorder = nullptr;
}

AnimationRecorder* current() {
  return currentRecorder;
}

AnimationRecorder* setCurrent(AnimationRecorder* recorder) {
  AnimationRecorder* previous = currentRecorder;
  currentRecorder = recorder;
  return previous;
}

// Scopes must end in the reverse order of their creation, since each one restores the recorder it
// found.
DisableScope::DisableScope() : saved_(setCurrent(nullptr)) {}
DisableScope::~DisableScope() {
  setCurrent(saved_);
}

}  // namespace AnimationTransaction

// --- Layer

std::shared_ptr<Layer> Layer::create() {
  // The constructor is protected, which rules out make_shared. Ownership by a shared_ptr from the
  // start is what lets hitTest use shared_from_this.
  return std::shared_ptr<Layer>(new Layer());
}

Layer::Layer() = default;

// The shared count is already zero here, so willDetach must not call shared_from_this on the
// layer, nor change the animation list being walked. Sublayers can outlive this layer through
// other owners, hence the cleared back pointers.
Layer::~Layer() {
  for (auto& entry : animations_)
    entry.second->willDetach(*this);
  for (auto& sublayer : sublayers_)
    sublayer->superlayer_ = nullptr;
}

void Layer::setPresentation(const LayerState& state) {
  // Replaces the whole state, so properties that are not animating must be filled in from the
  // model by the caller.
  presentation_ = state;
  didChange(true);
}

void Layer::clearPresentation() {
  if (!presentation_) return;
  presentation_.reset();
  didChange(true);
}

namespace {

// Set while setHidden reports its own change.
bool changingVisibility = false;

// Exactly the same value: QPointF, QSizeF and QRectF compare fuzzily, and a move by a hair is
// still a move.
bool sameValue(const LayerValue& a, const LayerValue& b) {
  // Must come first: std::get below throws when the two variants hold different types.
  if (a.index() != b.index()) return false;
  return std::visit(
      [&b](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        const T& other = std::get<T>(b);
        if constexpr (std::is_same_v<T, QPointF>) {
          return value.x() == other.x() && value.y() == other.y();
        } else if constexpr (std::is_same_v<T, QSizeF>) {
          return value.width() == other.width() && value.height() == other.height();
        } else if constexpr (std::is_same_v<T, QRectF>) {
          return value.x() == other.x() && value.y() == other.y() &&
                 value.width() == other.width() && value.height() == other.height();
        } else {
          return value == other;
        }
      },
      a);
}

}  // namespace

void Layer::changeModel(LayerProperty property, const LayerValue& value) {
  // A value set again is no change: nothing to animate and nothing to draw. Layout passes set
  // every frame they compute, so a quiet screen would otherwise ask for a frame after each one.
  if (sameValue(model_.value(property), value)) return;
  if (delegate_) {
    if (AnimationRecorder* recorder = AnimationTransaction::current()) {
      // Recorded before the model is written, so that the recorder gets the old value and sees it
      // on the layer.
      recorder->record(*this, property, model_.value(property), value);
    }
  }
  model_.setValue(property, value);
  // These properties move or restack the layer without altering what it draws in its own bounds,
  // so contentChangeCount_ stays put. Bounds is not among them, as it changes the size and the
  // scroll offset.
  const bool placement =
      property == LayerProperty::Position || property == LayerProperty::AnchorPoint ||
      property == LayerProperty::ZPosition || property == LayerProperty::Transform;
  didChange(placement);
}

void Layer::didChange(bool placementOnly) {
  // The counters advance before the hidden checks, so code that compares counts also notices
  // changes made while the layer was hidden. They belong to this layer alone; ancestors' counters
  // do not move.
  ++changeCount_;
  if (!placementOnly) ++contentChangeCount_;
  display::layerChanged();
  // Only a change that can show asks for a frame: none inside a hidden layer, none in a tree no
  // window draws (a screen kept off the window).
  if (hidden_ && !changingVisibility) return;
  const Layer* root = this;
  while (root->superlayer_) {
    root = root->superlayer_;
    if (root->hidden_) return;
  }
  // After the loop `root` is the topmost layer, which is this one if it has no superlayer.
  if (display::isShownRoot(root)) display::setNeedsRedraw();
}

void Layer::setPosition(const QPointF& position) {
  changeModel(LayerProperty::Position, position);
}
void Layer::setBounds(const QRectF& bounds) {
  changeModel(LayerProperty::Bounds, bounds);
}
void Layer::setAnchorPoint(const QPointF& p) {
  changeModel(LayerProperty::AnchorPoint, p);
}
void Layer::setZPosition(double z) {
  changeModel(LayerProperty::ZPosition, z);
}
void Layer::setTransform(const Transform3D& t) {
  changeModel(LayerProperty::Transform, t);
}
void Layer::setAffineTransform(const AffineTransform& t) {
  setTransform(Transform3D::fromAffine(t));
}
void Layer::setOpacity(double opacity) {
  changeModel(LayerProperty::Opacity, opacity);
}
void Layer::setBackgroundColor(const QColor& c) {
  changeModel(LayerProperty::BackgroundColor, c);
}
void Layer::setCornerRadius(double r) {
  changeModel(LayerProperty::CornerRadius, r);
}
void Layer::setBorderWidth(double w) {
  changeModel(LayerProperty::BorderWidth, w);
}
void Layer::setBorderColor(const QColor& c) {
  changeModel(LayerProperty::BorderColor, c);
}
void Layer::setShadowColor(const QColor& c) {
  changeModel(LayerProperty::ShadowColor, c);
}
void Layer::setShadowOpacity(double o) {
  changeModel(LayerProperty::ShadowOpacity, o);
}
void Layer::setShadowOffset(const QSizeF& o) {
  changeModel(LayerProperty::ShadowOffset, o);
}
void Layer::setShadowRadius(double r) {
  changeModel(LayerProperty::ShadowRadius, r);
}
void Layer::setValue(LayerProperty property, const LayerValue& value) {
  changeModel(property, value);
}

void Layer::setFrame(const QRectF& frame) {
  const Transform3D& t = model_.transform;
  const QPointF anchor = model_.anchorPoint;
  if (t.isIdentity()) {
    // Only the size changes; the bounds origin, and with it the scroll offset, is kept. Bounds and
    // position are two separate changes, each recorded on its own.
    setBounds(QRectF(model_.bounds.topLeft(), frame.size()));
    setPosition(
        QPointF(frame.x() + anchor.x() * frame.width(), frame.y() + anchor.y() * frame.height()));
    return;
  }
  if (t.isAffine() && t.m12 == 0 && t.m21 == 0 && t.m11 != 0 && t.m22 != 0) {
    // Scale and translation: the frame is the scaled bounds around the anchor, moved.
    const double sx = std::abs(t.m11);
    const double sy = std::abs(t.m22);
    setBounds(QRectF(model_.bounds.topLeft(), QSizeF(frame.width() / sx, frame.height() / sy)));
    // A negative scale mirrors the layer, so the anchor is measured from the other side. With m11
    // = -1 and anchor x 0.25, three quarters of the frame lie left of the anchor, and ax is 0.75.
    const double ax = t.m11 > 0 ? anchor.x() : 1 - anchor.x();
    const double ay = t.m22 > 0 ? anchor.y() : 1 - anchor.y();
    setPosition(
        QPointF(frame.x() + ax * frame.width() - t.m41, frame.y() + ay * frame.height() - t.m42));
    return;
  }
  // Other transforms: keep the size, move the frame's centre to the new one.
  const QRectF current = model_.frame();
  // Position is the last translation applied, so shifting it by the distance between the centres
  // shifts the frame by exactly that much, whatever the transform.
  setPosition(model_.position + (rectCenter(frame) - rectCenter(current)));
}

void Layer::setHidden(bool hidden) {
  if (hidden_ == hidden) return;
  // Must be set before didChange, which reads it. The flag below lifts only the check on this
  // layer; a hidden ancestor still suppresses the redraw.
  hidden_ = hidden;
  // Showing or hiding a layer changes the picture even though the layer is hidden afterwards.
  changingVisibility = true;
  didChange();
  changingVisibility = false;
}

void Layer::setMasksToBounds(bool masks) {
  if (masksToBounds_ == masks) return;
  masksToBounds_ = masks;
  didChange();
}

void Layer::setShadowPath(std::optional<QPainterPath> path) {
  // Paths are not compared, so each call counts as a content change, even with the same outline.
  shadowPath_ = std::move(path);
  didChange();
}

void Layer::setMask(std::shared_ptr<Layer> mask) {
  // A mask must not also be a sublayer, or it would be drawn as content as well.
  if (mask && mask->superlayer_) mask->removeFromSuperlayer();
  mask_ = std::move(mask);
  didChange();
}

// --- Tree

void Layer::adopt(const std::shared_ptr<Layer>& layer) {
  // Leaves the old parent first, so a layer sits in one sublayer list at a time. This sets only
  // the back pointer; the caller must then insert the layer into sublayers_.
  if (layer->superlayer_) layer->superlayer_->detachSublayer(layer.get());
  layer->superlayer_ = this;
}

void Layer::detachSublayer(Layer* layer) {
  auto found = std::find_if(sublayers_.begin(), sublayers_.end(),
                            [layer](const auto& l) { return l.get() == layer; });
  if (found == sublayers_.end()) return;
  // Keep the layer alive until its link is cleared.
  const std::shared_ptr<Layer> keep = *found;
  sublayers_.erase(found);
  keep->superlayer_ = nullptr;
  didChange();
}

void Layer::addSublayer(std::shared_ptr<Layer> layer) {
  insertSublayer(std::move(layer), sublayers_.size());
}

void Layer::insertSublayer(std::shared_ptr<Layer> layer, std::size_t index) {
  if (!layer || layer.get() == this) return;
  adopt(layer);
  // Clamped after adopt, because moving a layer within the same parent has just shortened the
  // list. The index counts positions without the moved layer: putting A at 2 in [A, B, C] gives
  // [B, C, A].
  index = std::min(index, sublayers_.size());
  sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), std::move(layer));
  didChange();
}

void Layer::insertSublayerBelow(std::shared_ptr<Layer> layer, const Layer* sibling) {
  if (!layer || layer.get() == this) return;
  adopt(layer);
  // Searched after adopt, whose erase would invalidate an earlier iterator. An unknown or null
  // sibling puts the layer at the bottom.
  auto found = std::find_if(sublayers_.begin(), sublayers_.end(),
                            [sibling](const auto& l) { return l.get() == sibling; });
  const auto index = found == sublayers_.end() ? 0 : found - sublayers_.begin();
  sublayers_.insert(sublayers_.begin() + index, std::move(layer));
  didChange();
}

void Layer::insertSublayerAbove(std::shared_ptr<Layer> layer, const Layer* sibling) {
  if (!layer || layer.get() == this) return;
  adopt(layer);
  auto found = std::find_if(sublayers_.begin(), sublayers_.end(),
                            [sibling](const auto& l) { return l.get() == sibling; });
  // With an unknown or null sibling the layer goes on top, the opposite end from
  // insertSublayerBelow.
  const auto index = found == sublayers_.end() ? static_cast<std::ptrdiff_t>(sublayers_.size())
                                               : found - sublayers_.begin() + 1;
  sublayers_.insert(sublayers_.begin() + index, std::move(layer));
  didChange();
}

void Layer::removeFromSuperlayer() {
  if (superlayer_) superlayer_->detachSublayer(this);
}

// --- Geometry

namespace {

QTransform toRoot(const Layer* layer, const Layer* stop = nullptr) {
  QTransform t;
  // Multiplies from the layer outwards, the innermost map acting first. The loop ends before the
  // root's own map, so the result is in the root's bounds space; a null layer gives the identity.
  for (const Layer* l = layer; l && l != stop && l->superlayer(); l = l->superlayer()) {
    t = t * l->model().toSuperlayer();
  }
  return t;
}

}  // namespace

QPointF Layer::convertPointTo(const QPointF& point, const Layer* to) const {
  const QPointF root = toRoot(this).map(point);
  if (!to) return root;
  // Goes up to the root and down again through the inverse of the target's chain, which makes
  // sense only when both layers share a root.
  return invertedOrSelf(toRoot(to)).map(root);
}

QPointF Layer::convertPointFrom(const QPointF& point, const Layer* from) const {
  const QPointF root = from ? toRoot(from).map(point) : point;
  return invertedOrSelf(toRoot(this)).map(root);
}

bool Layer::containsPoint(const QPointF& point) const {
  // Tests the presented bounds, whereas the conversions above use the model, so the two can
  // disagree while an animation runs.
  return rectContainsPoint(presentation().bounds, point);
}

std::shared_ptr<Layer> Layer::hitTest(const QPointF& point) {
  if (hidden_) return nullptr;
  const LayerState& state = presentation();
  bool invertible = false;
  const QPointF local = invertedOrSelf(state.toSuperlayer(), &invertible).map(point);
  // A layer flattened by its transform, for example by a scale of 0, has no inverse and cannot be
  // hit, nor can its sublayers.
  if (!invertible) return nullptr;
  const bool inside = rectContainsPoint(state.bounds, local);
  // Without masking the search goes on, since sublayers may reach outside the bounds and still be
  // hit.
  if (masksToBounds_ && !inside) return nullptr;
  std::vector<std::shared_ptr<Layer>> ordered = sublayers_;
  // Sorts a copy, leaving sublayers_ in its own order. Stability keeps that order among equal z:
  // for A, B, C at z 0, 5, 0 it yields A, C, B, and the reverse walk tries B, C, A, topmost first.
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
    return a->presentation().zPosition < b->presentation().zPosition;
  });
  for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
    if (auto hit = (*it)->hitTest(local)) return hit;
  }
  return inside ? shared_from_this() : nullptr;
}

// --- Content

void Layer::drawContent(QPainter& painter) {
  if (delegate_) delegate_->drawLayerContent(painter, presentation().bounds);
}

void Layer::setNeedsDisplay() {
  needsDisplay_ = true;
  didChange();
}

// --- Animations

QString Layer::addAnimation(const QString& key, std::shared_ptr<LayerAnimation> animation) {
  if (!animation) return {};
  QString used = key;
  // The counter does not check for keys in use, so a caller's own "#1" can be replaced by a
  // generated one.
  if (used.isEmpty()) used = QStringLiteral("#%1").arg(nextAnonymousKey_++);
  auto found = std::find_if(animations_.begin(), animations_.end(),
                            [&](const auto& entry) { return entry.first == used; });
  if (found != animations_.end()) {
    // Holding the pointer keeps the animation alive through willDetach. It is erased first, so the
    // callback no longer finds it on the layer.
    const auto old = found->second;
    animations_.erase(found);
    old->willDetach(*this);
  }
  // Stored before didAttach, so the animation can already be looked up under its key during that
  // call.
  animations_.emplace_back(used, animation);
  animation->didAttach(*this, used);
  didChange();
  return used;
}

void Layer::removeAnimation(const QString& key) {
  auto found = std::find_if(animations_.begin(), animations_.end(),
                            [&](const auto& entry) { return entry.first == key; });
  if (found == animations_.end()) return;
  const auto old = found->second;
  animations_.erase(found);
  old->willDetach(*this);
  didChange();
}

void Layer::removeAnimation(const LayerAnimation* animation) {
  auto found = std::find_if(animations_.begin(), animations_.end(),
                            [&](const auto& entry) { return entry.second.get() == animation; });
  // The key is copied because the call erases the entry that holds it.
  if (found != animations_.end()) removeAnimation(QString(found->first));
}

void Layer::removeAllAnimations() {
  // Takes the front entry afresh each time instead of iterating, since each removal, and perhaps
  // willDetach, changes the vector.
  while (!animations_.empty())
    removeAnimation(QString(animations_.front().first));
}

std::shared_ptr<LayerAnimation> Layer::animation(const QString& key) const {
  for (const auto& entry : animations_) {
    if (entry.first == key) return entry.second;
  }
  return nullptr;
}

QStringList Layer::animationKeys() const {
  QStringList keys;
  for (const auto& entry : animations_)
    keys << entry.first;
  return keys;
}

}  // namespace ui
