// The data set's lookups on a million entries against the same work on a plain vector of the
// same points, in the same process: each iteration times a batch of lookups (or one scan) on
// the data set and then on the vector; counters set_ns and plain_ns per lookup or scan, and
// ratio = set_ns / plain_ns. Two data sets: x evenly spaced (0, 1, 2, ...), as the app's charts
// have it, and x with irregular gaps.
#include <benchmark/benchmark.h>

#include <QPointF>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

#include "chartengine/data/ChartData.h"
#include "chartengine/data/ChartDataSet.h"
#include "chartengine/data/DataApproximator.h"

namespace chartengine {
namespace {

constexpr int kEntries = 1'000'000;
constexpr int kLookupsPerBatch = 256;

double yAt(int i) {
  return 100 + 10 * std::sin(i * 0.001);
}

// x = i, or i plus an irregular gap so that no step repeats.
double xAt(int i, bool irregular) {
  return irregular ? i + 0.5 * std::sin(i * 0.37) : i;
}

struct Points {
  std::shared_ptr<ChartDataSet> set;
  std::vector<QPointF> plain;
};

Points makePoints(bool irregular) {
  Points points;
  std::vector<ChartDataEntryPtr> entries;
  entries.reserve(kEntries);
  points.plain.reserve(kEntries);
  for (int i = 0; i < kEntries; ++i) {
    entries.push_back(ChartDataEntry::createWithX(xAt(i, irregular), yAt(i)));
    points.plain.emplace_back(xAt(i, irregular), yAt(i));
  }
  points.set = ChartDataSet::createWithValues(std::move(entries));
  return points;
}

const Points& pointsOf(bool irregular) {
  static const Points even = makePoints(false);
  static const Points uneven = makePoints(true);
  return irregular ? uneven : even;
}

// The closest point's index on the plain vector: a lower bound and a look at its neighbour.
qint64 closestIndex(const std::vector<QPointF>& points, double x) {
  const auto it =
      std::lower_bound(points.begin(), points.end(), x,
                       [](const QPointF& point, double value) { return point.x() < value; });
  qint64 index = it - points.begin();
  if (index == static_cast<qint64>(points.size())) return index - 1;
  if (index > 0 &&
      x - points[static_cast<size_t>(index - 1)].x() < points[static_cast<size_t>(index)].x() - x)
    --index;
  return index;
}

double nanosecondsOf(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

template <class OnSet, class OnPlain>
void compare(benchmark::State& state, int perIteration, OnSet onSet, OnPlain onPlain) {
  double setTotal = 0;
  double plainTotal = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    onSet();
    const double setNs = nanosecondsOf(start);
    start = std::chrono::steady_clock::now();
    onPlain();
    plainTotal += nanosecondsOf(start);
    setTotal += setNs;
    state.SetIterationTime(setNs / 1e9);
  }
  const double count = static_cast<double>(state.iterations()) * perIteration;
  state.counters["set_ns"] = setTotal / count;
  state.counters["plain_ns"] = plainTotal / count;
  state.counters["ratio"] = plainTotal > 0 ? setTotal / plainTotal : 0.0;
}

// Lookups of the entry nearest to an x, as a touch or a visible-range bound asks for them.
void BM_EntryForXValue(benchmark::State& state) {
  const Points& points = pointsOf(state.range(0) != 0);
  points.set->entryForXValue(0, ChartDataSetRounding::closest);  // columns built, as after a frame
  double x = 0.5;
  compare(
      state, kLookupsPerBatch,
      [&] {
        double at = x;
        for (int i = 0; i < kLookupsPerBatch; ++i) {
          benchmark::DoNotOptimize(points.set->entryForXValue(at, ChartDataSetRounding::closest));
          at += 7919.25;
          if (at >= kEntries) at -= kEntries;
        }
      },
      [&] {
        for (int i = 0; i < kLookupsPerBatch; ++i) {
          benchmark::DoNotOptimize(closestIndex(points.plain, x));
          x += 7919.25;
          if (x >= kEntries) x -= kEntries;
        }
      });
}
BENCHMARK(BM_EntryForXValue)->ArgName("irregular")->Arg(0)->Arg(1)->UseManualTime();

// The y extremes over a visible window of `range(1)` entries, through the chart data, against
// the two lookups and the scan on the plain vector.
void BM_CalcMinMaxYOverVisibleRange(benchmark::State& state) {
  const Points& points = pointsOf(state.range(0) != 0);
  const auto data = ChartData::createWithDataSet(points.set);
  const double width = static_cast<double>(state.range(1));
  double from = 0;
  compare(
      state, 1,
      [&] {
        data->calcMinMaxYFromX(from, from + width);
        benchmark::DoNotOptimize(data->yMax());
      },
      [&] {
        const qint64 first = closestIndex(points.plain, from);
        const qint64 end = closestIndex(points.plain, from + width);
        double min = std::numeric_limits<double>::max();
        double max = -std::numeric_limits<double>::max();
        for (qint64 i = first; i < end; ++i) {
          const double y = points.plain[static_cast<size_t>(i)].y();
          if (y < min) min = y;
          if (y > max) max = y;
        }
        benchmark::DoNotOptimize(min);
        benchmark::DoNotOptimize(max);
        from += 104729;
        if (from + width >= kEntries) from = 0;
      });
}
BENCHMARK(BM_CalcMinMaxYOverVisibleRange)
    ->ArgNames({"irregular", "window"})
    ->ArgsProduct({{0, 1}, {100, 10'000}})
    ->UseManualTime();

// A frame's visible minimum and maximum over a window of 100 entries, as a chart with automatic
// y scaling asks for them: the chart data's extremes over the window, then the renderer's bounds
// (the entries found for the window's two ends), against a plain scan of those 100 y values on
// the vector. `moving` 0: the window stays where it is from frame to frame; 1: it moves by one
// entry every frame, as a slow drag scrolls it. A frame takes less than a hundred nanoseconds, of
// which reading the clock would take a fifth: frames are timed kFrames at a time, both ways.
void BM_VisibleExtremesPerFrame(benchmark::State& state) {
  constexpr qint64 kWindow = 100;
  constexpr int kFrames = 64;
  const Points& points = pointsOf(state.range(0) != 0);
  const bool moving = state.range(1) != 0;
  const auto data = ChartData::createWithDataSet(points.set);
  const auto nextFrame = [moving](qint64& first) {
    if (moving && ++first + kWindow >= kEntries) first = 0;
  };
  qint64 setFirst = kEntries / 2;
  qint64 plainFirst = kEntries / 2;
  compare(
      state, kFrames,
      [&] {
        for (int frame = 0; frame < kFrames; ++frame, nextFrame(setFirst)) {
          const double fromX = points.plain[static_cast<size_t>(setFirst)].x();
          const double toX = points.plain[static_cast<size_t>(setFirst + kWindow)].x();
          data->calcMinMaxYFromX(fromX, toX);
          benchmark::DoNotOptimize(data->yMin());
          benchmark::DoNotOptimize(data->yMax());
          benchmark::DoNotOptimize(points.set->entryIndexWithX(fromX, ChartDataSetRounding::down));
          benchmark::DoNotOptimize(points.set->entryIndexWithX(toX, ChartDataSetRounding::up));
        }
      },
      [&] {
        for (int frame = 0; frame < kFrames; ++frame, nextFrame(plainFirst)) {
          double min = std::numeric_limits<double>::max();
          double max = -std::numeric_limits<double>::max();
          for (qint64 i = plainFirst; i < plainFirst + kWindow; ++i) {
            const double y = points.plain[static_cast<size_t>(i)].y();
            if (y < min) min = y;
            if (y > max) max = y;
          }
          benchmark::DoNotOptimize(min);
          benchmark::DoNotOptimize(max);
        }
      });
}
BENCHMARK(BM_VisibleExtremesPerFrame)
    ->ArgNames({"irregular", "moving"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseManualTime();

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
