/*
 * Drives the states shared by two-finger gestures and keeps a short history of the measured value.
 * The second finger starts the measuring through beginTracking; the deriving class feeds samples
 * and moves the state to Began, after which a lift ends the gesture. recentChange then compares
 * the newest sample with one about a tenth of a second older.
 */
#include "platform/ui/gestures/two_finger_gesture_recognizer.h"

#include <algorithm>

namespace ui {
namespace {
constexpr double kVelocityWindow = 0.1;
}  // namespace

void TwoFingerGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
  for (const auto& touch : touches) {
    if (numberOfTouches() > 2) ignoreTouch(touch);
  }
  if (numberOfTouches() < 2 || isActive()) return;
  beginTracking(event.timestamp());
}

void TwoFingerGestureRecognizer::touchesEnded(const TouchSet& /*touches*/, const Event& /*event*/) {
  if (isActive()) {
    setState(State::Ended);
    return;
  }
  const auto& mine = touches();
  const bool allLifted = std::all_of(mine.begin(), mine.end(), [](const auto& touch) {
    return touch->phase() == TouchPhase::Ended || touch->phase() == TouchPhase::Cancelled;
  });
  if (allLifted) setState(State::Failed);
}

void TwoFingerGestureRecognizer::touchesCancelled(const TouchSet& /*touches*/,
                                                  const Event& /*event*/) {
  setState(isActive() ? State::Cancelled : State::Failed);
}

void TwoFingerGestureRecognizer::reset() {
  samples_.clear();
}

void TwoFingerGestureRecognizer::restartSamples(double timestamp, double value) {
  samples_.assign(1, {timestamp, value});
}

void TwoFingerGestureRecognizer::addSample(double timestamp, double value) {
  samples_.push_back({timestamp, value});
  // Drops the front only while the second sample is also at least 0.2 s old. At time 1.0 the front
  // goes if the next sample is from 0.8 or earlier, so an anchor older than the velocity window
  // remains.
  while (samples_.size() > 2 && samples_[1].time <= timestamp - 2 * kVelocityWindow) {
    samples_.pop_front();
  }
}

std::optional<TwoFingerGestureRecognizer::RecentChange> TwoFingerGestureRecognizer::recentChange()
    const {
  if (samples_.size() < 2) return std::nullopt;
  const Sample& latest = samples_.back();
  const Sample* anchor = &samples_.front();
  for (const Sample& sample : samples_) {
    // Ends on the newest sample at least 0.1 s older than the latest; a shorter history falls back
    // to its oldest sample.
    if (sample.time <= latest.time - kVelocityWindow) anchor = &sample;
  }
  const double seconds = latest.time - anchor->time;
  // Samples with practically the same time give no result, which spares callers a division by
  // zero; the negated test also catches NaN.
  if (!(seconds > 1e-9)) return std::nullopt;
  return RecentChange{latest.value - anchor->value, seconds};
}

}  // namespace ui
