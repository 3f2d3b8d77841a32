/*
 * Measures the distance between two fingers and reports it as a scale and a speed. touchesBegan
 * takes the baseline, touchesMoved updates distance_ and the recent samples and starts the gesture
 * once the distance has changed enough, and scale and velocity derive their results from these on
 * demand. reset clears the measurements for the next gesture.
 */
#include "platform/ui/pinch_gesture_recognizer.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

namespace ui {
namespace {

constexpr double kVelocityWindow = 0.1;
// Below this distance (fingers on top of each other) no scale can be measured.
constexpr double kMinimumDistance = 1e-6;

}  // namespace

double PinchGestureRecognizer::currentDistance() const {
  if (numberOfTouches() < 2) return distance_;
  return QLineF(touches()[0]->windowLocation(), touches()[1]->windowLocation()).length();
}

double PinchGestureRecognizer::scale() const {
  if (referenceDistance_ < kMinimumDistance) return base_;
  // Starting 100 apart and now 150 gives 1.5. After setScale(1) the reference is 150, and 180
  // reads as 1.2.
  return base_ * distance_ / referenceDistance_;
}

void PinchGestureRecognizer::setScale(double scale) {
  base_ = std::isfinite(scale) ? scale : 1.0;
  referenceDistance_ = distance_;
}

double PinchGestureRecognizer::velocity() const {
  if (samples_.size() < 2 || referenceDistance_ < kMinimumDistance) return 0;
  const Sample& latest = samples_.back();
  const Sample* anchor = &samples_.front();
  // Settles on the newest sample at least 0.1 s older than the latest, or on the oldest one if
  // there is none.
  for (const Sample& sample : samples_) {
    if (sample.time <= latest.time - kVelocityWindow) anchor = &sample;
  }
  const double dt = latest.time - anchor->time;
  if (!(dt > 1e-9)) return 0;
  return base_ * (latest.distance - anchor->distance) / referenceDistance_ / dt;
}

void PinchGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
  for (const auto& touch : touches) {
    if (numberOfTouches() > 2) ignoreTouch(touch);
  }
  if (numberOfTouches() < 2 || isActive()) return;
  distance_ = startDistance_ = referenceDistance_ = currentDistance();
  base_ = 1;
  samples_.assign(1, {event.timestamp(), distance_});
}

void PinchGestureRecognizer::touchesMoved(const TouchSet& /*touches*/, const Event& event) {
  if (numberOfTouches() < 2) return;
  distance_ = currentDistance();
  samples_.push_back({event.timestamp(), distance_});
  // Tests the second sample, so that the first goes only when another one old enough to anchor
  // velocity remains.
  while (samples_.size() > 2 && samples_[1].time <= event.timestamp() - 2 * kVelocityWindow) {
    samples_.pop_front();
  }
  if (isActive()) {
    setState(State::Changed);
    return;
  }
  if (startDistance_ < kMinimumDistance) {
    // The fingers started on one spot: measure from where they first part.
    startDistance_ = referenceDistance_ = distance_;
    return;
  }
  // Opening and closing both count. The reference stays at the start, so the first scale includes
  // this travel.
  if (std::abs(distance_ - startDistance_) > kHysteresis) setState(State::Began);
}

void PinchGestureRecognizer::touchesEnded(const TouchSet& /*touches*/, const Event& /*event*/) {
  if (isActive()) {
    setState(State::Ended);
    return;
  }
  const auto& mine = touches();
  // Before the pinch has begun, lifting one of two fingers does not fail it; lifting the last one
  // does.
  const bool allLifted = std::all_of(mine.begin(), mine.end(), [](const auto& touch) {
    return touch->phase() == TouchPhase::Ended || touch->phase() == TouchPhase::Cancelled;
  });
  if (allLifted) setState(State::Failed);
}

void PinchGestureRecognizer::touchesCancelled(const TouchSet& /*touches*/, const Event& /*event*/) {
  setState(isActive() ? State::Cancelled : State::Failed);
}

void PinchGestureRecognizer::reset() {
  startDistance_ = referenceDistance_ = distance_ = 0;
  base_ = 1;
  samples_.clear();
}

}  // namespace ui
