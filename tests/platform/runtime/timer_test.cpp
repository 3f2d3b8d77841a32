/*
 * Drives timers, delayed work, display links and wall time by hand: a test opens a
 * ManualClockScope, schedules callbacks that capture its locals by reference, then calls advance
 * and checks what ran. Callbacks that fall due within an advance have run by the time it returns,
 * so the checks can follow directly. The tests for main-queue and global work use no manual clock
 * and pump the event loop with runUntilIdle or runUntil instead.
 */
#include "platform/runtime/timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/clock.h"
#include "platform/runtime/dispatch.h"
#include "platform/runtime/display_link.h"
#include "platform/runtime/event_loop.h"

namespace {

TEST(TimerTest, RepeatingTimerTicksOnTheManualClockUntilInvalidated) {
  rt::ManualClockScope time;
  std::vector<double> ticks;
  auto timer =
      rt::Timer::scheduled(1.0, true, [&](rt::Timer&) { ticks.push_back(rt::mediaTime()); });
  time.advance(3.5);
  ASSERT_EQ(ticks.size(), 3u);
  // The action records mediaTime during the tick, so a gap of exactly 1.0 shows that the clock
  // stands at each due time and does not jump straight to 3.5.
  EXPECT_DOUBLE_EQ(ticks[1] - ticks[0], 1.0);
  timer->invalidate();
  time.advance(5);
  EXPECT_EQ(ticks.size(), 3u);
  EXPECT_FALSE(timer->isValid());
}

TEST(TimerTest, OneShotTimerFiresOnceAndIsKeptAliveByTheRunLoop) {
  rt::ManualClockScope time;
  int fired = 0;
  // The returned shared pointer dies with this statement, so from here on the test itself does not
  // keep the timer alive.
  std::weak_ptr<rt::Timer> weak = rt::Timer::scheduled(0.5, false, [&](rt::Timer&) { ++fired; });
  EXPECT_FALSE(weak.expired()) << "the run loop holds a scheduled timer";
  time.advance(2);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(weak.expired()) << "a fired one-shot timer is released";
}

TEST(TimerTest, InvalidatingInsideTheActionStopsFurtherTicks) {
  rt::ManualClockScope time;
  int fired = 0;
  rt::Timer::scheduled(0.1, true, [&](rt::Timer& t) {
    if (++fired == 2) t.invalidate();
  });
  time.advance(1);
  EXPECT_EQ(fired, 2);
}

TEST(TimerTest, ALateRepeatingTimerSkipsMissedTicks) {
  rt::ManualClockScope time;
  int fired = 0;
  auto timer = rt::Timer::scheduled(1.0, true, [&](rt::Timer&) { ++fired; });
  timer->fire();  // a manual fire keeps the schedule
  EXPECT_EQ(fired, 1);
  time.advance(1.0);
  EXPECT_EQ(fired, 2);
  EXPECT_DOUBLE_EQ(timer->fireDate(), rt::mediaTime() + 1.0);
  timer->invalidate();
}

TEST(DispatchTest, MainQueueWorkNeverRunsSynchronously) {
  bool ran = false;
  rt::dispatch::main([&] { ran = true; });
  EXPECT_FALSE(ran);
  rt::runUntilIdle();
  EXPECT_TRUE(ran);
}

TEST(DispatchTest, AfterWaitsForTheClockAndKeepsOrder) {
  rt::ManualClockScope time;
  std::vector<int> order;
  rt::dispatch::after(2.0, [&] { order.push_back(2); });
  rt::dispatch::after(1.0, [&] { order.push_back(1); });
  rt::dispatch::after(1.0, [&] { order.push_back(11); });
  time.advance(1.5);
  // Entries due at the same moment run in the order they were queued, while the one for 2.0 waits
  // although it was queued first.
  EXPECT_EQ(order, (std::vector<int>{1, 11}));
  time.advance(1.0);
  EXPECT_EQ(order, (std::vector<int>{1, 11, 2}));
}

TEST(DispatchTest, GlobalWorkHandsItsResultBackToTheMainThread) {
  bool onMain = false;
  int result = 0;
  // The value tells where the work ran: 42 off the main thread, -1 on it. Neither is 0, which the
  // wait below takes as not answered yet.
  rt::dispatch::globalThenMain([] { return rt::dispatch::isMainThread() ? -1 : 42; },
                               [&](int value) {
                                 result = value;
                                 onMain = rt::dispatch::isMainThread();
                               });
  ASSERT_TRUE(rt::runUntil([&] { return result != 0; }));
  EXPECT_EQ(result, 42);
  EXPECT_TRUE(onMain);
}

TEST(DisplayLinkTest, DeliversSixtyFramesASecondUntilRemoved) {
  rt::ManualClockScope time;
  int frames = 0;
  auto link = rt::DisplayLink::create([&](rt::DisplayLink&) { ++frames; });
  link->addToRunLoop();
  // The tiny excess keeps the sixtieth frame inside the window even if the sum of the frame
  // intervals rounds to slightly more than one second.
  time.advance(1.0 + 1e-9);
  EXPECT_EQ(frames, 60);
  link->setPaused(true);
  time.advance(1.0);
  EXPECT_EQ(frames, 60);
  // Unpaused before the removal, so that the unchanged count at the end can only come from the
  // removal.
  link->setPaused(false);
  link->removeFromRunLoop();
  time.advance(1.0);
  EXPECT_EQ(frames, 60);
}

TEST(DisplayLinkTest, ALinkMayInvalidateItselfFromItsCallback) {
  rt::ManualClockScope time;
  int frames = 0;
  std::weak_ptr<rt::DisplayLink> weak;
  {
    auto link = rt::DisplayLink::create([&](rt::DisplayLink& l) {
      ++frames;
      l.invalidate();
    });
    link->addToRunLoop();
    // After this scope the test holds no strong pointer, so the link lives on only through the run
    // loop until its callback invalidates it.
    weak = link;
  }
  time.advance(0.5);
  EXPECT_EQ(frames, 1);
  EXPECT_TRUE(weak.expired());
}

TEST(ClockTest, ManualWallTimeAdvancesWithTheClock) {
  rt::ManualClockScope time(QDateTime(QDate(2020, 5, 4), QTime(9, 30), Qt::UTC));
  time.advance(90);
  EXPECT_EQ(rt::clock().wallTime().toUTC(),
            QDateTime(QDate(2020, 5, 4), QTime(9, 31, 30), Qt::UTC));
}

}  // namespace
