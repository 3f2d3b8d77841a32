#include "app/core/HWWeakTimer.h"

#include <utility>
#include <vector>

#include "platform/runtime/dispatch.h"
#include "platform/runtime/timer.h"

HWWeakTimerTarget::HWWeakTimerTarget(std::weak_ptr<void> target, Selector selector,
                                     std::any userInfo)
    : target(std::move(target)), selector(std::move(selector)), userInfo(std::move(userInfo)) {}

void HWWeakTimerTarget::fire(rt::Timer& firing) {
  if (auto strong = target.lock()) {
    // Like a delayed perform, the pending call keeps the target alive until it has run.
    rt::dispatch::after(0, [strong, call = selector, info = userInfo] {
      if (call) call(strong, info);
    });
  } else {
    firing.invalidate();
  }
}

std::shared_ptr<rt::Timer> HWWeakTimer::scheduleWithWeakTarget(double interval,
                                                               std::weak_ptr<void> target,
                                                               HWWeakTimerTarget::Selector selector,
                                                               std::any userInfo, bool repeats) {
  auto timerTarget = std::make_shared<HWWeakTimerTarget>(std::move(target), std::move(selector),
                                                         std::move(userInfo));
  // The scheduled timer owns the timer target; nothing here owns the real target.
  auto timer = rt::Timer::scheduled(interval, repeats,
                                    [timerTarget](rt::Timer& fired) { timerTarget->fire(fired); });
  timerTarget->timer = timer;
  return timer;
}

namespace {

// Stands for the timer class as the target of block timers: it is never released, so a block
// timer runs until its owner invalidates it.
const std::shared_ptr<void>& blockTimerTarget() {
  static const std::shared_ptr<void> target = std::make_shared<int>(0);
  return target;
}

}  // namespace

std::shared_ptr<rt::Timer> HWWeakTimer::scheduledTimerWithTimeInterval(double interval, Block block,
                                                                       std::any userInfo,
                                                                       bool repeats) {
  std::vector<std::any> blockAndUserInfo{std::any(std::move(block))};
  if (userInfo.has_value()) blockAndUserInfo.push_back(std::move(userInfo));
  return scheduleWithWeakTarget(
      interval, blockTimerTarget(),
      [](const std::shared_ptr<void>&, const std::any& info) { _timerBlockInvoke(info); },
      std::any(std::move(blockAndUserInfo)), repeats);
}

void HWWeakTimer::_timerBlockInvoke(const std::any& blockAndUserInfo) {
  const auto* list = std::any_cast<std::vector<std::any>>(&blockAndUserInfo);
  if (!list || list->empty()) return;
  const auto* block = std::any_cast<Block>(&list->front());
  if (!block || !*block) return;
  (*block)(list->size() == 2 ? (*list)[1] : std::any());
}
