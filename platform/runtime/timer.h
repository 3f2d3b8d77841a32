#pragma once

#include <functional>
#include <memory>

namespace rt {

// A timer on the main run loop, driven by the active clock. While scheduled, the run loop
// keeps the timer (and so its action) alive; invalidating it is the only way to stop a
// repeating timer. A repeating timer that falls behind skips the ticks it missed.
class Timer : public std::enable_shared_from_this<Timer> {
 public:
  using Action = std::function<void(Timer&)>;

  // Schedules a timer that first fires `interval` seconds from now.
  static std::shared_ptr<Timer> scheduled(double interval, bool repeats, Action action);

  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Runs the action now; a repeating timer keeps its schedule, a one-shot one is invalidated.
  void fire();
  void invalidate();
  bool isValid() const { return valid_; }
  double interval() const { return interval_; }
  bool repeats() const { return repeats_; }
  // The clock time of the next tick.
  double fireDate() const { return due_; }

 private:
  Timer(double interval, bool repeats, Action action);
  void scheduleAt(double due);
  void tick();
  void runAction();

  double interval_;
  bool repeats_;
  Action action_;
  bool valid_ = true;
  bool running_ = false;
  double due_ = 0;
  unsigned long long task_ = 0;
};

}  // namespace rt
