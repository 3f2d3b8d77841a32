/*
 * Turns touch sequences into counted taps. A touch-down records where each finger landed, moves
 * are measured against those points, and a lift of all fingers counts one tap, which either
 * completes the gesture or starts a timer that fails it unless the next touch-down stops the
 * timer. The tap count and first location carry over between taps, while finger count and start
 * points are cleared after each; reset() prepares for a new gesture.
 */
#include "platform/ui/gestures/tap_gesture_recognizer.h"

#include <QLineF>
#include <algorithm>

#include "platform/runtime/timer.h"

namespace ui {

TapGestureRecognizer::~TapGestureRecognizer() {
  stopTimer();
}

void TapGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& /*event*/) {
  if (waitingToRecognize_) {
    // Recognised already; it only waits for others to fail.
    for (const auto& touch : touches)
      ignoreTouch(touch);
    return;
  }
  stopTimer();
  if (numberOfTouches() > touchesRequired_) return fail();
  // True when no finger was down before these. A second finger landing later gives 2 touches
  // against a set of 1, so the distance to the first tap is not checked again.
  const bool newTap = numberOfTouches() == static_cast<int>(touches.size());
  for (const auto& touch : touches)
    touchStarts_[touch.get()] = touch->windowLocation();
  if (newTap) {
    const QPointF location = centroidInView(this->touches(), nullptr);
    if (taps_ == 0) {
      firstTapLocation_ = location;
    } else if (QLineF(firstTapLocation_, location).length() > kAllowableMovement) {
      return fail();
    }
  }
  // The peak is kept because fingers may land one after another; touchesEnded compares it with the
  // required number.
  fingersInTap_ = std::max(fingersInTap_, numberOfTouches());
}

void TapGestureRecognizer::touchesMoved(const TouchSet& touches, const Event& /*event*/) {
  if (waitingToRecognize_) return;
  for (const auto& touch : touches) {
    const auto start = touchStarts_.find(touch.get());
    if (start == touchStarts_.end()) continue;
    // Measured straight from the touch-down point, so a finger that wanders and comes back within
    // the limit does not add up its path.
    if (QLineF(start->second, touch->windowLocation()).length() > kAllowableMovement) return fail();
  }
}

void TapGestureRecognizer::touchesEnded(const TouchSet& /*touches*/, const Event& /*event*/) {
  if (waitingToRecognize_) return;
  const auto& mine = this->touches();
  const bool allLifted = std::all_of(mine.begin(), mine.end(), [](const auto& touch) {
    return touch->phase() == TouchPhase::Ended;
  });
  if (!allLifted) return;
  if (fingersInTap_ != touchesRequired_) return fail();
  ++taps_;
  fingersInTap_ = 0;
  touchStarts_.clear();
  if (taps_ >= tapsRequired_) {
    setState(State::Recognized);
    // Still possible: it waits for recognisers it requires to fail.
    waitingToRecognize_ = state() == State::Possible;
    return;
  }
  // A weak pointer, so that a pending timer does not keep the recogniser alive.
  std::weak_ptr<GestureRecognizer> weak = weak_from_this();
  timer_ = rt::Timer::scheduled(kMaximumTapInterval, false, [weak](rt::Timer&) {
    if (auto self = std::static_pointer_cast<TapGestureRecognizer>(weak.lock())) {
      self->timer_.reset();
      if (self->state() == State::Possible) self->fail();
    }
  });
}

void TapGestureRecognizer::touchesCancelled(const TouchSet& /*touches*/, const Event& /*event*/) {
  if (!waitingToRecognize_) fail();
}

void TapGestureRecognizer::fail() {
  stopTimer();
  setState(State::Failed);
}

void TapGestureRecognizer::stopTimer() {
  if (auto timer = std::move(timer_)) timer->invalidate();
}

void TapGestureRecognizer::reset() {
  stopTimer();
  taps_ = 0;
  fingersInTap_ = 0;
  waitingToRecognize_ = false;
  touchStarts_.clear();
}

bool TapGestureRecognizer::canBePreventedByGestureRecognizer(const GestureRecognizer& other) const {
  const auto* tap = dynamic_cast<const TapGestureRecognizer*>(&other);
  // With two taps required, a single-tap recogniser (1 >= 2 is false) cannot prevent this one, but
  // a triple-tap one can.
  return !tap || tap->numberOfTapsRequired() >= tapsRequired_;
}

}  // namespace ui
