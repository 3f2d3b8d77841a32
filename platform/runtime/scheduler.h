#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>

class QTimer;

namespace rt {

class Clock;

// The main run loop's timed tasks: every timer, delay and display-link frame is one entry,
// due at a time of the active clock. Main thread only.
class Scheduler {
 public:
  using TaskId = std::uint64_t;

  static Scheduler& main();

  TaskId schedule(double due, std::function<void()> task);
  void cancel(TaskId id);
  bool isScheduled(TaskId id) const { return byId_.contains(id); }

  // Runs the tasks that are due now, in due order; a task scheduled while running with a due
  // time that has already passed runs in the same call.
  void runDue();
  // Runs the earliest task if it is due at or before `time`; returns its due time, or a
  // negative number when nothing was due. Used by the manual clock to walk through time.
  double runNextDueBy(double time);
  double nextDue() const;
  bool empty() const { return tasks_.empty(); }

  // Called when the active clock changes: keeps every task's remaining delay.
  void rebase(const Clock& from, const Clock& to);
  // Sets the wake-up for the earliest task when the active clock runs by itself.
  void arm();

 private:
  Scheduler();

  using Key = std::pair<double, TaskId>;
  std::map<Key, std::function<void()>> tasks_;
  std::unordered_map<TaskId, Key> byId_;
  TaskId nextId_ = 1;
  std::unique_ptr<QTimer> wake_;
};

}  // namespace rt
