/*
 * Derives a scale from the distance between the first two touches. beginTracking fixes the
 * reference distance, touchesMoved updates the current one, and scale() multiplies their ratio by
 * base_. The start distance is kept apart from the reference so that setScale cannot disturb the
 * hysteresis.
 */
#include "platform/ui/gestures/pinch_gesture_recognizer.h"

#include <QLineF>
#include <cmath>

namespace ui {
namespace {

// Below this distance (fingers on top of each other) no scale can be measured.
constexpr double kMinimumDistance = 1e-6;

}  // namespace

double PinchGestureRecognizer::currentDistance() const {
  // With a finger missing, the last measured distance stands, so the scale does not jump.
  if (numberOfTouches() < 2) return distance_;
  return QLineF(touches()[0]->windowLocation(), touches()[1]->windowLocation()).length();
}

double PinchGestureRecognizer::scale() const {
  if (referenceDistance_ < kMinimumDistance) return base_;
  return base_ * distance_ / referenceDistance_;
}

void PinchGestureRecognizer::setScale(double scale) {
  // Rebases at the current distance: after 100 grows to 150 the scale is 1.5; setting 1 makes 150
  // the reference, and 180 then reads 1.2. A non-finite value counts as 1.
  base_ = std::isfinite(scale) ? scale : 1.0;
  referenceDistance_ = distance_;
}

double PinchGestureRecognizer::velocity() const {
  if (referenceDistance_ < kMinimumDistance) return 0;
  const auto change = recentChange();
  if (!change) return 0;
  // Samples hold distances, so the change is converted to scale: 20 points in 0.1 s against a
  // reference of 100 and base 1 gives 2 per second.
  return base_ * change->amount / referenceDistance_ / change->seconds;
}

void PinchGestureRecognizer::beginTracking(double timestamp) {
  distance_ = startDistance_ = referenceDistance_ = currentDistance();
  base_ = 1;
  restartSamples(timestamp, distance_);
}

void PinchGestureRecognizer::touchesMoved(const TouchSet& /*touches*/, const Event& event) {
  if (numberOfTouches() < 2) return;
  distance_ = currentDistance();
  addSample(event.timestamp(), distance_);
  if (isActive()) {
    setState(State::Changed);
    return;
  }
  if (startDistance_ < kMinimumDistance) {
    // The fingers started on one spot: measure from where they first part.
    startDistance_ = referenceDistance_ = distance_;
    return;
  }
  if (std::abs(distance_ - startDistance_) > kHysteresis) setState(State::Began);
}

void PinchGestureRecognizer::reset() {
  TwoFingerGestureRecognizer::reset();
  startDistance_ = referenceDistance_ = distance_ = 0;
  base_ = 1;
}

}  // namespace ui
