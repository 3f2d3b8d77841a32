#include <benchmark/benchmark.h>

#include <QPointF>
#include <cmath>
#include <vector>

#include "chartengine/data/ChartData.h"
#include "chartengine/data/ChartDataSet.h"
#include "chartengine/data/DataApproximator.h"

namespace chartengine {
namespace {

constexpr int kEntries = 1'000'000;

std::shared_ptr<ChartDataSet> bigDataSet() {
  std::vector<ChartDataEntryPtr> entries;
  entries.reserve(kEntries);
  for (int i = 0; i < kEntries; ++i)
    entries.push_back(ChartDataEntry::createWithX(i, 100 + 10 * std::sin(i * 0.001)));
  return ChartDataSet::createWithValues(std::move(entries));
}

const std::shared_ptr<ChartDataSet>& sharedDataSet() {
  static const auto set = bigDataSet();
  return set;
}

// One lookup of the entry nearest to an x, as a touch or a visible-range bound asks for it.
void BM_EntryForXValue(benchmark::State& state) {
  const auto& set = sharedDataSet();
  double x = 0.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(set->entryForXValue(x, ChartDataSetRounding::closest));
    x += 7919.25;
    if (x >= kEntries) x -= kEntries;
  }
}
BENCHMARK(BM_EntryForXValue);

// The y extremes over a visible window of `range(0)` entries, through the chart data.
void BM_CalcMinMaxYOverVisibleRange(benchmark::State& state) {
  const auto data = ChartData::createWithDataSet(sharedDataSet());
  const double width = static_cast<double>(state.range(0));
  double from = 0;
  for (auto _ : state) {
    data->calcMinMaxYFromX(from, from + width);
    benchmark::DoNotOptimize(data->yMax());
    from += 104729;
    if (from + width >= kEntries) from = 0;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CalcMinMaxYOverVisibleRange)->Arg(100)->Arg(10'000);

// Thinning a price-like random walk of a million points to what a screen can show.
void BM_ReducePolyline(benchmark::State& state) {
  std::vector<QPointF> points;
  points.reserve(kEntries);
  unsigned long long seed = 12345;
  double price = 100;
  for (int i = 0; i < kEntries; ++i) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    price += (static_cast<double>(seed >> 40) / static_cast<double>(1ULL << 24) - 0.5) * 0.2;
    points.emplace_back(i, price);
  }
  for (auto _ : state) {
    auto reduced = DataApproximator::reduceWithPoints(points, 0.5);
    benchmark::DoNotOptimize(reduced.data());
    state.counters["kept"] = static_cast<double>(reduced.size());
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_ReducePolyline)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chartengine

BENCHMARK_MAIN();
