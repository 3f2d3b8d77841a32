/*
 * Turns touches into control events, passes them to the registered actions, and keeps the flags
 * that make up the control's state. It follows one touch at a time, from touchesBegan through
 * touchesMoved until touchesEnded or touchesCancelled lets it go. Each of these updates the
 * highlight, then calls the tracking hook if tracking is on, then sends events. Flag changes reach
 * subclasses through stateDidChange.
 */
#include "platform/ui/controls/control.h"

#include <algorithm>

#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/layers/geometry.h"
#include "platform/ui/views/touch.h"

namespace ui {

namespace {

bool hasControlBlock(const std::weak_ptr<const void>& owner) {
  // An empty weak_ptr and an expired one both fail to lock, but only the empty one ranks equal to
  // a fresh weak_ptr in owner order. This tells a target registered without an owner from one
  // whose owner has died.
  const std::weak_ptr<const void> none;
  return owner.owner_before(none) || none.owner_before(owner);
}

}  // namespace

Control::Control(const QRectF& frame) : View(frame) {}

Control::~Control() = default;

void Control::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  stateDidChange();
}

void Control::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  stateDidChange();
}

void Control::setHighlighted(bool highlighted) {
  // touchesMoved calls this at each move; the early return limits stateDidChange to the moves that
  // cross the edge.
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  stateDidChange();
}

ControlState Control::state() const {
  ControlState s = ControlState::Normal;
  if (highlighted_) s = s | ControlState::Highlighted;
  if (!enabled_) s = s | ControlState::Disabled;
  if (selected_) s = s | ControlState::Selected;
  return s;
}

void Control::setContentHorizontalAlignment(ControlContentHorizontalAlignment alignment) {
  if (hAlignment_ == alignment) return;
  hAlignment_ = alignment;
  setNeedsLayout();
  setNeedsDisplay();
}

void Control::setContentVerticalAlignment(ControlContentVerticalAlignment alignment) {
  if (vAlignment_ == alignment) return;
  vAlignment_ = alignment;
  setNeedsLayout();
  setNeedsDisplay();
}

void Control::stateDidChange() {
  setNeedsLayout();
  setNeedsDisplay();
}

// --- Target-actions.

Control::TargetId Control::addTarget(std::weak_ptr<const void> owner, ControlEvent events,
                                     Action action) {
  if (!action) return 0;
  // This has to be worked out before the owner is moved into the entry, which leaves the parameter
  // empty.
  const bool owned = hasControlBlock(owner);
  const TargetId id = nextTargetId_++;
  targets_.push_back({id, owned, std::move(owner), events, std::move(action)});
  return id;
}

Control::TargetId Control::addTarget(ControlEvent events, Action action) {
  return addTarget(std::weak_ptr<const void>{}, events, std::move(action));
}

void Control::removeTargets(const void* owner, ControlEvent events) {
  // The mask clears just the given events. A target for TouchDown and TouchUpInside that loses
  // TouchDown stays for TouchUpInside, and an entry is erased once no events are left.
  const auto remaining = static_cast<ControlEvent>(~static_cast<std::uint32_t>(events));
  for (auto& target : targets_) {
    // A null owner stands for all targets, owned or not. With an owner given, targets registered
    // without one are left alone.
    if (owner) {
      const auto alive = target.owner.lock();
      if (!target.owned || alive.get() != owner) continue;
    }
    target.events = target.events & remaining;
  }
  std::erase_if(targets_, [](const TargetAction& target) {
    return target.events == static_cast<ControlEvent>(0) ||
           (target.owned && target.owner.expired());
  });
}

void Control::removeTarget(TargetId id) {
  std::erase_if(targets_, [id](const TargetAction& target) { return target.id == id; });
}

ControlEvent Control::allControlEvents() const {
  auto all = static_cast<ControlEvent>(0);
  for (const auto& target : targets_) {
    // Entries with a dead owner stay in the list until the next send or removeTargets, and this
    // const method can't erase them, so it passes over them.
    if (target.owned && target.owner.expired()) continue;
    all = all | target.events;
  }
  return all;
}

void Control::sendActionsForControlEvents(ControlEvent events) {
  sendActionsForControlEvents(events, nullptr);
}

void Control::sendActionsForControlEvents(ControlEvent events, const Event* event) {
  std::erase_if(targets_,
                [](const TargetAction& target) { return target.owned && target.owner.expired(); });
  // An action may remove targets or release the control: work on a copy, keep the control alive.
  std::vector<TargetAction> matching;
  for (const auto& target : targets_) {
    if (eventsOverlap(target.events, events)) matching.push_back(target);
  }
  if (matching.empty()) return;
  const auto self = weak_from_this().lock();
  for (const auto& target : matching) {
    // An earlier action in this round may have removed the target, so its id is looked up again.
    // Targets added during the round aren't in the copy and wait for the next send.
    const auto stillThere = std::any_of(targets_.begin(), targets_.end(),
                                        [&](const TargetAction& t) { return t.id == target.id; });
    if (!stillThere) continue;
    // Held until the action returns, so the owner can't be destroyed in the middle of its own
    // action.
    std::shared_ptr<const void> owner;
    if (target.owned) {
      owner = target.owner.lock();
      if (!owner) continue;
    }
    target.action(*this, event);
  }
}

// --- Tracking.

bool Control::pointInsideWithSlop(const QPointF& point) const {
  // The area grows on all four sides, so a finger that slips slightly off the control still counts
  // as inside.
  const QRectF area = bounds().adjusted(-kTouchSlop, -kTouchSlop, kTouchSlop, kTouchSlop);
  return rectContainsPoint(area, point);
}

bool Control::beginTrackingWithTouch(const Touch& /*touch*/, const Event* /*event*/) {
  return true;
}

bool Control::continueTrackingWithTouch(const Touch& /*touch*/, const Event* /*event*/) {
  return true;
}

void Control::endTrackingWithTouch(const Touch* /*touch*/, const Event* /*event*/) {}

void Control::cancelTrackingWithEvent(const Event* /*event*/) {}

std::shared_ptr<Touch> Control::trackedTouchIn(const TouchSet& touches) const {
  const auto tracked = trackedTouch_.lock();
  if (!tracked) return nullptr;
  const auto found = std::find(touches.begin(), touches.end(), tracked);
  return found == touches.end() ? nullptr : tracked;
}

void Control::touchesBegan(const TouchSet& touches, const Event& event) {
  // Other touches are ignored while the tracked one exists. The reference to it is weak, so a
  // touch destroyed without an end or a cancel doesn't block the next one.
  if (!enabled_ || touches.empty() || trackedTouch_.lock()) return;
  // The hooks and actions below may drop the last outside reference to the control; this one keeps
  // its members valid until the method returns.
  const auto self = weak_from_this().lock();
  const auto& touch = touches.front();
  trackedTouch_ = touch;
  touchInside_ = true;
  setHighlighted(true);
  // A hook that returns false stops only the later hook calls; highlighting and control events go
  // on for this touch.
  tracking_ = beginTrackingWithTouch(*touch, &event);
  ControlEvent events = ControlEvent::TouchDown;
  if (touch->tapCount() > 1) events = events | ControlEvent::TouchDownRepeat;
  sendActionsForControlEvents(events, &event);
}

void Control::touchesMoved(const TouchSet& touches, const Event& event) {
  const auto touch = trackedTouchIn(touches);
  if (!touch) return;
  const auto self = weak_from_this().lock();
  const bool wasInside = touchInside_;
  touchInside_ = pointInsideWithSlop(touch->locationInView(this));
  setHighlighted(touchInside_);
  if (tracking_) tracking_ = continueTrackingWithTouch(*touch, &event);
  // Crossing the edge sends two events, Enter then Inside or Exit then Outside; other moves send
  // only the second.
  if (touchInside_) {
    if (!wasInside) sendActionsForControlEvents(ControlEvent::TouchDragEnter, &event);
    sendActionsForControlEvents(ControlEvent::TouchDragInside, &event);
  } else {
    if (wasInside) sendActionsForControlEvents(ControlEvent::TouchDragExit, &event);
    sendActionsForControlEvents(ControlEvent::TouchDragOutside, &event);
  }
}

void Control::touchesEnded(const TouchSet& touches, const Event& event) {
  const auto touch = trackedTouchIn(touches);
  if (!touch) return;
  const auto self = weak_from_this().lock();
  touchInside_ = pointInsideWithSlop(touch->locationInView(this));
  // The touch is let go before any hook or action runs, so code called from them finds the control
  // free for a new touch. The local pointer keeps the touch alive for the hook.
  trackedTouch_.reset();
  setHighlighted(false);
  if (tracking_) endTrackingWithTouch(touch.get(), &event);
  tracking_ = false;
  sendActionsForControlEvents(
      touchInside_ ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside, &event);
  touchInside_ = false;
}

void Control::touchesCancelled(const TouchSet& touches, const Event& event) {
  const auto touch = trackedTouchIn(touches);
  if (!touch) return;
  const auto self = weak_from_this().lock();
  trackedTouch_.reset();
  touchInside_ = false;
  setHighlighted(false);
  if (tracking_) cancelTrackingWithEvent(&event);
  tracking_ = false;
  sendActionsForControlEvents(ControlEvent::TouchCancel, &event);
}

std::shared_ptr<View> Control::hitTest(const QPointF& point, const Event* event) {
  // Returning here skips the search through the subviews too, so nothing inside a disabled control
  // is hit.
  if (!enabled_) return nullptr;
  return View::hitTest(point, event);
}

bool Control::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
  // A single tap with one finger recognized by another view, such as a parent, would compete with
  // the control's own touch handling, so it is refused if the subclass asks for that. Recognizers
  // on the control itself, double taps and taps with two fingers are left to View.
  if (overridesSingleTapRecognizers() && recognizer.view() != this) {
    if (const auto* tap = dynamic_cast<const TapGestureRecognizer*>(&recognizer)) {
      if (tap->numberOfTapsRequired() == 1 && tap->numberOfTouchesRequired() == 1) return false;
    }
  }
  return View::gestureRecognizerShouldBegin(recognizer);
}

}  // namespace ui
