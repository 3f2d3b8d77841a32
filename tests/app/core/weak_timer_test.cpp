/*
 * Checks when HWWeakTimer calls its target or block, and when it stops, against a clock that moves
 * only on demand. The tests that need time create the ManualClockScope first, then schedule a
 * timer, and then either force a tick with fire() or let intervals pass with advance(). For target
 * timers a tick only queues the call, so after fire() the event loop has to run before the effect
 * shows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/core/HWWeakTimer.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/event_loop.h"
#include "platform/runtime/timer.h"

namespace {

// Records what each call delivered, so the size of `pings` is also the number of calls.
struct Screen {
  std::vector<std::any> pings;
  void ping(const std::any& userInfo) { pings.push_back(userInfo); }
};

TEST(WeakTimerTest, TargetTimerCallsItsSelectorOnTheNextRunLoopPass) {
  rt::ManualClockScope time;
  auto screen = std::make_shared<Screen>();
  auto timer =
      HWWeakTimer::scheduledTimerWithTimeInterval(60, screen, &Screen::ping, std::any(7), true);
  timer->fire();
  EXPECT_TRUE(screen->pings.empty()) << "the selector must not run inside the tick";
  rt::runUntilIdle();
  ASSERT_EQ(screen->pings.size(), 1u);
  EXPECT_EQ(std::any_cast<int>(screen->pings[0]), 7);

  // Two intervals of 60 pass and add two pings to the one from fire(): 1 + 2 = 3. advance() also
  // runs the calls its ticks queue, so no runUntilIdle() is needed here.
  time.advance(120);
  EXPECT_EQ(screen->pings.size(), 3u);
  timer->invalidate();
}

TEST(WeakTimerTest, TimerDoesNotKeepItsTargetAndStopsOnceItIsGone) {
  rt::ManualClockScope time;
  auto screen = std::make_shared<Screen>();
  std::weak_ptr<Screen> weakScreen = screen;
  int calls = 0;
  auto timer = HWWeakTimer::scheduledTimerWithTimeInterval(
      1.0, weakScreen, [&](Screen&, const std::any&) { ++calls; }, std::any(), true);
  time.advance(1.0);
  EXPECT_EQ(calls, 1);

  // This drops the only owning reference. The timer learns of the loss at its next tick, which is
  // why it is still valid just below.
  screen.reset();
  EXPECT_TRUE(weakScreen.expired()) << "a scheduled timer must not own its target";
  EXPECT_TRUE(timer->isValid());
  time.advance(1.0);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(timer->isValid()) << "the first tick without a target invalidates the timer";
}

TEST(WeakTimerTest, PendingCallKeepsTheTargetUntilItHasRun) {
  rt::ManualClockScope time;
  auto screen = std::make_shared<Screen>();
  std::weak_ptr<Screen> weakScreen = screen;
  auto timer =
      HWWeakTimer::scheduledTimerWithTimeInterval(1.0, screen, &Screen::ping, std::any(), false);
  timer->fire();
  // From here the queued call is the only owner of the target; running it must also release it.
  screen.reset();
  EXPECT_FALSE(weakScreen.expired());
  rt::runUntilIdle();
  EXPECT_TRUE(weakScreen.expired());
  EXPECT_FALSE(timer->isValid()) << "a one-shot timer ends after its tick";
}

TEST(WeakTimerTest, BlockTimerPassesItsUserInfoAndNeverStopsByItself) {
  rt::ManualClockScope time;
  std::vector<std::any> withoutInfo;
  std::vector<std::any> withInfo;
  auto plain = HWWeakTimer::scheduledTimerWithTimeInterval(
      1.0, [&](const std::any& info) { withoutInfo.push_back(info); }, std::any(), true);
  auto tagged = HWWeakTimer::scheduledTimerWithTimeInterval(
      1.0, [&](const std::any& info) { withInfo.push_back(info); },
      std::any(QStringLiteral("countdown")), true);
  time.advance(5.0);
  ASSERT_EQ(withoutInfo.size(), 5u);
  EXPECT_FALSE(withoutInfo[0].has_value());
  ASSERT_EQ(withInfo.size(), 5u);
  EXPECT_EQ(std::any_cast<QString>(withInfo[4]), QStringLiteral("countdown"));
  EXPECT_TRUE(plain->isValid());

  // No target exists whose loss could end these timers, so they run until invalidated. The counts
  // staying at 5 over five more intervals show that invalidate() took effect.
  plain->invalidate();
  tagged->invalidate();
  time.advance(5.0);
  EXPECT_EQ(withoutInfo.size(), 5u);
  EXPECT_EQ(withInfo.size(), 5u);
}

TEST(WeakTimerTest, BlockInvokeTakesTheBlockAndTheOptionalUserInfo) {
  // Starts with a value, so that finding it empty below proves the block ran with empty user info
  // rather than not at all.
  std::any received = 1;
  const HWWeakTimer::Block block = [&](const std::any& info) { received = info; };
  HWWeakTimer::_timerBlockInvoke(std::vector<std::any>{block});
  EXPECT_FALSE(received.has_value());
  HWWeakTimer::_timerBlockInvoke(std::vector<std::any>{block, std::any(2.5)});
  EXPECT_EQ(std::any_cast<double>(received), 2.5);
  HWWeakTimer::_timerBlockInvoke(std::any(3));  // not a block list: ignored
  EXPECT_EQ(std::any_cast<double>(received), 2.5);
}

}  // namespace
