#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "platform/runtime/clock.h"
#include "platform/runtime/timer.h"

// Cost of one timer tick through the main run loop, on the manual clock.
static void BM_TimerTick(benchmark::State& state) {
  int argc = 0;
  QCoreApplication app(argc, nullptr);
  rt::ManualClockScope time;
  long ticks = 0;
  auto timer = rt::Timer::scheduled(0.01, true, [&](rt::Timer&) { ++ticks; });
  for (auto _ : state) time.advance(0.01);
  timer->invalidate();
  state.SetItemsProcessed(ticks);
}
BENCHMARK(BM_TimerTick);

BENCHMARK_MAIN();
