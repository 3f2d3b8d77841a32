/*
 * Calls back at a fixed frame interval by means of a repeating timer. The timer's closure owns the
 * link, so letting go of other references does not stop the frames; removeFromRunLoop() or
 * invalidate() does.
 */
#include "platform/runtime/display_link.h"

#include "platform/runtime/clock.h"
#include "platform/runtime/timer.h"

namespace rt {

std::shared_ptr<DisplayLink> DisplayLink::create(Callback callback) {
  return std::shared_ptr<DisplayLink>(new DisplayLink(std::move(callback)));
}

DisplayLink::DisplayLink(Callback callback) : callback_(std::move(callback)) {}

DisplayLink::~DisplayLink() {
  if (timer_) timer_->invalidate();
}

void DisplayLink::addToRunLoop() {
  if (invalid_ || timer_) return;
  timestamp_ = clock().now();
  timer_ = Timer::scheduled(kFrameDuration, true, [self = shared_from_this()](Timer&) {
    // A pause leaves the timer ticking and skips the frame, so timestamp_ stays at the last one
    // delivered.
    if (self->paused_ || self->invalid_) return;
    self->timestamp_ = clock().now();
    // A copy, because the callback may invalidate the link and drop the original.
    if (auto callback = self->callback_) callback(*self);
  });
}

void DisplayLink::removeFromRunLoop() {
  if (auto timer = std::move(timer_)) timer->invalidate();
}

void DisplayLink::invalidate() {
  // Not reset anywhere here, so addToRunLoop() does nothing from now on.
  invalid_ = true;
  removeFromRunLoop();
  callback_ = nullptr;
}

bool DisplayLink::isRunning() const {
  return timer_ && !paused_;
}

void DisplayLink::setPaused(bool paused) {
  paused_ = paused;
}

}  // namespace rt
