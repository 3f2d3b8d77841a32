// Drawing whole charts against the floor of the drawing backend, in the same process: the same
// visible primitives drawn with QPainter directly. Counters per case, per frame: chart_ms and
// direct_ms (wall time) with ratio = chart_ms / direct_ms, and chart_cpu_ms and direct_cpu_ms
// (the process's CPU time, Qt's worker threads included) with cpu_ratio. On a machine shared
// with other work the wall times also count the waits for a CPU; the CPU times count the work.
// - Lines: the reference is the same picture: the fill under the visible window as one polygon,
//   its segments stroked in one call at the set's width and colour, and the same axes and
//   labels, timed over a few frames outside the chart's loop. bytes_per_entry is the heap the
//   chart took for its entries, data set and first frame, per entry.
// - Candles: the reference is one shadow line and one body per candle, each colour and kind in
//   one call, with the same axes and labels.
// - A zoomed chart: 100 entries in view out of 100,000 against the same picture drawn directly,
//   and against a chart of those 100 entries (small_ratio).
// - The zoomed chart's axes alone (lines, grid and labels) against the same frame drawn directly.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/chart_bench_frame.h"
#include "bench/chart_bench_support.h"
#include "chartengine/data/CandleChartData.h"
#include "chartengine/data/CandleChartDataEntry.h"
#include "chartengine/data/CandleChartDataSet.h"
#include "chartengine/data/IChartFillFormatter.h"
#include "chartengine/data/LineChartData.h"
#include "chartengine/data/LineChartDataSet.h"
#include "chartengine/rendering/Legend.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/rendering/XAxisRenderer.h"
#include "chartengine/rendering/YAxis.h"
#include "chartengine/rendering/YAxisRenderer.h"
#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "chartengine/views/CandleStickChartView.h"
#include "chartengine/views/LineChartView.h"

namespace chartengine {
namespace {

using chartbench::application;
using chartbench::begin;
using chartbench::compare;
using chartbench::drawChart;
using chartbench::drawFrame;
using chartbench::Frame;
using chartbench::frameOf;
using chartbench::FrameTimes;
using chartbench::kChartSize;
using chartbench::report;

// Frames of a line's reference drawing per case.
constexpr int kReferenceFrames = 3;

double price(int i) {
  return 3250 + 30 * std::sin(i / 700.0) + 6 * std::sin(i / 37.0) + (i % 7);
}

// `count` entries at x = first, first + 1, ...
std::shared_ptr<LineChartView> lineChart(int count, int first = 0) {
  std::vector<ChartDataEntryPtr> entries;
  entries.reserve(static_cast<size_t>(count));
  for (int i = first; i < first + count; ++i)
    entries.push_back(ChartDataEntry::createWithX(i, price(i), QStringLiteral("visible")));
  auto set = LineChartDataSet::createWithValues(std::move(entries), QStringLiteral("price"));
  set->setColor(makeNSUIColor(0x4b, 0x94, 0xfa));
  set->setDrawCirclesEnabled(false);
  set->setDrawValuesEnabled(false);
  set->setDrawFilledEnabled(true);
  set->setFillColor(makeNSUIColor(0xe8, 0xf1, 0xfe));
  auto chart = ui::View::create<LineChartView>(QRectF(QPointF(0, 0), kChartSize));
  chart->xAxis()->setLabelPosition(XAxis::LabelPosition::bottom);
  chart->legend()->setEnabled(false);
  chart->setDescriptionText(QString());
  chart->setData(LineChartData::createWithDataSet(set));
  return chart;
}

std::shared_ptr<CandleStickChartView> candleChart(int count) {
  std::vector<ChartDataEntryPtr> entries;
  entries.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const double open = price(i);
    const double close = price(i + 1);
    entries.push_back(CandleChartDataEntry::createWithX(i, std::max(open, close) + 2,
                                                        std::min(open, close) - 2, open, close));
  }
  auto set = CandleChartDataSet::createWithValues(std::move(entries), QStringLiteral("k"));
  set->setIncreasingColor(makeNSUIColor(0xf2, 0x49, 0x57));
  set->setDecreasingColor(makeNSUIColor(0x1d, 0xbf, 0x60));
  set->setNeutralColor(makeNSUIColor(0x15, 0x7e, 0xfb));
  set->setShadowColorSameAsCandle(true);
  set->setDrawValuesEnabled(false);
  auto chart = ui::View::create<CandleStickChartView>(QRectF(QPointF(0, 0), kChartSize));
  chart->xAxis()->setLabelPosition(XAxis::LabelPosition::bottom);
  chart->legend()->setEnabled(false);
  chart->setDescriptionText(QString());
  chart->setData(CandleChartData::createWithDataSet(set));
  return chart;
}

// Bytes the heap has handed out and not taken back.
size_t heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// The index window the chart shows of its first data set.
template <class Chart>
std::pair<qint64, qint64> visibleIndexes(Chart& chart, const IChartDataSet& set) {
  return {set.entryIndexWithX(chart.lowestVisibleX(), ChartDataSetRounding::down),
          set.entryIndexWithX(chart.highestVisibleX(), ChartDataSetRounding::up)};
}

// The picture of a line chart in view points: the visible window's segments, the outline of the
// fill under them and the frame.
struct LinePrimitives {
  Frame frame;
  std::vector<QLineF> segments;
  QPolygonF fill;
  QRectF content;
};

LinePrimitives linePrimitives(LineChartView& chart) {
  LinePrimitives result;
  result.frame = frameOf(chart);
  result.content = chart.viewPortHandler()->contentRect();
  const auto matrix = chart.getTransformer(AxisDependency::left)->valueToPixelMatrix();
  const auto set =
      std::dynamic_pointer_cast<ILineChartDataSet>(chart.lineData()->getDataSetByIndex(0));
  const auto [from, to] = visibleIndexes(chart, *set);
  const double fillLine = set->fillFormatter()->getFillLinePositionWithDataSet(*set, chart);
  QPointF previous;
  for (qint64 i = from; i <= to; ++i) {
    const auto entry = set->entryForIndex(i);
    const QPointF point = matrix.map(QPointF(entry->x(), entry->y()));
    if (i > from) result.segments.emplace_back(previous, point);
    if (i == from) result.fill << matrix.map(QPointF(entry->x(), fillLine));
    result.fill << point;
    if (i == to) result.fill << matrix.map(QPointF(entry->x(), fillLine));
    previous = point;
  }
  return result;
}

// The line chart's picture as a plain QPainter program draws it: the fill as one polygon (not
// smoothed: its top lies under the line), every segment in one call, then the frame.
void drawLineDirectly(const LinePrimitives& primitives) {
  QPainter painter;
  begin(painter);
  painter.save();
  painter.setClipRect(primitives.content);
  QColor fillColor(0xe8, 0xf1, 0xfe);
  fillColor.setAlphaF(0.33f);  // the set's fill alpha
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fillColor);
  // Qt's rasteriser gives up on a polygon of many thousand points ("too complex for filling"):
  // long fills go in slices that share their edges.
  constexpr qsizetype kSlice = 4096;
  const QPolygonF& fill = primitives.fill;
  const qsizetype top = fill.size() - 2;  // the points between the two corners
  for (qsizetype first = 1; first < 1 + top - 1; first += kSlice) {
    const qsizetype last = std::min(first + kSlice, top);
    QPolygonF slice;
    slice.reserve(last - first + 3);
    slice << QPointF(fill[first].x(), fill.front().y());
    for (qsizetype i = first; i <= last; ++i)
      slice << fill[i];
    slice << QPointF(fill[last].x(), fill.front().y());
    painter.drawPolygon(slice);
  }
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(QColor(0x4b, 0x94, 0xfa), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawLines(primitives.segments.data(), static_cast<int>(primitives.segments.size()));
  painter.restore();
  drawFrame(painter, primitives.frame);
  painter.end();
}

void BM_LineChart(benchmark::State& state) {
  application();
  drawChart(*lineChart(10));  // fonts and caches of a first frame, not counted below
  const size_t heapBefore = heapInUse();
  auto chart = lineChart(static_cast<int>(state.range(0)));
  drawChart(*chart);  // lays the chart out once, as its first frame does
  const double heapPerEntry =
      static_cast<double>(heapInUse() - heapBefore) / static_cast<double>(state.range(0));

  FrameTimes chartTimes;
  for (auto _ : state) {
    chartTimes.time([&] { drawChart(*chart); });
    state.SetIterationTime(chartTimes.lastWallMs / 1000.0);
  }

  const LinePrimitives primitives = linePrimitives(*chart);
  FrameTimes directTimes;
  for (int i = 0; i < kReferenceFrames; ++i)
    directTimes.time([&] { drawLineDirectly(primitives); });
  report(state, chartTimes, directTimes);
  state.counters["bytes_per_entry"] = heapPerEntry;
}
BENCHMARK(BM_LineChart)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One shadow line and one body per candle, in view points, by colour.
struct CandlePrimitives {
  Frame frame;
  std::vector<QLineF> risingShadows;
  std::vector<QLineF> fallingShadows;
  std::vector<QRectF> risingBodies;
  std::vector<QRectF> fallingBodies;
};

CandlePrimitives candlePrimitives(CandleStickChartView& chart) {
  CandlePrimitives result;
  result.frame = frameOf(chart);
  const auto matrix = chart.getTransformer(AxisDependency::left)->valueToPixelMatrix();
  const auto set = chart.candleData()->getDataSetByIndex(0);
  const auto [from, to] = visibleIndexes(chart, *set);
  for (qint64 i = from; i <= to; ++i) {
    const auto candle = std::static_pointer_cast<CandleChartDataEntry>(set->entryForIndex(i));
    const double x = candle->x();
    const bool rising = candle->close() >= candle->open();
    (rising ? result.risingShadows : result.fallingShadows)
        .emplace_back(matrix.map(QPointF(x, candle->high())),
                      matrix.map(QPointF(x, candle->low())));
    const QRectF body(matrix.map(QPointF(x - 0.4, candle->open())),
                      matrix.map(QPointF(x + 0.4, candle->close())));
    (rising ? result.risingBodies : result.fallingBodies).push_back(body.normalized());
  }
  return result;
}

void drawCandlesDirectly(const CandlePrimitives& primitives, const QRectF& content) {
  QPainter painter;
  begin(painter);
  painter.save();
  painter.setClipRect(content);
  const QColor rising(0xf2, 0x49, 0x57);
  const QColor falling(0x1d, 0xbf, 0x60);
  painter.setPen(QPen(rising, 1.5));
  painter.drawLines(primitives.risingShadows.data(),
                    static_cast<int>(primitives.risingShadows.size()));
  painter.setPen(QPen(falling, 1.5));
  painter.drawLines(primitives.fallingShadows.data(),
                    static_cast<int>(primitives.fallingShadows.size()));
  // Rising bodies outlined, falling ones filled, as the chart's set has them.
  painter.setPen(QPen(rising, 1.5));
  painter.setBrush(Qt::NoBrush);
  painter.drawRects(primitives.risingBodies.data(),
                    static_cast<int>(primitives.risingBodies.size()));
  painter.setPen(Qt::NoPen);
  painter.setBrush(falling);
  painter.drawRects(primitives.fallingBodies.data(),
                    static_cast<int>(primitives.fallingBodies.size()));
  painter.restore();
  drawFrame(painter, primitives.frame);
  painter.end();
}

void BM_CandleChart(benchmark::State& state) {
  application();
  const auto chart = candleChart(static_cast<int>(state.range(0)));
  drawChart(*chart);
  const CandlePrimitives primitives = candlePrimitives(*chart);
  const QRectF content = chart->viewPortHandler()->contentRect();
  compare(
      state, [&] { drawChart(*chart); }, [&] { drawCandlesDirectly(primitives, content); });
}
BENCHMARK(BM_CandleChart)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// A line of 100,000 entries zoomed to the 100 from x 50,000 on, drawn once so.
std::shared_ptr<LineChartView> zoomedLineChart() {
  auto zoomed = lineChart(100000);
  drawChart(*zoomed);
  zoomed->zoomWithScaleX(1000, 1, 0, 0);
  zoomed->moveViewToX(50000);
  drawChart(*zoomed);
  return zoomed;
}

// 100 entries in view out of 100,000, against the same picture drawn directly; small_ratio is
// against a chart of just those 100 entries, the cost of the entries that are not in view.
void BM_LineZoomedToHundredOfHundredThousand(benchmark::State& state) {
  application();
  const auto zoomed = zoomedLineChart();
  // The same hundred entries on the same y range, as a chart of their own.
  const auto small = lineChart(100, 50000);
  small->leftAxis()->setAxisMinimum(zoomed->leftAxis()->axisMinimum());
  small->leftAxis()->setAxisMaximum(zoomed->leftAxis()->axisMaximum());
  small->notifyDataSetChanged();
  drawChart(*small);
  const LinePrimitives primitives = linePrimitives(*zoomed);
  FrameTimes zoomedTimes;
  FrameTimes directTimes;
  FrameTimes smallTimes;
  for (auto _ : state) {
    zoomedTimes.time([&] { drawChart(*zoomed); });
    directTimes.time([&] { drawLineDirectly(primitives); });
    smallTimes.time([&] { drawChart(*small); });
    state.SetIterationTime(zoomedTimes.lastWallMs / 1000.0);
  }
  report(state, zoomedTimes, directTimes);
  state.counters["small_ratio"] = zoomedTimes.wallPerFrame() / smallTimes.wallPerFrame();
  state.counters["visible"] = zoomed->highestVisibleX() - zoomed->lowestVisibleX();
}
BENCHMARK(BM_LineZoomedToHundredOfHundredThousand)->UseManualTime()->Unit(benchmark::kMillisecond);

// The zoomed chart's axes alone, as its renderers draw them each frame (axis lines, grid lines,
// labels), against the same lines in one call and the same labels drawn by QPainter directly,
// both on one open canvas (clearing it would outweigh them).
void BM_AxesOfZoomedLine(benchmark::State& state) {
  application();
  const auto zoomed = zoomedLineChart();
  const Frame frame = frameOf(*zoomed);
  const auto axes = {std::static_pointer_cast<AxisRendererBase>(zoomed->xAxisRenderer()),
                     std::static_pointer_cast<AxisRendererBase>(zoomed->leftYAxisRenderer()),
                     std::static_pointer_cast<AxisRendererBase>(zoomed->rightYAxisRenderer())};
  QPainter painter;
  begin(painter);
  compare(
      state,
      [&] {
        for (const auto& axis : axes) {
          axis->renderAxisLine(&painter);
          axis->renderGridLines(&painter);
          axis->renderAxisLabels(&painter);
        }
      },
      [&] { drawFrame(painter, frame); });
  painter.end();
  state.counters["labels"] = static_cast<double>(frame.labels.size());
}
BENCHMARK(BM_AxesOfZoomedLine)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chartengine

BENCHMARK_MAIN();
