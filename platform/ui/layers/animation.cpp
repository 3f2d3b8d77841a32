/*
 * Turns elapsed time into the fraction of a change that an animation shows, and passes attaching
 * and detaching on to the shared driver. The driver asks activeDuration() when to stop and
 * fractionAt() what to show.
 */
#include "platform/ui/layers/animation.h"

#include <cmath>

#include "platform/ui/layers/animation_driver.h"

namespace ui {

double TimedAnimation::effectiveDuration() const {
  return std::isfinite(duration_) && duration_ > 0 ? duration_ : kDefaultDuration;
}

double TimedAnimation::activeDuration() const {
  const double cycle = effectiveDuration() * (autoreverses_ ? 2 : 1);
  const double count = repeatCount_ > 0 ? repeatCount_ : 1;  // NaN plays once too
  return cycle * count;
}

// Folds the elapsed time into one cycle and mirrors its second half when reversing. With a
// duration of 0.5 and autoreverses, 0.75 s gives (1 - 0.75) / 0.5 = 0.5 on the way back.
std::optional<double> TimedAnimation::fractionAt(double elapsed) const {
  if (std::isnan(elapsed)) return std::nullopt;
  const double d = effectiveDuration();
  const double cycle = autoreverses_ ? 2 * d : d;
  auto paceAt = [&](double position) {
    return pace(position <= d ? position / d : (cycle - position) / d);
  };
  if (elapsed < 0) {
    if (fillMode_ == FillMode::Backwards || fillMode_ == FillMode::Both) return pace(0);
    return std::nullopt;
  }
  const double active = activeDuration();
  if (elapsed >= active) {
    if (fillMode_ != FillMode::Forwards && fillMode_ != FillMode::Both) return std::nullopt;
    // A whole number of cycles ends where a cycle ends; a fraction of one stops part way.
    const double rest = std::fmod(active, cycle);
    // The tolerance absorbs rounding in fmod. A repeat count of 2.5 leaves half a cycle and holds
    // there instead.
    if (rest < 1e-12 * cycle) return pace(autoreverses_ ? 0 : 1);
    return paceAt(rest);
  }
  return paceAt(std::fmod(elapsed, cycle));
}

void TimedAnimation::notifyStart() const {
  // Calls a copy, so the callback may replace didStart_ while it runs.
  if (auto call = didStart_) call();
}

void TimedAnimation::notifyStop(bool finished) const {
  if (auto call = didStop_) call(finished);
}

void TimedAnimation::didAttach(Layer& layer, const QString& key) {
  AnimationDriver::shared().attach(layer, key, *this);
}

void TimedAnimation::willDetach(Layer& layer) {
  AnimationDriver::shared().detach(layer, *this);
}

}  // namespace ui
