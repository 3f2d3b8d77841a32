#pragma once

#include <any>
#include <functional>
#include <memory>

namespace rt {
class Timer;
}

// The action side of a timer made by HWWeakTimer: it holds the real target weakly, so a screen
// can be released while its timer is scheduled. The scheduled timer keeps this object alive.
class HWWeakTimerTarget {
 public:
  using Selector =
      std::function<void(const std::shared_ptr<void>& target, const std::any& userInfo)>;

  HWWeakTimerTarget(std::weak_ptr<void> target, Selector selector, std::any userInfo);

  // Calls the selector with the user info on the next pass of the run loop while the target
  // lives; once it is gone, invalidates the timer instead.
  void fire(rt::Timer& timer);

  std::weak_ptr<void> target;
  Selector selector;
  std::weak_ptr<rt::Timer> timer;
  std::any userInfo;
};

// Timers that never keep their owner alive. Every repeating timer of the app is made here; the
// owner invalidates its timer when it goes.
class HWWeakTimer {
 public:
  using Block = std::function<void(const std::any& userInfo)>;

  // A timer whose block gets `userInfo` (empty when none is given). It never stops by itself:
  // the block must hold its owner weakly and the owner must invalidate the timer.
  static std::shared_ptr<rt::Timer> scheduledTimerWithTimeInterval(double interval, Block block,
                                                                   std::any userInfo, bool repeats);

  // A timer that calls `selector(target, userInfo)` (a member function pointer or any callable
  // taking Target& and the user info) while `target` lives; it stops at the first tick after
  // the target is released.
  template <class Target, class Selector>
  static std::shared_ptr<rt::Timer> scheduledTimerWithTimeInterval(
      double interval, const std::weak_ptr<Target>& target, Selector selector, std::any userInfo,
      bool repeats) {
    return scheduleWithWeakTarget(
        interval, target,
        [selector = std::move(selector)](const std::shared_ptr<void>& object,
                                         const std::any& info) {
          std::invoke(selector, *static_cast<Target*>(object.get()), info);
        },
        std::move(userInfo), repeats);
  }

  template <class Target, class Selector>
  static std::shared_ptr<rt::Timer> scheduledTimerWithTimeInterval(
      double interval, const std::shared_ptr<Target>& target, Selector selector, std::any userInfo,
      bool repeats) {
    return scheduledTimerWithTimeInterval(interval, std::weak_ptr<Target>(target),
                                          std::move(selector), std::move(userInfo), repeats);
  }

  // The action of a block timer: element 0 of the user-info list is the block, element 1 (when
  // present) the user info it gets.
  static void _timerBlockInvoke(const std::any& blockAndUserInfo);

 private:
  static std::shared_ptr<rt::Timer> scheduleWithWeakTarget(double interval,
                                                           std::weak_ptr<void> target,
                                                           HWWeakTimerTarget::Selector selector,
                                                           std::any userInfo, bool repeats);
};
