/*
 * Follows the angle of the line between two fingers and adds its changes up into a rotation. The
 * second touch-down sets the reference angle, and each move adds one step to two sums: turned_,
 * which the handler may restart through setRotation, and total_, which it can't touch. Because
 * total_ runs on undisturbed, the start threshold and the velocity don't jump when the handler
 * resets the rotation. Timestamped copies of total_ in samples_ feed velocity().
 */
#include "platform/ui/rotation_gesture_recognizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {
namespace {
constexpr double kVelocityWindow = 0.1;
}  // namespace

// Needs two tracked touches, so callers check numberOfTouches() first. The result lies between -pi
// and pi.
double RotationGestureRecognizer::lineAngle() const {
  const QPointF a = touches()[0]->windowLocation();
  const QPointF b = touches()[1]->windowLocation();
  return std::atan2(b.y() - a.y(), b.x() - a.x());
}

// A NaN or infinite value counts as 0, since it would otherwise stay in every later sum.
void RotationGestureRecognizer::setRotation(double rotation) {
  base_ = std::isfinite(rotation) ? rotation : 0.0;
  turned_ = 0;
}

double RotationGestureRecognizer::velocity() const {
  if (samples_.size() < 2) return 0;
  const Sample& latest = samples_.back();
  const Sample* anchor = &samples_.front();
  // Picks the newest sample at least 0.1 s older than the latest, else the oldest one. With
  // samples at 0, 0.05, 0.12 and 0.2 s the anchor is the one at 0.05. This relies on samples_
  // being in time order.
  for (const Sample& sample : samples_) {
    if (sample.time <= latest.time - kVelocityWindow) anchor = &sample;
  }
  const double dt = latest.time - anchor->time;
  // Samples with the same timestamp would otherwise divide by zero.
  if (!(dt > 1e-9)) return 0;
  return (latest.angle - anchor->angle) / dt;
}

void RotationGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
  for (const auto& touch : touches) {
    // A third finger is dropped, so touches()[0] and [1] stay the pair being measured.
    if (numberOfTouches() > 2) ignoreTouch(touch);
  }
  if (numberOfTouches() < 2 || isActive()) return;
  lastAngle_ = lineAngle();
  turned_ = total_ = 0;
  base_ = 0;
  samples_.assign(1, {event.timestamp(), 0.0});
}

void RotationGestureRecognizer::touchesMoved(const TouchSet& /*touches*/, const Event& event) {
  if (numberOfTouches() < 2) return;
  const double angle = lineAngle();
  double step = angle - lastAngle_;
  // atan2 jumps at half a turn: going from 3.1 to -3.1 gives a step of -6.2, which becomes about
  // 0.083, the short way round. A real turn of more than pi between two events would be read as
  // the opposite direction.
  if (step > std::numbers::pi) step -= 2 * std::numbers::pi;
  if (step < -std::numbers::pi) step += 2 * std::numbers::pi;
  lastAngle_ = angle;
  turned_ += step;
  total_ += step;
  samples_.push_back({event.timestamp(), total_});
  // Looks at the second sample, so one sample at or beyond the 0.2 s cutoff survives as an anchor
  // for velocity().
  while (samples_.size() > 2 && samples_[1].time <= event.timestamp() - 2 * kVelocityWindow) {
    samples_.pop_front();
  }
  if (isActive()) {
    setState(State::Changed);
  } else if (std::abs(total_) > kHysteresis) {
    setState(State::Began);
  }
}

void RotationGestureRecognizer::touchesEnded(const TouchSet& /*touches*/, const Event& /*event*/) {
  if (isActive()) {
    setState(State::Ended);
    return;
  }
  // Before recognition, lifting one finger while another stays down leaves the state alone;
  // failure waits until no tracked finger is down.
  const auto& mine = touches();
  const bool allLifted = std::all_of(mine.begin(), mine.end(), [](const auto& touch) {
    return touch->phase() == TouchPhase::Ended || touch->phase() == TouchPhase::Cancelled;
  });
  if (allLifted) setState(State::Failed);
}

void RotationGestureRecognizer::touchesCancelled(const TouchSet& /*touches*/,
                                                 const Event& /*event*/) {
  setState(isActive() ? State::Cancelled : State::Failed);
}

void RotationGestureRecognizer::reset() {
  base_ = turned_ = total_ = lastAngle_ = 0;
  samples_.clear();
}

}  // namespace ui
