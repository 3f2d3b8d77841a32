/*
 * Turns clock time into one phase per axis and reports the phases to a weakly held delegate and an
 * optional block. The animate calls record start, duration and easing, set the first phases and
 * start a display link when an axis has a positive duration. Each frame recomputes the phases from
 * the clock, reports them and stops the run once the end time is reached. The link pointer doubles
 * as the running flag, so stop() clears it before it calls anyone.
 */
#include "chartengine/viewport/Animator.h"

#include <cmath>

#include "chartengine/viewport/ChartAnimatorDelegate.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/display_link.h"

namespace chartengine {
namespace {

// The later of two end times; an end time that is not a number (from a duration that is not a
// number, which leaves its axis still) never holds the run open.
double later(double a, double b) {
  if (std::isnan(a)) return b;
  // Comparisons with NaN are false, so without this test a NaN b would be returned, and the loop's
  // now >= endTime_ would not come true.
  if (std::isnan(b)) return a;
  return a > b ? a : b;
}

}  // namespace

// std::make_shared cannot reach the protected constructor. startDisplayLink() needs the shared
// owner for shared_from_this().
std::shared_ptr<Animator> Animator::create() {
  return std::shared_ptr<Animator>(new Animator());
}

Animator::~Animator() {
  stop();
}

void Animator::stop() {
  if (!displayLink_) return;
  // The link's callback holds this animator; keep it alive until the stop is reported.
  const auto keep = weak_from_this().lock();
  // Moving the link out first makes isRunning() false, so a stop() from a callback below returns
  // at once, and an animation started there gets its own link.
  const auto link = std::move(displayLink_);
  link->invalidate();
  // Cleared so that a later one-axis call does not also drive the other axis from its old start
  // time.
  enabledX_ = false;
  enabledY_ = false;
  if (!(phaseX() == 1 && phaseY() == 1)) {
    setPhaseX(1);
    setPhaseY(1);
    notifyUpdated();
  }
  if (auto listener = delegate().lock()) listener->animatorStopped(*this);
  if (auto block = stopBlock()) block();
}

void Animator::animationLoop() {
  const auto keep = weak_from_this().lock();
  const double now = rt::mediaTime();
  updatePhases(now);
  notifyUpdated();
  // endTime_ is read after the callbacks, so an animation they start is measured against its own
  // end, not the old one.
  if (now >= endTime_) stop();
}

void Animator::notifyUpdated() {
  if (auto listener = delegate().lock()) listener->animatorUpdated(*this);
  if (auto block = updateBlock()) block();
}

void Animator::updatePhases(double currentTime) {
  if (enabledX_) {
    double elapsed = currentTime - startTimeX_;
    // A frame may come after the end: with a duration of 2, an elapsed 2.01 becomes 2 and linear
    // progress gives 1. An axis that finishes first also holds its end value this way.
    if (elapsed > durationX_) elapsed = durationX_;
    setPhaseX(easingX_ ? easingX_(elapsed, durationX_) : elapsed / durationX_);
  }
  if (enabledY_) {
    double elapsed = currentTime - startTimeY_;
    if (elapsed > durationY_) elapsed = durationY_;
    setPhaseY(easingY_ ? easingY_(elapsed, durationY_) : elapsed / durationY_);
  }
}

void Animator::startDisplayLink() {
  // The animator owns the link and the callback owns the animator; stop() opens this cycle by
  // giving up the link.
  displayLink_ = rt::DisplayLink::create(
      [self = shared_from_this()](rt::DisplayLink&) { self->animationLoop(); });
  displayLink_->addToRunLoop();
}

void Animator::animateWithXAxisDuration(double xAxisDuration, double yAxisDuration,
                                        ChartEasingFunctionBlock easingX,
                                        ChartEasingFunctionBlock easingY) {
  stop();
  const double now = rt::mediaTime();
  startTimeX_ = now;
  startTimeY_ = now;
  durationX_ = xAxisDuration;
  durationY_ = yAxisDuration;
  endTimeX_ = now + xAxisDuration;
  endTimeY_ = now + yAxisDuration;
  endTime_ = later(endTimeX_, endTimeY_);
  enabledX_ = xAxisDuration > 0;
  enabledY_ = yAxisDuration > 0;
  easingX_ = std::move(easingX);
  easingY_ = std::move(easingY);
  // Sets the phases for elapsed time 0 before the first frame arrives, without telling the
  // delegate or the block.
  updatePhases(now);
  if (enabledX_ || enabledY_) startDisplayLink();
}

void Animator::animateWithXAxisDuration(double xAxisDuration, double yAxisDuration,
                                        ChartEasingOption easingOptionX,
                                        ChartEasingOption easingOptionY) {
  animateWithXAxisDuration(xAxisDuration, yAxisDuration, easingFunction(easingOptionX),
                           easingFunction(easingOptionY));
}

void Animator::animateWithXAxisDuration(double xAxisDuration, double yAxisDuration,
                                        ChartEasingFunctionBlock easing) {
  animateWithXAxisDuration(xAxisDuration, yAxisDuration, easing, easing);
}

void Animator::animateWithXAxisDuration(double xAxisDuration, double yAxisDuration,
                                        ChartEasingOption easingOption) {
  animateWithXAxisDuration(xAxisDuration, yAxisDuration, easingFunction(easingOption));
}

void Animator::animateWithXAxisDuration(double xAxisDuration, double yAxisDuration) {
  animateWithXAxisDuration(xAxisDuration, yAxisDuration, kDefaultChartEasingOption);
}

void Animator::animateWithXAxisDuration(double xAxisDuration, ChartEasingFunctionBlock easing) {
  const double now = rt::mediaTime();
  startTimeX_ = now;
  durationX_ = xAxisDuration;
  endTimeX_ = now + xAxisDuration;
  // A Y animation still going may end later, so its end counts too: with X ending at 11 and Y at
  // 13, the loop runs to 13.
  endTime_ = later(endTimeX_, endTimeY_);
  enabledX_ = xAxisDuration > 0;
  easingX_ = std::move(easing);
  updatePhases(now);
  if ((enabledX_ || enabledY_) && !displayLink_) startDisplayLink();
}

void Animator::animateWithXAxisDuration(double xAxisDuration, ChartEasingOption easingOption) {
  animateWithXAxisDuration(xAxisDuration, easingFunction(easingOption));
}

void Animator::animateWithXAxisDuration(double xAxisDuration) {
  animateWithXAxisDuration(xAxisDuration, kDefaultChartEasingOption);
}

void Animator::animateWithYAxisDuration(double yAxisDuration, ChartEasingFunctionBlock easing) {
  const double now = rt::mediaTime();
  startTimeY_ = now;
  durationY_ = yAxisDuration;
  endTimeY_ = now + yAxisDuration;
  endTime_ = later(endTimeX_, endTimeY_);
  enabledY_ = yAxisDuration > 0;
  easingY_ = std::move(easing);
  updatePhases(now);
  if ((enabledX_ || enabledY_) && !displayLink_) startDisplayLink();
}

void Animator::animateWithYAxisDuration(double yAxisDuration, ChartEasingOption easingOption) {
  animateWithYAxisDuration(yAxisDuration, easingFunction(easingOption));
}

void Animator::animateWithYAxisDuration(double yAxisDuration) {
  animateWithYAxisDuration(yAxisDuration, kDefaultChartEasingOption);
}

}  // namespace chartengine
