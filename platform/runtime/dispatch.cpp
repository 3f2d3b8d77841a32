/*
 * Hands work to the main thread, to the scheduler or to the worker pool, and counts what main()
 * and global() have outstanding. A delayed task is not in that count while it waits in the
 * scheduler.
 */
#include "platform/runtime/dispatch.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>
#include <atomic>

#include "platform/runtime/clock.h"
#include "platform/runtime/scheduler.h"

namespace rt::dispatch {
namespace {

std::atomic<int> pending{0};

QObject* mainContext() {
  // Lives on the thread of the application object, which is the main thread.
  static QObject* context = [] {
    auto* object = new QObject;
    object->moveToThread(QCoreApplication::instance()->thread());
    return object;
  }();
  return context;
}

}  // namespace

void main(std::function<void()> task) {
  ++pending;
  QMetaObject::invokeMethod(
      mainContext(),
      [task = std::move(task)] {
        --pending;
        task();
      },
      Qt::QueuedConnection);
}

void after(double seconds, std::function<void()> task) {
  if (!isMainThread()) {
    // The delay starts when this hop reaches the main thread, not at the original call.
    main([seconds, task = std::move(task)]() mutable { after(seconds, std::move(task)); });
    return;
  }
  if (!(seconds > 0)) seconds = 0;  // negative and NaN delays run at once
  Scheduler::main().schedule(clock().now() + seconds, std::move(task));
}

void global(std::function<void()> work) {
  ++pending;
  QThreadPool::globalInstance()->start([work = std::move(work)] {
    work();
    // Lowered after the work, so a main task posted by the work is counted first and
    // globalThenMain shows no zero between its halves.
    --pending;
  });
}

bool isMainThread() {
  auto* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

int pendingTasks() {
  return pending.load();
}

}  // namespace rt::dispatch
