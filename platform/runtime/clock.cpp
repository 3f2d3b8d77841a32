/*
 * Supplies the time that delays are scheduled against, from the system's steady clock or from a
 * manual clock that moves only on request. One shared pointer names the active clock;
 * ManualClockScope redirects it and later puts the previous one back, so nested scopes must end in
 * reverse order.
 */
#include "platform/runtime/clock.h"

#include <QCoreApplication>
#include <chrono>
#include <cmath>

#include "platform/runtime/scheduler.h"

namespace rt {
namespace {

qint64 monotonicNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

Clock*& activeClock() {
  static SystemClock system;
  static Clock* active = &system;
  return active;
}

constexpr double kManualEpoch = 1000.0;

}  // namespace

SystemClock::SystemClock() : startNs_(monotonicNs()) {}

double SystemClock::now() const {
  // Offset so that times are positive and clearly not "zero" sentinels.
  return kManualEpoch + double(monotonicNs() - startNs_) / 1e9;
}

QDateTime SystemClock::wallTime() const {
  return QDateTime::currentDateTime();
}

ManualClock::ManualClock(QDateTime wallStart) : now_(kManualEpoch), wallStart_(wallStart) {}

QDateTime ManualClock::wallTime() const {
  const double seconds = (now_ - kManualEpoch) + wallOffset_;
  return wallStart_.addMSecs(qint64(std::llround(seconds * 1000.0))).toLocalTime();
}

void ManualClock::setWallTime(const QDateTime& wall) {
  wallStart_ = wall;
  // Cancels the time already elapsed, so that wallTime() gives `wall` at this moment: with now_ at
  // 1060 the offset is -60, and (1060 - 1000) - 60 adds nothing to wallStart_.
  wallOffset_ = -(now_ - kManualEpoch);
}

void ManualClock::advance(double seconds) {
  if (!(seconds >= 0)) return;  // also refuses NaN
  const double target = now_ + seconds;
  Scheduler& scheduler = Scheduler::main();
  for (;;) {
    // Work posted to the main queue by the last task runs before time moves on.
    QCoreApplication::sendPostedEvents();
    const double due = scheduler.nextDue();
    if (due < 0 || due > target) break;
    // An overdue task must not turn time back: one due at 1003 runs at 1005 if now_ is already
    // there.
    if (due > now_) now_ = due;
    scheduler.runNextDueBy(now_);
  }
  now_ = target;
  QCoreApplication::sendPostedEvents();
}

Clock& clock() {
  return *activeClock();
}

ManualClockScope::ManualClockScope(QDateTime wallStart)
    : clock_(std::make_unique<ManualClock>(wallStart)), previous_(activeClock()) {
  Scheduler::main().rebase(*previous_, *clock_);
  activeClock() = clock_.get();
  Scheduler::main().arm();
}

ManualClockScope::~ManualClockScope() {
  Scheduler::main().rebase(*clock_, *previous_);
  // The pointer has to leave clock_ before this body ends, because the manual clock is destroyed
  // right after it.
  activeClock() = previous_;
  Scheduler::main().arm();
}

}  // namespace rt
