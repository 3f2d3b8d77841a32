// One realtime node with many observers (a list of cells, each watching the same product): the
// time from the broker's write to the last observer's delivery, per event. Delivery looks each
// observer up by its handle, so the cost grows with the observers, not with their square.
//
// Counters:
//   us/event       wall time per event, all observers served
//   ns/delivery    the same per observer
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTimer>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <chrono>
#include <memory>

#include "bench/qt_benchmark_main.h"
#include "platform/services/realtime_reference.h"
#include "platform/services/realtime_service.h"
#include "tools/broker/server.h"

namespace {

constexpr int kEventsPerIteration = 20;
constexpr char kNode[] = "products/bench";

double stamp(const svc::RealtimeSnapshot& snapshot) {
  const auto* node = snapshot.valueInExportFormat()->if_object();
  const auto* t = node ? node->if_contains("t") : nullptr;
  return t ? t->to_number<double>() : -1;
}

void BM_EventToManyObservers(benchmark::State& state) {
  broker::Server server;
  const int observers = int(state.range(0));
  double t = 0;
  server.realtimeSet(kNode, boost::json::object{{"t", t}});
  const auto node = svc::RealtimeReference::withUrl(QString::fromStdString(server.baseUrl()) +
                                                    QLatin1Char('/') + QLatin1String(kNode));
  // Observers are served in the order they came, so the last one hears each event last.
  double lastSeen = -1;
  QEventLoop* waiting = nullptr;
  double awaited = 0;
  for (int i = 0; i + 1 < observers; ++i)
    node->observeValue(
        [](const svc::RealtimeSnapshot& snapshot) { benchmark::DoNotOptimize(stamp(snapshot)); });
  node->observeValue([&](const svc::RealtimeSnapshot& snapshot) {
    lastSeen = stamp(snapshot);
    if (waiting && lastSeen >= awaited) waiting->quit();
  });
  auto waitFor = [&](double value) {
    if (lastSeen >= value) return true;
    QEventLoop loop;
    waiting = &loop;
    awaited = value;
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    waiting = nullptr;
    return lastSeen >= value;
  };
  if (!waitFor(0)) state.SkipWithError("the node never arrived");

  using Clock = std::chrono::steady_clock;
  Clock::duration spent{};
  long long events = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    for (int i = 0; i < kEventsPerIteration; ++i) {
      server.realtimeSet(kNode, boost::json::object{{"t", ++t}});
      if (!waitFor(t)) {
        state.SkipWithError("the observers stopped hearing");
        break;
      }
    }
    spent += Clock::now() - start;
    events += kEventsPerIteration;
  }
  node->removeAllObservers();
  svc::RealtimeService::shared().resetForTesting();
  const double us = std::chrono::duration<double, std::micro>(spent).count();
  if (events > 0) {
    state.counters["us/event"] = us / double(events);
    state.counters["ns/delivery"] = us * 1000.0 / double(events) / double(observers);
  }
  state.SetItemsProcessed(events);
}
BENCHMARK(BM_EventToManyObservers)->Arg(10)->Arg(300)->Arg(3000)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return runBenchmarksWithEventLoop(argc, argv);
}
