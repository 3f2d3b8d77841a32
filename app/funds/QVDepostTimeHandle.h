#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace rt {
class Timer;
}

// The countdown of an unpaid deposit's 24 hours. Made with the deposit's `created_at`, it holds
// the seconds left: 86,400 less the seconds since then. A stamp ahead of the device's clock
// counts as just created; a stamp that does not read leaves nothing. startTiming() reports one
// tick at once and then one a second, each taking off exactly one second; the tick that
// reaches 0 reports 0 once and stops. A count outside 1 to 86,400 stops at the first tick,
// reporting 0. The timer holds the handle weakly and stops with it.
class QVDepostTimeHandle : public std::enable_shared_from_this<QVDepostTimeHandle> {
 public:
  static constexpr long long kWindowSeconds = 86400;

  explicit QVDepostTimeHandle(const QString& creatTime);
  ~QVDepostTimeHandle();

  long long second() const { return second_; }
  bool isStop() const { return isStop_; }
  void setSecondBlock(std::function<void(long long second)> block) {
    secondBlock_ = std::move(block);
  }
  const std::shared_ptr<rt::Timer>& timer() const { return timer_; }

  void startTiming();
  // One tick.
  void changeSecond();

 private:
  void stopTimer();

  long long second_ = 0;
  bool isStop_ = false;
  std::function<void(long long)> secondBlock_;
  std::shared_ptr<rt::Timer> timer_;
};
