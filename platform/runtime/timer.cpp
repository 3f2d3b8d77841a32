#include "platform/runtime/timer.h"

#include <cmath>
#include <utility>

#include "platform/runtime/clock.h"
#include "platform/runtime/scheduler.h"

namespace rt {
namespace {
// The platform's floor for a repeating interval: zero or negative would spin.
constexpr double kMinimumInterval = 0.0001;
}  // namespace

std::shared_ptr<Timer> Timer::scheduled(double interval, bool repeats, Action action) {
  std::shared_ptr<Timer> timer(new Timer(interval, repeats, std::move(action)));
  timer->scheduleAt(clock().now() + timer->interval_);
  return timer;
}

Timer::Timer(double interval, bool repeats, Action action)
    : interval_(std::isfinite(interval) && interval > kMinimumInterval ? interval
                                                                       : kMinimumInterval),
      repeats_(repeats),
      action_(std::move(action)) {}

Timer::~Timer() {
  if (task_) Scheduler::main().cancel(task_);
}

void Timer::scheduleAt(double due) {
  due_ = due;
  // The run loop's reference keeps the timer alive while it is scheduled.
  task_ = Scheduler::main().schedule(due, [self = shared_from_this()] { self->tick(); });
}

void Timer::tick() {
  task_ = 0;
  if (!valid_) return;
  if (repeats_) {
    double next = due_ + interval_;
    const double now = clock().now();
    if (next <= now) next += std::ceil((now - next) / interval_ + 1e-9) * interval_;
    scheduleAt(next);
  } else {
    valid_ = false;
  }
  runAction();
}

void Timer::runAction() {
  // Keep the timer alive through its own action, which may drop the last other reference.
  auto self = shared_from_this();
  running_ = true;
  if (action_) action_(*this);
  running_ = false;
  if (!valid_) action_ = nullptr;
}

void Timer::fire() {
  if (!valid_) return;
  auto self = shared_from_this();
  if (!repeats_) {
    valid_ = false;
    if (task_) Scheduler::main().cancel(std::exchange(task_, 0));
  }
  runAction();
}

void Timer::invalidate() {
  if (!valid_) return;
  valid_ = false;
  // Dropping the action releases what it holds, as an invalidated timer must; while the action
  // runs it is dropped when it returns.
  if (!running_) action_ = nullptr;
  if (task_) Scheduler::main().cancel(std::exchange(task_, 0));  // may release us: last step
}

}  // namespace rt
