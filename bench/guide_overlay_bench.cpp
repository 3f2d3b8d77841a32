// One frame of the trading tab under the guided tour's step-4 overlay (the dim layer masked
// around the position band, the blinking highlight, the bobbing arrow and the prompt) at scale
// 2: a sixtieth of a second of the animations, then the picture of the window. Counters:
// tour_ms, that frame, plain_ms, the same frame with the overlay hidden, and their ratio, in
// processor time, alternating in one run.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/base/AppDelegate.h"
#include "app/base/MainNavigationController.h"
#include "app/guide/TradeGuideView.h"
#include "app/trading/QVTransactionViewController.h"
#include "bench/screen_frame_bench.h"
#include "platform/graphics/font.h"
#include "platform/runtime/clock.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/animation_driver.h"
#include "platform/ui/views/renderer.h"
#include "platform/ui/views/window.h"

namespace {

std::shared_ptr<ui::Label> label(const QString& text, double size, const QColor& color,
                                 const QRectF& frame) {
  auto view = ui::View::create<ui::Label>(frame);
  view->setFont(gfx::Font::system(size));
  view->setTextColor(color);
  view->setText(text);
  return view;
}

// The trading tab with a page of positions: eight rows of 59 points under its header.
struct TradingTab {
  std::shared_ptr<AppDelegate> app = std::make_shared<AppDelegate>();
  std::shared_ptr<ui::Window> window = ui::Window::create(QRectF(0, 0, 375, 667));
  std::shared_ptr<QVTransactionViewController> tab =
      ui::ViewController::create<QVTransactionViewController>();

  TradingTab() {
    AppDelegate::install(app);
    app->setWindow(window);
    window->setRootViewController(ui::ViewController::create<MainNavigationController>(tab));
    window->makeKeyAndVisible();
    const auto view = tab->view();
    for (int i = 0; i < 8; ++i) {
      auto row = ui::View::create<ui::View>(QRectF(0, 306 + i * 59, 375, 59));
      row->setBackgroundColor(Qt::white);
      row->addSubview(label(QStringLiteral("欧元美元 %1").arg(i), 15, QColor("#333333"),
                            QRectF(12, 8, 150, 20)));
      row->addSubview(label(QStringLiteral("买入 %1手").arg(10 + i), 12, QColor("#999999"),
                            QRectF(12, 32, 150, 16)));
      row->addSubview(
          label(QStringLiteral("+%1.25").arg(i), 16, QColor("#ec3627"), QRectF(260, 18, 100, 22)));
      view->addSubview(row);
    }
    window->layoutIfNeeded();
  }
  ~TradingTab() {
    window->setRootViewController(nullptr);
    AppDelegate::install(nullptr);
  }
};

void BM_TradingTabUnderTheTourFrame(benchmark::State& state) {
  offscreenApplication("bench_guide_overlay");
  rt::ManualClockScope clock;
  TradingTab ui;
  auto overlay = ui::View::create<TradeGuideView>(QRectF(0, 0, 375, 667), 2);
  ui.window->addSubview(overlay);
  clock.advance(1.5);  // past the fade-in: the overlay as it stays
  ui::AnimationDriver::shared().update();

  const auto frame = [&] {
    const double start = processMilliseconds();
    clock.advance(1.0 / 60);
    ui::AnimationDriver::shared().update();
    benchmark::DoNotOptimize(ui::Renderer::renderWindow(*ui.window, 2));
    return processMilliseconds() - start;
  };
  double tourTotal = 0;
  double plainTotal = 0;
  for (auto _ : state) {
    overlay->setHidden(false);
    const double tourMs = frame();
    overlay->setHidden(true);
    plainTotal += frame();
    tourTotal += tourMs;
    state.SetIterationTime(tourMs / 1000.0);
  }
  overlay->teardown();
  overlay->removeFromSuperview();
  state.counters["tour_ms"] = benchmark::Counter(tourTotal, benchmark::Counter::kAvgIterations);
  state.counters["plain_ms"] = benchmark::Counter(plainTotal, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = plainTotal > 0 ? tourTotal / plainTotal : 0.0;
  state.SetLabel("375x667 at scale 2; the ratio must stay at or below 1.5");
}
BENCHMARK(BM_TradingTabUnderTheTourFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
