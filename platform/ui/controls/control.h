#pragma once

#include <QPointF>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/views/view.h"

namespace ui {

// A control's state: a set of bits, Normal being the empty set.
enum class ControlState : unsigned {
  Normal = 0,
  Highlighted = 1u << 0,
  Disabled = 1u << 1,
  Selected = 1u << 2,
};

constexpr ControlState operator|(ControlState a, ControlState b) {
  return static_cast<ControlState>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr ControlState operator&(ControlState a, ControlState b) {
  return static_cast<ControlState>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
// True when every bit of `bits` is in `state` (and Normal only for the empty set).
constexpr bool stateContains(ControlState state, ControlState bits) {
  return (state & bits) == bits;
}

// What a control reports to its targets. A set of bits; one target may listen to several.
enum class ControlEvent : std::uint32_t {
  TouchDown = 1u << 0,
  TouchDownRepeat = 1u << 1,
  TouchDragInside = 1u << 2,
  TouchDragOutside = 1u << 3,
  TouchDragEnter = 1u << 4,
  TouchDragExit = 1u << 5,
  TouchUpInside = 1u << 6,
  TouchUpOutside = 1u << 7,
  TouchCancel = 1u << 8,
  ValueChanged = 1u << 12,
  EditingDidBegin = 1u << 16,
  EditingChanged = 1u << 17,
  EditingDidEnd = 1u << 18,
  EditingDidEndOnExit = 1u << 19,
  AllTouchEvents = 0x00000FFFu,
  AllEditingEvents = 0x000F0000u,
  AllEvents = 0xFFFFFFFFu,
};

constexpr ControlEvent operator|(ControlEvent a, ControlEvent b) {
  return static_cast<ControlEvent>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr ControlEvent operator&(ControlEvent a, ControlEvent b) {
  return static_cast<ControlEvent>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
// True when the two sets share an event.
constexpr bool eventsOverlap(ControlEvent a, ControlEvent b) {
  return static_cast<std::uint32_t>(a & b) != 0;
}

enum class ControlContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ControlContentVerticalAlignment { Center, Top, Bottom, Fill };

// The base of buttons, switches, segmented controls, text fields...: the enabled, selected and
// highlighted states, target-actions for control events, and touch tracking. A control tracks
// one touch at a time: it is highlighted while that touch is inside, where "inside" reaches
// kTouchSlop points beyond the bounds once the finger is down. A disabled control takes no
// touches: hit testing passes through it to what lies below.
class Control : public View {
 public:
  using Action = std::function<void(Control& sender, const Event* event)>;
  using TargetId = std::uint64_t;

  static constexpr double kTouchSlop = 70;

  explicit Control(const QRectF& frame = {});
  ~Control() override;

  // --- State.
  bool isEnabled() const { return enabled_; }
  virtual void setEnabled(bool enabled);
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted);
  ControlState state() const;

  ControlContentHorizontalAlignment contentHorizontalAlignment() const { return hAlignment_; }
  void setContentHorizontalAlignment(ControlContentHorizontalAlignment alignment);
  ControlContentVerticalAlignment contentVerticalAlignment() const { return vAlignment_; }
  void setContentVerticalAlignment(ControlContentVerticalAlignment alignment);

  // --- Target-actions. An action with an owner is dropped (never called) once the owner is
  // gone; an action without one lives until removed. Actions run in the order they were added.
  TargetId addTarget(std::weak_ptr<const void> owner, ControlEvent events, Action action);
  TargetId addTarget(ControlEvent events, Action action);
  // Removes the events from the owner's actions (an action left with no event is dropped);
  // a null owner means every action.
  void removeTargets(const void* owner, ControlEvent events = ControlEvent::AllEvents);
  void removeTarget(TargetId id);
  // The events some live action listens to.
  ControlEvent allControlEvents() const;
  // Runs the actions for the events, as when they happened with no touch event.
  void sendActionsForControlEvents(ControlEvent events);

  // --- Tracking. A touch that went down in the control is followed until it lifts; tracking is
  // what the subclass's tracking hooks answered for it.
  bool isTracking() const { return tracking_; }
  // Whether the tracked touch is inside (with the slop) now.
  bool isTouchInside() const { return touchInside_; }

  // --- Overrides.
  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;
  std::shared_ptr<View> hitTest(const QPointF& point, const Event* event) override;
  // Controls that answer overridesSingleTapRecognizers() keep their taps from a single-finger
  // single-tap recogniser of another view (a button inside a view with a tap recogniser).
  bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;

 protected:
  // Runs the actions for the events with the touch event that caused them (or null).
  void sendActionsForControlEvents(ControlEvent events, const Event* event);

  // Tracking hooks for subclasses. Answering false from begin or continue stops tracking:
  // later moves of the touch are not given to continue, and end is not called.
  virtual bool beginTrackingWithTouch(const Touch& touch, const Event* event);
  virtual bool continueTrackingWithTouch(const Touch& touch, const Event* event);
  virtual void endTrackingWithTouch(const Touch* touch, const Event* event);
  virtual void cancelTrackingWithEvent(const Event* event);

  // Called after enabled, selected or highlighted changed (the default redraws and lays out).
  virtual void stateDidChange();

  // Whether a point (in bounds space) counts as inside while a touch is tracked.
  bool pointInsideWithSlop(const QPointF& point) const;

  // Buttons, switches, segmented and page controls answer true.
  virtual bool overridesSingleTapRecognizers() const { return false; }

 private:
  struct TargetAction {
    TargetId id;
    bool owned;
    std::weak_ptr<const void> owner;
    ControlEvent events;
    Action action;
  };
  std::shared_ptr<Touch> trackedTouchIn(const TouchSet& touches) const;

  std::vector<TargetAction> targets_;
  TargetId nextTargetId_ = 1;
  std::weak_ptr<Touch> trackedTouch_;
  ControlContentHorizontalAlignment hAlignment_ = ControlContentHorizontalAlignment::Center;
  ControlContentVerticalAlignment vAlignment_ = ControlContentVerticalAlignment::Center;
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  bool tracking_ = false;
  bool touchInside_ = false;
};

}  // namespace ui
