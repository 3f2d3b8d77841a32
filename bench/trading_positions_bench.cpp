// The open-positions page receiving account snapshots through the broker's realtime stream, as
// the trading tab hands them over: one snapshot's main-thread CPU time from its event to one
// drawn frame at scale 2 (the event, the mapping, the notification, the sort and split, the
// table's reload and layout, the drawing).
//
// BM_PositionsSnapshot/10 and /500 time the snapshots of each size; BM_PositionsSnapshotRatio
// alternates both in one run and reports main_ms_small, main_ms_large and large_over_small (the
// target is at most 1.2, and both well under a 16.7 ms frame). It also reports what reading the
// large account node costs of its snapshot, from the event the broker sent, read again the way the
// realtime client reads it: parse_share for the tree's reading of the event (the check, the node's
// value and where its children lie), map_share for what mapping the account and its holdings adds
// to that (target: parse_share at most 0.05).
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include <boost/json/object.hpp>
#include <memory>
#include <string>

#include "app/api/QVPositions.h"
#include "app/core/QVAccessToken.h"
#include "app/trading/QVPositionsViewController.h"
#include "app/trading/QVPusherManger.h"
#include "app/trading/QVTradingInterfaceFiles.h"
#include "bench/screen_frame_bench.h"
#include "platform/json/parse.h"
#include "platform/net/http_client.h"
#include "platform/runtime/event_loop.h"
#include "platform/runtime/keychain.h"
#include "platform/runtime/notification_center.h"
#include "platform/runtime/settings.h"
#include "platform/services/realtime_node.h"
#include "platform/services/realtime_records.h"
#include "platform/services/realtime_service.h"
#include "platform/services/realtime_snapshot.h"
#include "platform/services/realtime_tree.h"
#include "platform/ui/views/renderer.h"
#include "platform/ui/views/window.h"
#include "tools/broker/server.h"
#include "tools/broker/store.h"

namespace {

boost::json::object accountSnapshot(int holdings, double t) {
  boost::json::object node{{"account", "DEMO-10001"}, {"account_value", 25000.0 + t},
                           {"used_margin", 1860.35},  {"converted_value", 50.0},
                           {"numAccSum", 25050.0},    {"t", t}};
  for (int i = 0; i < holdings; ++i) {
    const double qty = (i % 3 ? 1 : -1) * (i + 1);
    node[std::to_string(1000 + i)] =
        boost::json::object{{"symbol", "SYM" + std::to_string(i)},
                            {"product_id", 1000 + i},
                            {"name", "产品" + std::to_string(i)},
                            {"currency", "USD"},
                            {"qty", qty},
                            {"avg_px", 1.08345 + i},
                            {"value", (1.08512 + i + t * 1e-5) * qty},
                            {"profit_and_loss", 12.5 - i},
                            {"converted_profit_and_loss", 12.5 - i + t * 0.01},
                            {"leverage", 100},
                            {"precision", 5}};
  }
  return node;
}

// The positions page on a phone-sized window, fed by a feed linked to a local broker.
class PositionsRig {
 public:
  PositionsRig() {
    offscreenApplication("bench_trading_positions");
    const QString base = QString::fromStdString(server_.baseUrl());
    rt::AppSettings settings = rt::settings();
    settings.apiBaseUrl = base;
    settings.realtimeUrl = base;
    rt::setSettingsForTesting(settings);
    net::HttpClient::shared().setBaseUrl(QUrl(base));
    server_.withStore([this](broker::Store& store) {
      QVAccessToken::set(QString::fromStdString(store.token));
      accountPath_ = "accounts/" + std::to_string(store.user.id);
    });
    QVTradingInterfaceFiles::registerAll();
    window_ = ui::Window::create(QRectF(0, 0, 375, 667));
    page_ = ui::ViewController::create<QVPositionsViewController>();
    window_->setRootViewController(page_);
    window_->makeKeyAndVisible();
    // What the trading tab does on every snapshot.
    observer_ = rt::NotificationCenter::defaultCenter().addObserver(
        {}, QStringLiteral("QV_Notification_ReloadView"), nullptr, [this](const rt::Notification&) {
          const auto& position = feed_->position();
          if (position && position->holds) page_->setPositionsArr(*position->holds);
        });
    feed_->setPositionChangeHUD([](const QString&) {});
    feed_->linkWilddogClient();
    rt::runUntil([this] { return feed_->position() != nullptr; }, 30);
  }
  ~PositionsRig() {
    rt::NotificationCenter::defaultCenter().removeObserver(observer_);
    window_->setRootViewController(nullptr);
    feed_->removeWilddog();
    svc::RealtimeService::shared().resetForTesting();
  }

  // Pushes one snapshot of `holdings` and answers the main thread's CPU seconds from then until
  // it is drawn; a negative answer when it never arrived.
  double snapshot(int holdings) {
    const double t = ++t_;
    server_.realtimeSet(accountPath_, accountSnapshot(holdings, t));
    const double start = threadCpuSeconds();
    if (!waitFor(t)) return -1;
    window_->layoutIfNeeded();
    benchmark::DoNotOptimize(ui::Renderer::renderWindow(*window_, 2, false));
    return threadCpuSeconds() - start;
  }

  std::size_t rows() const { return page_->roseArray().size() + page_->fallArray().size(); }

  // The data of the put event that carried the account node's current value, in a buffer with
  // room past its end as the event stream leaves it (realtime_event_stream.cpp).
  QByteArray accountEvent() const {
    const std::string event = R"({"path":"/","data":)" + server_.realtimeJson(accountPath_) + "}";
    QByteArray data;
    data.reserve(qsizetype(event.size() + jsonmap::kBodyPadding));
    data.append(event.data(), qsizetype(event.size()));
    return data;
  }

 private:
  bool reached(double t) const {
    const auto& position = feed_->position();
    return position && position->t == t;
  }
  bool waitFor(double t) {
    if (reached(t)) return true;
    QEventLoop loop;
    auto& center = rt::NotificationCenter::defaultCenter();
    const auto waiting = center.addObserver({}, QStringLiteral("QV_Notification_ReloadView"),
                                            nullptr, [&](const rt::Notification&) {
                                              if (reached(t)) loop.quit();
                                            });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    center.removeObserver(waiting);
    return reached(t);
  }

  broker::Server server_;
  std::shared_ptr<QVPusherManger> feed_ = QVPusherManger::create();
  std::string accountPath_;
  std::shared_ptr<ui::Window> window_;
  std::shared_ptr<QVPositionsViewController> page_;
  rt::ObserverId observer_ = 0;
  double t_ = 0;
};

void BM_PositionsSnapshot(benchmark::State& state) {
  PositionsRig rig;
  const int holdings = static_cast<int>(state.range(0));
  double cpu = 0;
  long long snapshots = 0;
  for (auto _ : state) {
    const double spent = rig.snapshot(holdings);
    if (spent < 0) {
      state.SkipWithError("the snapshot never arrived");
      break;
    }
    cpu += spent;
    ++snapshots;
  }
  if (snapshots > 0) state.counters["main_ms/snapshot"] = cpu / double(snapshots) * 1e3;
  state.counters["rows"] = static_cast<double>(rig.rows());
}
BENCHMARK(BM_PositionsSnapshot)->Arg(10)->Arg(500)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PositionsSnapshotRatio(benchmark::State& state) {
  PositionsRig rig;
  double small = 0;
  double large = 0;
  long long rounds = 0;
  for (auto _ : state) {
    const double smallSpent = rig.snapshot(10);
    const double largeSpent = rig.snapshot(500);
    if (smallSpent < 0 || largeSpent < 0) {
      state.SkipWithError("a snapshot never arrived");
      break;
    }
    small += smallSpent;
    large += largeSpent;
    ++rounds;
  }
  if (rounds == 0 || small <= 0) return;
  state.counters["main_ms_small"] = small / double(rounds) * 1e3;
  state.counters["main_ms_large"] = large / double(rounds) * 1e3;
  state.counters["large_over_small"] = large / small;

  // The large node as the last round left it, read again as often as there were rounds: once as
  // the tree reads an event when nobody reads the node's children as records (the check alone),
  // once as the client reads it, its holdings read as records while the event is checked, with
  // the records mapped.
  const QByteArray event = rig.accountEvent();
  const auto reading = std::make_shared<svc::realtime::ChildRecordReading>();
  const auto readRecords = [&](const svc::realtime::NodeValue& value) {
    const auto snapshot = value.text ? svc::RealtimeSnapshot::withText("account", value.text)
                                     : svc::RealtimeSnapshot("account", value.document);
    benchmark::DoNotOptimize(svc::mapSnapshot<QVPositions>(snapshot));
    benchmark::DoNotOptimize(svc::mapChildren<QVHolds>(snapshot.withChildRecordReading(reading)));
  };
  double parse = 0;
  double read = 0;
  for (long long i = 0; i < rounds; ++i) {
    const double start = threadCpuSeconds();
    const auto checked = svc::realtime::applyPutEvent({}, event);
    if (checked && checked->text) benchmark::DoNotOptimize(checked->text->children());
    const double parsed = threadCpuSeconds();
    const auto value = svc::realtime::applyPutEvent({}, event, reading->read);
    if (value) readRecords(*value);
    parse += parsed - start;
    read += threadCpuSeconds() - parsed;
    if (!checked || !value) {
      state.SkipWithError("the account event was refused");
      return;
    }
  }
  state.counters["parse_share"] = parse / large;
  state.counters["map_share"] = (read - parse) / large;
}
BENCHMARK(BM_PositionsSnapshotRatio)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
