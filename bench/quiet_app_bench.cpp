// What the program costs while nothing changes, and whether a long session grows.
//
// - BM_QuietSecondOverBareWindow: the market tab signed in, shown in the desktop window, with
//   nothing moving: the main thread's CPU time per second of the event loop, against the same
//   for a bare window of the phone's size. Reports app_cpu_ms_per_s, bare_cpu_ms_per_s and
//   app_over_bare (the goal is at most 1.1; both near nothing once no frame is drawn).
// - BM_DetailScreenSoak: the product screen of EUR/USD fed a live tick every second for 20
//   minutes of the manual clock (its presence ping every minute included), the screen drawn
//   as the desktop window draws it after each tick. Reports rss_mb_after_warmup, rss_mb_at_end
//   and growth_percent, from the end of the first two minutes to the end (the goal is under 2).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <boost/json/object.hpp>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

#include "app/api/QVProduct.h"
#include "app/base/MainNavigationController.h"
#include "app/core/QVAccessToken.h"
#include "app/detail/QVMarketDetialViewController.h"
#include "app/market/QVMarketViewController.h"
#include "app/trading/QVTradingInterfaceFiles.h"
#include "platform/net/http_client.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/event_loop.h"
#include "platform/runtime/keychain.h"
#include "platform/services/realtime_reference.h"
#include "platform/services/realtime_snapshot.h"
#include "platform/ui/desktop/desktop_shell.h"
#include "platform/ui/views/renderer.h"
#include "platform/ui/views/window.h"
#include "tools/broker/server.h"
#include "tools/broker/store.h"

namespace {

// The program's environment: a throw-away data folder, keychain items in memory, off screen.
void application() {
  static QTemporaryDir dataRoot;
  qputenv("QV_DATA_DIR", dataRoot.path().toUtf8());
  qputenv("QV_KEYCHAIN", "memory");
}

double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The main thread's CPU milliseconds per second while the event loop runs `seconds`.
double cpuMsPerSecondOfLoop(double seconds) {
  const double start = threadCpuSeconds();
  rt::runUntil([] { return false; }, seconds);
  return (threadCpuSeconds() - start) * 1000 / seconds;
}

double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long long size = 0;
  long long resident = 0;
  statm >> size >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The app's requests go to a broker of its own; the demo user is signed in (the token is all
// the screens' requests need).
struct SignedInApp {
  SignedInApp() {
    application();
    rt::Keychain::useMemoryBackendForTesting();
    QVTradingInterfaceFiles::registerAll();
    net::HttpClient::shared().setBaseUrl(QUrl(QString::fromStdString(broker.baseUrl())));
    std::string token;
    broker.withStore([&](broker::Store& store) { token = store.token; });
    QVAccessToken::set(QString::fromStdString(token));
    window = ui::Window::create(QRectF(0, 0, 375, 667));
    window->setBackgroundColor(Qt::white);
  }
  ~SignedInApp() {
    window->setRootViewController(nullptr);
    QVAccessToken::clear();
  }
  void show(std::shared_ptr<ui::ViewController> root) {
    window->setRootViewController(ui::ViewController::create<MainNavigationController>(root));
    window->makeKeyAndVisible();
    rt::runUntil([] { return net::HttpClient::shared().requestsInFlight() == 0; }, 20);
  }

  broker::Server broker;
  std::shared_ptr<ui::Window> window;
};

// A plain phone-sized window painted white: what any program's window costs.
class BareWindow : public QRasterWindow {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(QRect(QPoint(0, 0), size()), Qt::white);
  }
};

void BM_QuietSecondOverBareWindow(benchmark::State& state) {
  constexpr double kSeconds = 2;
  double app = 0;
  double bare = 0;
  for (auto _ : state) {
    {
      SignedInApp program;
      ui::DesktopShell shell;
      shell.show();
      program.show(ui::ViewController::create<QVMarketViewController>());
      rt::runUntil([] { return false; }, 0.5);  // the first frames
      app = cpuMsPerSecondOfLoop(kSeconds);
    }
    {
      BareWindow window;
      window.resize(375, 667);
      window.show();
      rt::runUntil([] { return false; }, 0.5);
      bare = cpuMsPerSecondOfLoop(kSeconds);
    }
  }
  state.counters["app_cpu_ms_per_s"] = app;
  state.counters["bare_cpu_ms_per_s"] = bare;
  // A bare window costs next to nothing; below a hundredth of a millisecond it counts as that.
  state.counters["app_over_bare"] = std::max(app, 0.01) / std::max(bare, 0.01);
}
BENCHMARK(BM_QuietSecondOverBareWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DetailScreenSoak(benchmark::State& state) {
  const int seconds = static_cast<int>(state.range(0));
  constexpr int kWarmup = 120;
  double afterWarmup = 0;
  double atEnd = 0;
  for (auto _ : state) {
    SignedInApp program;
    rt::ManualClockScope clock;
    auto product = std::make_shared<QVProduct>();
    product->id = 101;
    auto screen = ui::ViewController::create<QVMarketDetialViewController>();
    screen->setProduct(product);
    program.show(screen);

    // Observers hear an event in the order they subscribed: once this one has, the screen has.
    const std::string node = "products/eur-usd";
    const auto listener = svc::RealtimeReference::withUrl(
        QString::fromStdString(program.broker.baseUrl() + "/" + node));
    int heard = 0;
    listener->observeValue([&](const svc::RealtimeSnapshot&) { ++heard; });
    rt::runUntil([&] { return heard > 0; }, 10);

    double t = 2e9;
    for (int second = 1; second <= seconds; ++second) {
      const int before = heard;
      const double price = 1.085 + 0.001 * (second % 17) / 17.0;
      program.broker.realtimeSet(
          node, boost::json::object{
                    {"price", price}, {"current_price", price}, {"precision", 5}, {"t", t += 1}});
      rt::runUntil([&] { return heard > before; }, 10);
      clock.advance(1);
      ui::Renderer::renderScreen(1, true);
      if (second == kWarmup) afterWarmup = residentMegabytes();
    }
    atEnd = residentMegabytes();
    listener->removeAllObservers();
  }
  state.counters["rss_mb_after_warmup"] = afterWarmup;
  state.counters["rss_mb_at_end"] = atEnd;
  state.counters["growth_percent"] =
      afterWarmup > 0 ? (atEnd - afterWarmup) / afterWarmup * 100 : 0;
}
BENCHMARK(BM_DetailScreenSoak)->Arg(20 * 60)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The application object lives in main, so it goes before the statics it leaves behind.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  QGuiApplication app(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
