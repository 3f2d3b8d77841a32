/*
 * Accumulates the turn of the line between two fingers from small steps between events, which lets
 * the rotation pass a full circle. Each step feeds turned_, which setRotation clears, and total_,
 * which it leaves alone, so rebasing affects neither the hysteresis nor the velocity.
 */
#include "platform/ui/gestures/rotation_gesture_recognizer.h"

#include <cmath>
#include <numbers>

namespace ui {

double RotationGestureRecognizer::lineAngle() const {
  const QPointF a = touches()[0]->windowLocation();
  const QPointF b = touches()[1]->windowLocation();
  // Window y grows downwards, which makes a clockwise turn positive. Two touches must be present.
  return std::atan2(b.y() - a.y(), b.x() - a.x());
}

void RotationGestureRecognizer::setRotation(double rotation) {
  base_ = std::isfinite(rotation) ? rotation : 0.0;
  turned_ = 0;
}

double RotationGestureRecognizer::velocity() const {
  const auto change = recentChange();
  return change ? change->amount / change->seconds : 0;
}

void RotationGestureRecognizer::beginTracking(double timestamp) {
  lastAngle_ = lineAngle();
  turned_ = total_ = 0;
  base_ = 0;
  restartSamples(timestamp, 0.0);
}

void RotationGestureRecognizer::touchesMoved(const TouchSet& /*touches*/, const Event& event) {
  if (numberOfTouches() < 2) return;
  const double angle = lineAngle();
  double step = angle - lastAngle_;
  // atan2 jumps at half a turn: going from 3.1 to -3.1 gives a raw step of -6.2, corrected to
  // about 0.08.
  if (step > std::numbers::pi) step -= 2 * std::numbers::pi;
  if (step < -std::numbers::pi) step += 2 * std::numbers::pi;
  lastAngle_ = angle;
  turned_ += step;
  total_ += step;
  addSample(event.timestamp(), total_);
  if (isActive()) {
    setState(State::Changed);
  } else if (std::abs(total_) > kHysteresis) {
    setState(State::Began);
  }
}

void RotationGestureRecognizer::reset() {
  TwoFingerGestureRecognizer::reset();
  base_ = turned_ = total_ = lastAngle_ = 0;
}

}  // namespace ui
