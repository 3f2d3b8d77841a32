/*
 * Recognises a still press by racing a one-shot timer against finger movement. The timer starts
 * when the last required finger lands, and its callback begins the gesture if the state is still
 * Possible. Before that, a drift, extra finger or lift goes through fail(), which stops the timer
 * before changing state.
 */
#include "platform/ui/gestures/long_press_gesture_recognizer.h"

#include <QLineF>
#include <cmath>

#include "platform/runtime/timer.h"

namespace ui {

LongPressGestureRecognizer::~LongPressGestureRecognizer() {
  stopTimer();
}

void LongPressGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& /*event*/) {
  if (isActive()) {
    for (const auto& touch : touches)
      ignoreTouch(touch);
    return;
  }
  if (numberOfTouches() > touchesRequired_) return fail();
  if (numberOfTouches() < touchesRequired_) return;
  start_ = centroidInView(this->touches(), nullptr);
  stopTimer();
  // A zero, negative, infinite or NaN duration becomes a zero delay, so the press still begins
  // from the timer callback, not inside this call.
  const double delay = std::isfinite(minimumPressDuration_) && minimumPressDuration_ > 0
                           ? minimumPressDuration_
                           : 0.0;
  // The timer holds only a weak reference, so a pending press does not keep the recogniser alive.
  std::weak_ptr<GestureRecognizer> weak = weak_from_this();
  timer_ = rt::Timer::scheduled(delay, false, [weak](rt::Timer&) {
    if (auto self = std::static_pointer_cast<LongPressGestureRecognizer>(weak.lock())) {
      self->timer_.reset();
      if (self->state() == State::Possible) self->setState(State::Began);
    }
  });
}

void LongPressGestureRecognizer::touchesMoved(const TouchSet& /*touches*/, const Event& /*event*/) {
  if (isActive()) {
    setState(State::Changed);
    return;
  }
  // Without a pending timer there is no start_ to measure from, as when too few fingers are down.
  if (!timer_) return;
  const QPointF location = centroidInView(touches(), nullptr);
  if (QLineF(start_, location).length() > allowableMovement_) fail();
}

void LongPressGestureRecognizer::touchesEnded(const TouchSet& /*touches*/, const Event& /*event*/) {
  if (isActive()) {
    setState(State::Ended);
  } else {
    fail();
  }
}

void LongPressGestureRecognizer::touchesCancelled(const TouchSet& /*touches*/,
                                                  const Event& /*event*/) {
  if (isActive()) {
    setState(State::Cancelled);
  } else {
    fail();
  }
}

void LongPressGestureRecognizer::fail() {
  stopTimer();
  setState(State::Failed);
}

void LongPressGestureRecognizer::stopTimer() {
  // Moving the pointer out leaves timer_ null, so repeated calls do nothing.
  if (auto timer = std::move(timer_)) timer->invalidate();
}

void LongPressGestureRecognizer::reset() {
  stopTimer();
}

}  // namespace ui
