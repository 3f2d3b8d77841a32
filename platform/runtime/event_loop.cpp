#include "platform/runtime/event_loop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include "platform/runtime/clock.h"
#include "platform/runtime/dispatch.h"
#include "platform/runtime/scheduler.h"

namespace rt {
namespace {

void pass(bool wait) {
  if (!clock().runsByItself()) Scheduler::main().runDue();
  QCoreApplication::sendPostedEvents();
  if (!wait) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return;
  }
  // Sleep until something happens, but no longer than a few milliseconds: the timer is the
  // wake-up, since waiting with a time limit would make the loop spin instead.
  QTimer wake;
  wake.setSingleShot(true);
  wake.start(5);
  QAbstractEventDispatcher::instance()->processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace

bool runUntil(const std::function<bool()>& done, double timeoutSeconds) {
  QDeadlineTimer deadline(qint64(timeoutSeconds * 1000));
  while (!done()) {
    if (deadline.hasExpired()) return done();
    pass(true);
  }
  return true;
}

void runUntilIdle(double timeoutSeconds) {
  QDeadlineTimer deadline(qint64(timeoutSeconds * 1000));
  int quietPasses = 0;
  while (!deadline.hasExpired() && quietPasses < 3) {
    const bool busy = dispatch::pendingTasks() > 0 ||
                      (!clock().runsByItself() && Scheduler::main().nextDue() >= 0 &&
                       Scheduler::main().nextDue() <= clock().now());
    pass(busy);
    quietPasses = busy ? 0 : quietPasses + 1;
  }
}

}  // namespace rt
