// The product detail screen's chart, drawn as a release build draws it off screen at scale 2, at
// the size it has on the 375 × 667 detail screen (375 × 232.76: the portrait chart screen is
// 264.5 high there, of which the period bar takes 0.12).
//
// The reference is one draw of the minute chart of a product that trades round the clock (its
// session "00:00"–"23:59", 1,439 minutes, every one quoted). Each case reports its ratio to the
// reference measured in the same run:
// - BM_MinuteAnswerOneQuoteLonger: a minute answer one quote longer than the one shown, from its
//   conversion's completion to the frame drawn (main thread: install and draw); the conversion
//   itself, which runs off the main thread, is reported beside it as conversion_ms.
// - BM_SwitchToALoadedPeriod: switching to the week chart whose data is loaded (the answer
//   handed to the chart shows that chart at once with its data) to the frame drawn, against one
//   draw of that week chart.
// - BM_TickOnAnOpenDetailScreen: one accepted tick applied to an open detail screen showing that
//   chart, with the redraw it causes (every view it marked for display), on the main thread; no
//   chart is among what it redraws.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QUrl>
#include <boost/json.hpp>
#include <chrono>
#include <cmath>
#include <memory>

#include "app/api/QVPrice.h"
#include "app/api/QVProduct.h"
#include "app/detail/QVMarketDetialViewController.h"
#include "app/detail/chart/QVChartDataHelper.h"
#include "app/detail/chart/QVChartPortraitViewController.h"
#include "app/detail/chart/QVChartView.h"
#include "chartengine/viewport/Animator.h"
#include "chartengine/views/BarLineChartViewBase.h"
#include "chartengine/views/CandleStickChartView.h"
#include "chartengine/views/LineChartView.h"
#include "platform/net/http_client.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/device.h"
#include "platform/runtime/dispatch.h"
#include "platform/runtime/event_loop.h"
#include "platform/runtime/settings.h"
#include "platform/services/realtime_snapshot.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/views/renderer.h"
#include "platform/ui/views/view.h"
#include "platform/ui/views/window.h"
#include "tools/broker/server.h"

namespace {

constexpr double kScale = 2.0;
const QRectF kChartFrame(0, 0, 375, 264.5 * 0.88);
constexpr int kDayMinutes = 1439;

QGuiApplication& application() {
  static int argc = 1;
  static char name[] = "bench_detail_chart";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  return app;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// The minute answer of a round-the-clock product with its first `quotes` minutes quoted.
std::shared_ptr<QVLineData> minuteAnswer(int quotes) {
  auto data = std::make_shared<QVLineData>();
  data->chartType = QVChartView::Minute;
  data->message = std::make_shared<QVPrices>();
  data->message->banner = {QStringLiteral("00:00"), QString(), QStringLiteral("23:59")};
  for (int minute = 0; minute < quotes; ++minute) {
    auto point = std::make_shared<QVPrice>();
    point->tradeDate = QStringLiteral("2017-05-08T%1:%2:00+0000")
                           .arg(minute / 60, 2, 10, QLatin1Char('0'))
                           .arg(minute % 60, 2, 10, QLatin1Char('0'));
    point->currentPrice = 1.085 + 0.004 * std::sin(minute / 41.0) + 0.001 * std::sin(minute / 6.7);
    data->message->list.push_back(point);
  }
  return data;
}

std::shared_ptr<QVBarData> weekAnswer() {
  auto data = std::make_shared<QVBarData>();
  data->chartType = QVChartView::Week;
  for (int week = 0; week < 60; ++week) {
    auto candle = std::make_shared<QVPrice>();
    const double open = 1.08 + 0.01 * std::sin(week / 5.0);
    const double close = open + 0.004 * std::sin(week * 1.7);
    candle->dt = QStringLiteral("2016-%1-01").arg(1 + week % 12, 2, 10, QLatin1Char('0'));
    candle->openPrice = open;
    candle->closePrice = close;
    candle->upPrice = std::max(open, close) + 0.002;
    candle->lowPrice = std::min(open, close) - 0.002;
    data->message.push_back(candle);
  }
  return data;
}

// Ends every chart's build-up animation at once.
void finishAnimations(QVChartView& view) {
  for (int period = QVChartView::Minute; period <= QVChartView::Month; ++period)
    view.chartOfPeriod(period)->chartAnimator()->stop();
}

// Installs a converted minute answer as its conversion's completion does, its animation finished.
void installMinute(QVChartView& view, QVChartDataHelper::LineResult result) {
  view.installLineResult(QVChartView::Minute, std::move(result.formatter), result.texts,
                         std::move(result.data), result.limit);
  finishAnimations(view);
}

// A chart view at the detail screen's size with the round-the-clock minute chart installed and
// its build-up animation finished.
struct Fixture {
  Fixture() {
    application();
    view = ui::View::create<QVChartView>(kChartFrame);
    show(minuteAnswer(kDayMinutes));
  }

  // The answer handed to the chart as the chart screen hands it, converted and installed.
  void show(const std::shared_ptr<QVLineData>& answer) {
    view->setMinData(answer);
    drain();
  }
  // Runs the main queue until the conversions started have been installed.
  void drain() {
    rt::runUntil([] { return rt::dispatch::pendingTasks() == 0; }, 10);
    rt::runUntil([] { return false; }, 0.01);
    rt::runUntil([] { return rt::dispatch::pendingTasks() == 0; }, 10);
    finishAnimations(*view);
  }
  // One frame with the shown chart drawn anew (not its picture of the last frame).
  QImage draw() {
    if (const auto period = view->shownPeriod()) view->chartOfPeriod(*period)->setNeedsDisplay();
    return ui::Renderer::render(*view, kScale);
  }

  rt::ManualClockScope clock;
  std::shared_ptr<QVChartView> view;
};

double referenceDrawMs(Fixture& fixture) {
  constexpr int kRounds = 20;
  benchmark::DoNotOptimize(fixture.draw());  // the first frame after new data lays it out
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i)
    benchmark::DoNotOptimize(fixture.draw());
  return millisecondsSince(start) / kRounds;
}

void BM_DrawFullDayMinuteChart(benchmark::State& state) {
  Fixture fixture;
  for (auto _ : state)
    benchmark::DoNotOptimize(fixture.draw());
}
BENCHMARK(BM_DrawFullDayMinuteChart)->Unit(benchmark::kMillisecond);

void BM_MinuteAnswerOneQuoteLonger(benchmark::State& state) {
  Fixture fixture;
  const double reference = referenceDrawMs(fixture);
  const auto shorter = minuteAnswer(kDayMinutes - 1);
  const auto longer = minuteAnswer(kDayMinutes);
  double conversionTotal = 0;
  double appliedTotal = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fixture.show(shorter);
    auto start = std::chrono::steady_clock::now();
    auto converted = QVChartDataHelper::buildMinuteLineData(*longer);
    conversionTotal += millisecondsSince(start);
    state.ResumeTiming();
    start = std::chrono::steady_clock::now();
    installMinute(*fixture.view, std::move(converted));
    benchmark::DoNotOptimize(fixture.draw());
    appliedTotal += millisecondsSince(start);
  }
  const double iterations = double(state.iterations());
  state.counters["reference_ms"] = reference;
  state.counters["applied_ms"] = appliedTotal / iterations;
  state.counters["conversion_ms"] = conversionTotal / iterations;
  state.counters["ratio"] = appliedTotal / iterations / reference;
}
BENCHMARK(BM_MinuteAnswerOneQuoteLonger)->Unit(benchmark::kMillisecond);

void BM_SwitchToALoadedPeriod(benchmark::State& state) {
  Fixture fixture;
  const auto week = weekAnswer();
  fixture.view->setWeekData(week);
  fixture.drain();
  benchmark::DoNotOptimize(fixture.draw());

  // The week chart's own draw is measured in the same rounds, right after each switch and its
  // conversion, so both see the same caches (the minute chart is shown between rounds).
  double switchTotal = 0;
  double weekDrawTotal = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fixture.show(fixture.view->minData());
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    fixture.view->setWeekData(week);
    benchmark::DoNotOptimize(fixture.draw());
    switchTotal += millisecondsSince(start);
    state.PauseTiming();
    fixture.drain();  // the week answer's own conversion lands after the frame
    start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(fixture.draw());
    weekDrawTotal += millisecondsSince(start);
    state.ResumeTiming();
  }
  const double iterations = double(state.iterations());
  state.counters["week_draw_ms"] = weekDrawTotal / iterations;
  state.counters["switch_ms"] = switchTotal / iterations;
  state.counters["ratio"] = switchTotal / weekDrawTotal;
}
BENCHMARK(BM_SwitchToALoadedPeriod)->Unit(benchmark::kMillisecond);

// --- A tick applied to an open detail screen, with the redraw it causes, on the main thread:
// the EUR/USD screen loaded from a broker on a loopback port, its portrait chart showing the
// round-the-clock minute chart, one frame drawn; then each tick (a value event of the product's
// node, newer than the last) is applied and every view it marked for display is drawn again.
// The chart must not be among them: chart_redraws counts the frames that drew a chart.

// Draws every visible view below `view` whose layer waits for display (its subviews with it)
// and answers how many of those lie in `chart`.
int drawMarkedViews(ui::View& view, const ui::View* chart, bool inChart = false) {
  if (view.isHidden()) return 0;
  inChart = inChart || &view == chart;
  if (view.layer().needsDisplay()) {
    benchmark::DoNotOptimize(ui::Renderer::render(view, kScale));
    return inChart ? 1 : 0;
  }
  int charts = 0;
  for (const auto& subview : view.subviews())
    charts += drawMarkedViews(*subview, chart, inChart);
  return charts;
}

struct DetailScreen {
  DetailScreen() {
    application();
    rt::Device::current().setScreenSizeForTesting(QSizeF(375, 667));
    rt::AppSettings settings = rt::settings();
    settings.apiBaseUrl = QString::fromStdString(server.baseUrl());
    settings.realtimeUrl = settings.apiBaseUrl;
    rt::setSettingsForTesting(settings);
    net::HttpClient::shared().setBaseUrl(QUrl(settings.apiBaseUrl));
    window = ui::Window::create(QRectF(0, 0, 375, 667));
    screen = ui::ViewController::create<QVMarketDetialViewController>();
    auto product = std::make_shared<QVProduct>();
    product->id = 101;
    product->symbol = QStringLiteral("EUR/USD");
    screen->setProduct(product);
    window->setRootViewController(ui::ViewController::create<ui::NavigationController>(screen));
    window->makeKeyAndVisible();
    rt::runUntil([this] { return screen->detialModel() && screen->t(); }, 10);
    if (!screen->detialModel()) return;
    t = *screen->t();
    const auto chart = screen->chartPortraitViewController()->chartView();
    chartView = chart.get();
    // The chart's own answer lands first, then the full day replaces it.
    rt::runUntil([] { return net::HttpClient::shared().requestsInFlight() == 0; }, 10);
    rt::runUntil([] { return rt::dispatch::pendingTasks() == 0; }, 10);
    installMinute(*chart, QVChartDataHelper::buildMinuteLineData(*minuteAnswer(kDayMinutes)));
    benchmark::DoNotOptimize(ui::Renderer::renderWindow(*window, kScale, false));
  }
  ~DetailScreen() {
    window->setRootViewController(nullptr);
    screen.reset();
    rt::runUntilIdle();
  }

  // The next value event of the product's node: a price one step away, a newer time stamp.
  svc::RealtimeSnapshot nextTick() {
    t += 1;
    price = price > 1.09 ? 1.08 : price + 0.00001;
    const boost::json::object value{{"t", t},
                                    {"price", price},
                                    {"bid_price", price - 0.00006},
                                    {"offer_price", price + 0.00006},
                                    {"precision", 5}};
    return svc::RealtimeSnapshot(QStringLiteral("eur-usd"),
                                 std::make_shared<const boost::json::value>(value));
  }

  rt::ManualClockScope clock;
  broker::Server server;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<QVMarketDetialViewController> screen;
  const ui::View* chartView = nullptr;
  double t = 0;
  double price = 1.08;
};

void BM_TickOnAnOpenDetailScreen(benchmark::State& state) {
  double reference = 0;
  {
    Fixture chart;
    reference = referenceDrawMs(chart);
  }
  DetailScreen detail;
  if (!detail.screen->detialModel() || !detail.chartView) {
    state.SkipWithError("the detail screen did not load");
    return;
  }
  double appliedTotal = 0;
  int chartRedraws = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const svc::RealtimeSnapshot tick = detail.nextTick();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    detail.screen->applyProductTick(tick);
    detail.window->layoutIfNeeded();
    chartRedraws += drawMarkedViews(*detail.window, detail.chartView);
    appliedTotal += millisecondsSince(start);
  }
  if (detail.screen->t() != detail.t) state.SkipWithError("a tick was not applied");
  const double iterations = double(state.iterations());
  state.counters["reference_ms"] = reference;
  state.counters["applied_ms"] = appliedTotal / iterations;
  state.counters["chart_redraws"] = chartRedraws;
  state.counters["ratio"] = appliedTotal / iterations / reference;
}
BENCHMARK(BM_TickOnAnOpenDetailScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
