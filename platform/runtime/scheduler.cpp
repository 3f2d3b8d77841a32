/*
 * Runs timed tasks in due order on the main loop, woken by one single-shot timer set for the
 * earliest. The tasks are indexed twice, by due time and id in tasks_ and by id in byId_, so both
 * maps must change together. Scheduling, cancelling and running re-arm the timer; rebase() does
 * not, so the old wake-up stands until arm() is called.
 */
#include "platform/runtime/scheduler.h"

#include <QTimer>
#include <algorithm>
#include <cmath>

#include "platform/runtime/clock.h"

namespace rt {

Scheduler& Scheduler::main() {
  static Scheduler scheduler;
  return scheduler;
}

Scheduler::Scheduler() : wake_(std::make_unique<QTimer>()) {
  wake_->setSingleShot(true);
  wake_->setTimerType(Qt::PreciseTimer);
  QObject::connect(wake_.get(), &QTimer::timeout, [this] { runDue(); });
}

Scheduler::TaskId Scheduler::schedule(double due, std::function<void()> task) {
  // NaN has no order and would break the map's sorting.
  if (std::isnan(due)) due = clock().now();
  const TaskId id = nextId_++;
  // Tasks with equal due times run in scheduling order, since the smaller id sorts first.
  const Key key{due, id};
  tasks_.emplace(key, std::move(task));
  byId_.emplace(id, key);
  arm();
  return id;
}

void Scheduler::cancel(TaskId id) {
  auto found = byId_.find(id);
  if (found == byId_.end()) return;
  tasks_.erase(found->second);
  byId_.erase(found);
  arm();
}

double Scheduler::nextDue() const {
  return tasks_.empty() ? -1.0 : tasks_.begin()->first.first;
}

double Scheduler::runNextDueBy(double time) {
  if (tasks_.empty()) return -1.0;
  auto first = tasks_.begin();
  const double due = first->first.first;
  if (due > time) return -1.0;
  // Both entries go before the call, so the task may schedule or cancel freely.
  std::function<void()> task = std::move(first->second);
  byId_.erase(first->first.second);
  tasks_.erase(first);
  task();
  arm();
  return due;
}

void Scheduler::runDue() {
  // Bounded so that a task that keeps rescheduling itself at "now" cannot starve the loop.
  for (int i = 0; i < 10000; ++i) {
    if (runNextDueBy(clock().now()) < 0) break;
  }
  arm();
}

void Scheduler::rebase(const Clock& from, const Clock& to) {
  const double shift = to.now() - from.now();
  std::map<Key, std::function<void()>> moved;
  byId_.clear();
  for (auto& [key, task] : tasks_) {
    const Key newKey{key.first + shift, key.second};
    byId_.emplace(key.second, newKey);
    moved.emplace(newKey, std::move(task));
  }
  tasks_ = std::move(moved);
}

void Scheduler::arm() {
  if (tasks_.empty() || !clock().runsByItself()) {
    wake_->stop();
    return;
  }
  const double delay = std::max(0.0, nextDue() - clock().now());
  // Rounding up avoids waking early: 0.0004 s becomes 1 ms. The one-day cap keeps the value within
  // int.
  const int ms = int(std::min(std::ceil(delay * 1000.0), 24.0 * 3600 * 1000));
  wake_->start(ms);
}

}  // namespace rt
