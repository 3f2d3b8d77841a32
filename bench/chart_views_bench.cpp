#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>
#include <vector>

#include "chartengine/data/ChartDataEntry.h"
#include "chartengine/data/LineChartData.h"
#include "chartengine/data/LineChartDataSet.h"
#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "chartengine/views/LineChartView.h"

namespace chartengine {
namespace {

QGuiApplication& application() {
  static int argc = 1;
  static char name[] = "bench_chart_views";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  return app;
}

constexpr int kEntries = 100000;

std::shared_ptr<LineChartView> chartOf(int entries) {
  std::vector<ChartDataEntryPtr> values;
  values.reserve(entries);
  for (int i = 0; i < entries; ++i)
    values.push_back(ChartDataEntry::createWithX(i, i % 97));
  auto chart = ui::View::create<LineChartView>(QRectF(0, 0, 375, 300));
  chart->setData(LineChartData::createWithDataSet(
      LineChartDataSet::createWithValues(std::move(values), QStringLiteral("bench"))));
  return chart;
}

// One pan frame of a chart of 100,000 entries that shows `range(0)` of them: the touch matrix
// moves by one point through the viewport's refresh (clamp and redraw request), the visible x
// range is read, and the visible entries are converted to points as a renderer does.
void BM_PanFrame(benchmark::State& state) {
  application();
  const auto chart = chartOf(kEntries);
  const auto visible = static_cast<double>(state.range(0));
  chart->zoomWithScaleX(kEntries / visible, 1, 0, 0);
  const auto handler = chart->viewPortHandler();
  const auto transformer = chart->getTransformer(AxisDependency::left);
  const auto set = chart->data()->getDataSetByIndex(0);
  std::vector<QPointF> points;
  points.reserve(static_cast<std::size_t>(state.range(0)) + 2);
  double step = -1;

  for (auto _ : state) {
    const ui::AffineTransform moved =
        handler->touchMatrix().concat(ui::AffineTransform::makeTranslation(step, 0));
    // Pans back and forth within the data: the step turns at either end.
    if (handler->refreshWithNewMatrix(moved, chart.get(), true).tx != moved.tx) step = -step;

    const double low = chart->lowestVisibleX();
    const double high = chart->highestVisibleX();
    const qint64 from = set->entryIndexWithX(low, ChartDataSetRounding::down);
    const qint64 to = set->entryIndexWithX(high, ChartDataSetRounding::up);
    points.clear();
    for (qint64 i = from; i >= 0 && i <= to; ++i) {
      const auto entry = set->entryForIndex(i);
      points.emplace_back(entry->x(), entry->y());
    }
    transformer->convertValuePointsToPixels(points);
    benchmark::DoNotOptimize(points.data());
  }
  state.counters["visible"] = static_cast<double>(points.size());
}
BENCHMARK(BM_PanFrame)->Arg(100)->Arg(1000)->Arg(kEntries);

// The matrix work alone: a refresh and a value-to-pixel matrix.
void BM_RefreshAndCompose(benchmark::State& state) {
  application();
  const auto chart = chartOf(1000);
  chart->zoomWithScaleX(10, 1, 0, 0);
  const auto handler = chart->viewPortHandler();
  const auto transformer = chart->getTransformer(AxisDependency::left);
  for (auto _ : state) {
    handler->refreshWithNewMatrix(handler->touchMatrix(), chart.get(), true);
    benchmark::DoNotOptimize(transformer->valueToPixelMatrix());
  }
}
BENCHMARK(BM_RefreshAndCompose);

}  // namespace
}  // namespace chartengine

BENCHMARK_MAIN();
