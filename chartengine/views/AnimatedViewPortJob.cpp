#include "chartengine/views/AnimatedViewPortJob.h"

#include <utility>

#include "platform/runtime/clock.h"
#include "platform/runtime/display_link.h"

namespace chartengine {

AnimatedViewPortJob::AnimatedViewPortJob(std::weak_ptr<ViewPortHandler> viewPortHandler,
                                         double xValue, double yValue,
                                         std::weak_ptr<Transformer> transformer,
                                         std::weak_ptr<ChartViewBase> view, double xOrigin,
                                         double yOrigin, double duration,
                                         ChartEasingFunctionBlock easing)
    : ViewPortJob(std::move(viewPortHandler), xValue, yValue, std::move(transformer),
                  std::move(view)),
      xOrigin_(xOrigin),
      yOrigin_(yOrigin),
      duration_(duration),
      easing_(std::move(easing)) {}

AnimatedViewPortJob::~AnimatedViewPortJob() {
  if (displayLink_) displayLink_->invalidate();
}

void AnimatedViewPortJob::doJob() {
  start();
}

void AnimatedViewPortJob::updatePhase(double currentTime) {
  double elapsed = currentTime - startTime_;
  if (elapsed > duration_) elapsed = duration_;
  setPhase(easing_ ? easing_(elapsed, duration_) : elapsed / duration_);
}

void AnimatedViewPortJob::start() {
  // A second start replaces the running link instead of leaving it on the run loop.
  if (displayLink_) std::exchange(displayLink_, nullptr)->invalidate();
  const double now = rt::mediaTime();
  startTime_ = now;
  endTime_ = now + duration_;
  if (!(duration_ > 0)) {
    // Nothing to animate (and no phase to divide out): the end state at once.
    setPhase(1.0);
    animationUpdate();
    animationEnd();
    return;
  }
  updatePhase(now);
  displayLink_ = rt::DisplayLink::create(
      [self = shared_from_this()](rt::DisplayLink&) { self->animationLoop(); });
  displayLink_->addToRunLoop();
}

void AnimatedViewPortJob::stopWithFinish(bool finish) {
  if (!displayLink_) return;
  // The link's callback holds this job; keep it alive until the stop is done.
  const auto keep = weak_from_this().lock();
  std::exchange(displayLink_, nullptr)->invalidate();
  if (!finish) return;
  if (phase() != 1.0) {
    setPhase(1.0);
    animationUpdate();
  }
  animationEnd();
}

void AnimatedViewPortJob::animationLoop() {
  const double now = rt::mediaTime();
  updatePhase(now);
  animationUpdate();
  if (now >= endTime_) stopWithFinish(true);
}

}  // namespace chartengine
