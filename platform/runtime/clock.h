#pragma once

#include <QDateTime>
#include <memory>

namespace rt {

// The time source of every timer, delay, display link and animation. The app runs on the
// system clock; tests install a ManualClock and advance it, which makes time deterministic.
class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds on a monotonic scale (the media time of animations and display links).
  virtual double now() const = 0;
  // The calendar time, for dates shown to the user and relative-time texts.
  virtual QDateTime wallTime() const = 0;
  // True when the clock moves by itself, so the run loop must wake up for due tasks.
  virtual bool runsByItself() const = 0;
};

class SystemClock final : public Clock {
 public:
  SystemClock();
  double now() const override;
  QDateTime wallTime() const override;
  bool runsByItself() const override { return true; }

 private:
  qint64 startNs_;
};

// A clock that stands still until a test advances it. Advancing runs every task that falls
// due on the way, in time order, with the clock set to each task's due time.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(QDateTime wallStart = QDateTime(QDate(2024, 1, 15), QTime(10, 0), Qt::UTC));
  double now() const override { return now_; }
  QDateTime wallTime() const override;
  bool runsByItself() const override { return false; }

  // Moves time forward by `seconds`, firing due timers, delays and display-link frames.
  void advance(double seconds);
  void setWallTime(const QDateTime& wall);

 private:
  double now_ = 1000.0;
  double wallOffset_ = 0;  // wall time = wallStart_ + (now_ - 1000) + wallOffset_
  QDateTime wallStart_;
};

Clock& clock();
// Seconds on the monotonic scale of the active clock.
inline double mediaTime() {
  return clock().now();
}

// Installs a manual clock for the lifetime of the scope and restores the previous clock after.
// Tasks already scheduled keep their remaining delay across the switch.
class ManualClockScope {
 public:
  explicit ManualClockScope(QDateTime wallStart = QDateTime(QDate(2024, 1, 15), QTime(10, 0),
                                                            Qt::UTC));
  ~ManualClockScope();
  ManualClockScope(const ManualClockScope&) = delete;
  ManualClockScope& operator=(const ManualClockScope&) = delete;

  ManualClock& clock() { return *clock_; }
  void advance(double seconds) { clock_->advance(seconds); }

 private:
  std::unique_ptr<ManualClock> clock_;
  Clock* previous_;
};

}  // namespace rt
