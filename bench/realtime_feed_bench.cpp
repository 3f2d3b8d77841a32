// Account snapshots pushed through the realtime stream to the feed's `position`: how many
// events the app handles per second, and how much of that work lands on the main thread.
//
// Counters per benchmark:
//   main_us/event   main-thread CPU time spent receiving, parsing and mapping one event
//   total_us/event  CPU time of the whole process for one event, the broker's included,
//                   without the cost of building the test's snapshots
//   main_share      main_us/event over total_us/event
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <ctime>
#include <memory>
#include <string>

#include "app/api/QVPositions.h"
#include "app/core/QVAccessToken.h"
#include "app/trading/QVPusherManger.h"
#include "bench/qt_benchmark_main.h"
#include "platform/net/http_client.h"
#include "platform/runtime/event_loop.h"
#include "platform/runtime/notification_center.h"
#include "platform/runtime/settings.h"
#include "platform/services/realtime_service.h"
#include "tools/broker/server.h"
#include "tools/broker/store.h"

namespace {

constexpr int kEventsPerIteration = 50;

double cpuSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

boost::json::object accountSnapshot(int holdings, double t) {
  boost::json::object node{{"account", "DEMO-10001"}, {"account_value", 25000.0 + t},
                           {"used_margin", 1860.35},  {"converted_value", 50.0},
                           {"numAccSum", 25050.0},    {"t", t}};
  for (int i = 0; i < holdings; ++i) {
    node[std::to_string(100 + i)] = boost::json::object{{"symbol", "SYM" + std::to_string(i)},
                                                        {"product_id", 100 + i},
                                                        {"name", "产品"},
                                                        {"currency", "USD"},
                                                        {"qty", (i % 2 ? -1 : 1) * (i + 1)},
                                                        {"avg_px", 1.08345 + i},
                                                        {"price", 1.08512 + i + t * 1e-5},
                                                        {"value", 1.08512 * (i + 1)},
                                                        {"profit_and_loss", 12.5},
                                                        {"converted_profit_and_loss", 12.5},
                                                        {"leverage", 100},
                                                        {"precision", 5}};
  }
  return node;
}

// A broker with the demo account and a feed linked to it.
struct FeedRig {
  broker::Server server;
  std::shared_ptr<QVPusherManger> feed = QVPusherManger::create();
  std::string accountPath;

  FeedRig() {
    const QString base = QString::fromStdString(server.baseUrl());
    rt::AppSettings settings = rt::settings();
    settings.apiBaseUrl = base;
    settings.realtimeUrl = base;
    rt::setSettingsForTesting(settings);
    net::HttpClient::shared().setBaseUrl(QUrl(base));
    server.withStore([this](broker::Store& store) {
      // Requests send the token held in memory (the keychain is read only at launch).
      QVAccessToken::set(QString::fromStdString(store.token));
      accountPath = "accounts/" + std::to_string(store.user.id);
    });
    feed->setPositionChangeHUD([](const QString&) {});
    feed->linkWilddogClient();
    rt::runUntil([this] { return feed->position() != nullptr; }, 30);
  }

  ~FeedRig() {
    feed->removeWilddog();
    svc::RealtimeService::shared().resetForTesting();
  }

  bool reached(double t) const {
    const auto& position = feed->position();
    return position && position->t == t;
  }

  // Runs the main loop, sleeping while nothing arrives, until the snapshot stamped `t` is in.
  bool waitFor(double t) {
    if (reached(t)) return true;
    QEventLoop loop;
    auto& center = rt::NotificationCenter::defaultCenter();
    const auto observer = center.addObserver({}, QStringLiteral("QV_Notification_ReloadView"),
                                             nullptr, [&](const rt::Notification&) {
                                               if (reached(t)) loop.quit();
                                             });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    center.removeObserver(observer);
    return reached(t);
  }
};

void report(benchmark::State& state, long long events, double mainCpu, double totalCpu) {
  state.SetItemsProcessed(events);
  if (events <= 0 || totalCpu <= 0) return;
  state.counters["main_us/event"] = mainCpu / double(events) * 1e6;
  state.counters["total_us/event"] = totalCpu / double(events) * 1e6;
  state.counters["main_share"] = mainCpu / totalCpu;
}

// Each event replaces the whole account node, as the broker's service writes it.
void BM_AccountSnapshotsToPosition(benchmark::State& state) {
  FeedRig rig;
  const int holdings = int(state.range(0));
  double t = 0;
  long long events = 0;
  double mainCpu = 0;
  double totalCpu = 0;
  for (auto _ : state) {
    const double processStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double producingStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    for (int i = 0; i < kEventsPerIteration; ++i)
      rig.server.realtimeSet(rig.accountPath, accountSnapshot(holdings, ++t));
    const double consumingStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    if (!rig.waitFor(t)) {
      state.SkipWithError("the feed stopped receiving");
      break;
    }
    const double end = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    mainCpu += end - consumingStart;
    totalCpu +=
        cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart - (consumingStart - producingStart);
    events += kEventsPerIteration;
  }
  report(state, events, mainCpu, totalCpu);
}
BENCHMARK(BM_AccountSnapshotsToPosition)->Arg(0)->Arg(10)->Arg(50)->UseRealTime();

// Each event changes one figure below the node; the feed still rebuilds the whole snapshot.
void BM_AccountFigureChangesToPosition(benchmark::State& state) {
  FeedRig rig;
  const int holdings = int(state.range(0));
  double t = 0;
  rig.server.realtimeSet(rig.accountPath, accountSnapshot(holdings, t));
  long long events = 0;
  double mainCpu = 0;
  double totalCpu = 0;
  for (auto _ : state) {
    const double processStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double producingStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    for (int i = 0; i < kEventsPerIteration; ++i)
      rig.server.realtimeSet(rig.accountPath + "/t", boost::json::value(++t));
    const double consumingStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    if (!rig.waitFor(t)) {
      state.SkipWithError("the feed stopped receiving");
      break;
    }
    const double end = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    mainCpu += end - consumingStart;
    totalCpu +=
        cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart - (consumingStart - producingStart);
    events += kEventsPerIteration;
  }
  report(state, events, mainCpu, totalCpu);
}
BENCHMARK(BM_AccountFigureChangesToPosition)->Arg(0)->Arg(10)->Arg(50)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return runBenchmarksWithEventLoop(argc, argv);
}
