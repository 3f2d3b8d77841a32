#pragma once

#include <QPointF>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/views/touch.h"

namespace ui {

class GestureArena;
class GestureRecognizer;
class View;

// The questions a recogniser asks its delegate. Every answer defaults to the platform's.
class GestureRecognizerDelegate {
 public:
  virtual ~GestureRecognizerDelegate() = default;
  // Asked when the recogniser is about to leave the possible state; false makes it fail.
  virtual bool gestureRecognizerShouldBegin(GestureRecognizer& /*recognizer*/) { return true; }
  // Asked at touch-down, before the recogniser sees the touch.
  virtual bool gestureRecognizerShouldReceiveTouch(GestureRecognizer& /*recognizer*/,
                                                   const Touch& /*touch*/) {
    return true;
  }
  // Two recognisers run together when either one's delegate answers true.
  virtual bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer& /*recognizer*/,
                                                              GestureRecognizer& /*other*/) {
    return false;
  }
  virtual bool gestureRecognizerShouldRequireFailureOf(GestureRecognizer& /*recognizer*/,
                                                       GestureRecognizer& /*other*/) {
    return false;
  }
  virtual bool gestureRecognizerShouldBeRequiredToFailBy(GestureRecognizer& /*recognizer*/,
                                                         GestureRecognizer& /*other*/) {
    return false;
  }
};

// The base of every gesture recogniser. Concrete recognisers override the touch handlers and
// move the state with setState(); the base applies the platform's rules:
// - leaving `Possible` asks the delegate and the touched views (gestureRecognizerShouldBegin);
// - a recogniser that must wait for others to fail stays `Possible` until they fail (then it
//   takes the state it asked for) or recognise (then it fails);
// - a recogniser that begins or recognises makes the others that share the gesture fail or
//   cancel, unless the two may recognise simultaneously;
// - with cancelsTouchesInView the views get touchesCancelled for its touches when it begins or
//   recognises; delaysTouchesBegan / delaysTouchesEnded hold the views' touch callbacks until
//   it fails;
// - the targets' actions run on Began, Changed, Ended (= Recognized) and Cancelled;
// - after a final state, once its touches are gone, reset() runs and the state is `Possible`.
class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
 public:
  enum class State { Possible, Began, Changed, Ended, Cancelled, Failed, Recognized = Ended };
  using Action = std::function<void(GestureRecognizer&)>;
  using TargetId = int;

  explicit GestureRecognizer(Action action = {});
  virtual ~GestureRecognizer();
  GestureRecognizer(const GestureRecognizer&) = delete;
  GestureRecognizer& operator=(const GestureRecognizer&) = delete;

  TargetId addTarget(Action action);
  // An action with an owner is dropped (never called) once the owner is gone; while it runs the
  // owner is kept alive.
  TargetId addTarget(std::weak_ptr<const void> owner, Action action);
  void removeTarget(TargetId id);
  void removeAllTargets();

  State state() const { return state_; }
  // The view the recogniser is attached to (set by View::addGestureRecognizer).
  View* view() const { return view_; }
  bool isEnabled() const { return enabled_; }
  // Disabling a recogniser in the middle of a gesture cancels (or fails) it.
  void setEnabled(bool enabled);

  std::weak_ptr<GestureRecognizerDelegate> delegate() const { return delegate_; }
  void setDelegate(std::weak_ptr<GestureRecognizerDelegate> delegate);

  bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
  void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
  bool delaysTouchesBegan() const { return delaysTouchesBegan_; }
  void setDelaysTouchesBegan(bool delays) { delaysTouchesBegan_ = delays; }
  bool delaysTouchesEnded() const { return delaysTouchesEnded_; }
  void setDelaysTouchesEnded(bool delays) { delaysTouchesEnded_ = delays; }

  // This recogniser recognises only after `other` has failed.
  void requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other);

  // The centroid of the recogniser's touches in `view`'s space (null = window); after the
  // touches are gone, where they were last.
  QPointF locationInView(const View* view) const;
  int numberOfTouches() const { return static_cast<int>(touches_.size()); }
  // (0, 0) for an index out of range.
  QPointF locationOfTouch(int index, const View* view) const;
  const TouchSet& touches() const { return touches_; }

  // --- Overridden by concrete recognisers.
  virtual void touchesBegan(const TouchSet& touches, const Event& event);
  virtual void touchesMoved(const TouchSet& touches, const Event& event);
  virtual void touchesEnded(const TouchSet& touches, const Event& event);
  virtual void touchesCancelled(const TouchSet& touches, const Event& event);
  // Back to the initial values, after a gesture ended.
  virtual void reset() {}
  // Whether this recogniser, on recognising, prevents `other` (default: yes).
  virtual bool canPreventGestureRecognizer(const GestureRecognizer& /*other*/) const {
    return true;
  }
  // Whether `other`, on recognising, prevents this recogniser (default: yes).
  virtual bool canBePreventedByGestureRecognizer(const GestureRecognizer& /*other*/) const {
    return true;
  }
  // Recognisers whose failure this one waits for, beyond requireGestureRecognizerToFail.
  virtual bool shouldRequireFailureOfGestureRecognizer(const GestureRecognizer& /*other*/) const {
    return false;
  }
  virtual bool shouldBeRequiredToFailByGestureRecognizer(const GestureRecognizer& /*o*/) const {
    return false;
  }

  // Whether the two may recognise at the same time (either delegate says so).
  static bool canRecognizeSimultaneously(GestureRecognizer& a, GestureRecognizer& b);
  // Whether `waiter` waits for `other` to fail (explicit requirement, the delegates, or the
  // recognisers' own rules).
  static bool requiresFailure(GestureRecognizer& waiter, GestureRecognizer& other);

 protected:
  // Moves the state machine; only the transitions the platform allows take effect.
  void setState(State state);
  // Stops taking part in the current gesture without changing state: the touches are no
  // longer delivered to this recogniser.
  void ignoreTouch(const std::shared_ptr<Touch>& touch);

 private:
  friend class GestureArena;
  friend class View;

  void attachToView(View* view);
  void beginOrRecognize(State target);
  void enterState(State state);
  void tryPendingState();
  bool shouldBegin();
  void sendActions();
  void rememberLocation();
  void resetForNextGesture();
  bool isFinished() const;

  struct Target {
    TargetId id;
    bool owned;
    std::weak_ptr<const void> owner;
    Action action;
  };
  std::vector<Target> targets_;
  TargetId nextTargetId_ = 1;
  State state_ = State::Possible;
  std::optional<State> pending_;
  View* view_ = nullptr;
  bool enabled_ = true;
  std::weak_ptr<GestureRecognizerDelegate> delegate_;
  bool cancelsTouchesInView_ = true;
  bool delaysTouchesBegan_ = false;
  bool delaysTouchesEnded_ = true;
  std::vector<std::weak_ptr<GestureRecognizer>> requiredToFail_;
  TouchSet touches_;
  QPointF lastWindowLocation_;
  std::weak_ptr<GestureArena> arena_;
};

}  // namespace ui
