/*
 * Compares the centroid's displacement with four directions on each move and settles the gesture
 * once one clearly dominates. Success comes only from touchesMoved, so a lift or cancellation
 * always reports failure.
 */
#include "platform/ui/gestures/swipe_gesture_recognizer.h"

#include <cmath>

namespace ui {

void SwipeGestureRecognizer::touchesBegan(const TouchSet& /*touches*/, const Event& event) {
  if (numberOfTouches() > touchesRequired_) {
    setState(State::Failed);
    return;
  }
  // Each joining finger restarts both position and clock, so the stroke is measured from the last
  // one to land.
  start_ = centroidInView(touches(), nullptr);
  startTime_ = event.timestamp();
}

void SwipeGestureRecognizer::touchesMoved(const TouchSet& /*touches*/, const Event& event) {
  if (numberOfTouches() != touchesRequired_) return;
  if (event.timestamp() - startTime_ > kMaximumDuration) {
    setState(State::Failed);
    return;
  }
  const QPointF delta = centroidInView(touches(), nullptr) - start_;
  struct Axis {
    Direction direction;
    double along;
    double across;
  };
  const Axis axes[] = {{Right, delta.x(), delta.y()},
                       {Left, -delta.x(), delta.y()},
                       {Down, delta.y(), delta.x()},
                       {Up, -delta.y(), delta.x()}};
  for (const Axis& axis : axes) {
    // At most one axis can pass: (60, 20) is a right stroke, while (60, 40) strays too far and
    // waits for more movement.
    if (axis.along < kMinimumDistance || std::abs(axis.across) > axis.along / 2) continue;
    setState((direction_ & axis.direction) ? State::Recognized : State::Failed);
    return;
  }
  // A diagonal matching no axis fails once it is 100 points long, as (80, 70) does at about 106.
  if (std::hypot(delta.x(), delta.y()) >= 2 * kMinimumDistance) setState(State::Failed);
}

void SwipeGestureRecognizer::touchesEnded(const TouchSet& /*touches*/, const Event& /*event*/) {
  setState(State::Failed);
}

void SwipeGestureRecognizer::touchesCancelled(const TouchSet& /*touches*/, const Event& /*event*/) {
  setState(State::Failed);
}

}  // namespace ui
