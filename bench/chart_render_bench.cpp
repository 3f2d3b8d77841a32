// Drawing whole charts against the floor of the drawing backend: the same visible segments,
// rectangles, grid lines and label texts drawn with QPainter directly. Counters: chart_ms and
// direct_ms per frame and their ratio.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <QPainterPath>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/chart_bench_frame.h"
#include "bench/chart_bench_support.h"
#include "chartengine/data/CandleChartData.h"
#include "chartengine/data/CandleChartDataEntry.h"
#include "chartengine/data/CandleChartDataSet.h"
#include "chartengine/data/ChartTextAttributes.h"
#include "chartengine/data/ChartUtils.h"
#include "chartengine/data/LineChartData.h"
#include "chartengine/data/LineChartDataSet.h"
#include "chartengine/rendering/Legend.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/rendering/YAxis.h"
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
using chartbench::kChartSize;
using chartbench::millisecondsOf;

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

// The visible part of a line chart drawn directly: the fill under it and every segment.
struct LinePrimitives {
  Frame frame;
  QPainterPath fill;
  std::vector<QLineF> segments;
};

LinePrimitives linePrimitives(LineChartView& chart) {
  LinePrimitives result;
  result.frame = frameOf(chart);
  const auto matrix = chart.getTransformer(AxisDependency::left)->valueToPixelMatrix();
  const auto set = chart.lineData()->getDataSetByIndex(0);
  const qint64 from = set->entryIndexWithX(chart.lowestVisibleX(), ChartDataSetRounding::down);
  const qint64 to = set->entryIndexWithX(chart.highestVisibleX(), ChartDataSetRounding::up);
  const double bottom = chart.leftAxis()->axisMinimum();
  QPointF previous;
  for (qint64 i = from; i <= to; ++i) {
    const auto entry = set->entryForIndex(i);
    const QPointF point = matrix.map(QPointF(entry->x(), entry->y()));
    if (i == from) {
      result.fill.moveTo(matrix.map(QPointF(entry->x(), bottom)));
    } else {
      result.segments.emplace_back(previous, point);
    }
    result.fill.lineTo(point);
    previous = point;
  }
  result.fill.lineTo(matrix.map(QPointF(set->entryForIndex(to)->x(), bottom)));
  result.fill.closeSubpath();
  return result;
}

void drawLineDirectly(const LinePrimitives& primitives, const QRectF& content) {
  QPainter painter;
  begin(painter);
  painter.save();
  painter.setClipRect(content);
  painter.setOpacity(0.33);
  painter.fillPath(primitives.fill, QColor(0xe8, 0xf1, 0xfe));
  painter.setOpacity(1);
  painter.setPen(QPen(QColor(0x4b, 0x94, 0xfa), 1));
  painter.drawLines(primitives.segments.data(), static_cast<int>(primitives.segments.size()));
  painter.restore();
  drawFrame(painter, primitives.frame);
  painter.end();
}

struct CandlePrimitives {
  Frame frame;
  std::vector<QLineF> rising;
  std::vector<QLineF> falling;
  std::vector<QRectF> risingBodies;
  std::vector<QRectF> fallingBodies;
};

CandlePrimitives candlePrimitives(CandleStickChartView& chart) {
  CandlePrimitives result;
  result.frame = frameOf(chart);
  const auto matrix = chart.getTransformer(AxisDependency::left)->valueToPixelMatrix();
  const auto set = chart.candleData()->getDataSetByIndex(0);
  const qint64 from = set->entryIndexWithX(chart.lowestVisibleX(), ChartDataSetRounding::down);
  const qint64 to = set->entryIndexWithX(chart.highestVisibleX(), ChartDataSetRounding::up);
  for (qint64 i = from; i <= to; ++i) {
    const auto candle = std::static_pointer_cast<CandleChartDataEntry>(set->entryForIndex(i));
    const double x = candle->x();
    const bool up = candle->close() >= candle->open();
    auto& shadows = up ? result.rising : result.falling;
    const double top = std::max(candle->open(), candle->close());
    const double bottom = std::min(candle->open(), candle->close());
    shadows.emplace_back(matrix.map(QPointF(x, candle->high())), matrix.map(QPointF(x, top)));
    shadows.emplace_back(matrix.map(QPointF(x, candle->low())), matrix.map(QPointF(x, bottom)));
    (up ? result.risingBodies : result.fallingBodies)
        .push_back(QRectF(matrix.map(QPointF(x - 0.4, top)), matrix.map(QPointF(x + 0.4, bottom)))
                       .normalized());
  }
  return result;
}

void drawCandlesDirectly(const CandlePrimitives& primitives, const QRectF& content) {
  QPainter painter;
  begin(painter);
  painter.save();
  painter.setClipRect(content);
  painter.setPen(QPen(QColor(0xf2, 0x49, 0x57), 1.5));
  painter.drawLines(primitives.rising.data(), static_cast<int>(primitives.rising.size()));
  painter.setBrush(Qt::NoBrush);
  painter.drawRects(primitives.risingBodies.data(),
                    static_cast<int>(primitives.risingBodies.size()));
  painter.setPen(QPen(QColor(0x1d, 0xbf, 0x60), 1.5));
  painter.drawLines(primitives.falling.data(), static_cast<int>(primitives.falling.size()));
  for (const QRectF& body : primitives.fallingBodies)
    painter.fillRect(body, QColor(0x1d, 0xbf, 0x60));
  painter.restore();
  drawFrame(painter, primitives.frame);
  painter.end();
}

void BM_LineChart(benchmark::State& state) {
  application();
  const auto chart = lineChart(static_cast<int>(state.range(0)));
  drawChart(*chart);  // lays the chart out once, as its first frame does
  const LinePrimitives primitives = linePrimitives(*chart);
  const QRectF content = chart->viewPortHandler()->contentRect();
  compare(
      state, [&] { drawChart(*chart); }, [&] { drawLineDirectly(primitives, content); });

  // Every segment alone, without the fill and the frame, timed once per run.
  QPainter painter;
  begin(painter);
  painter.setClipRect(content);
  painter.setPen(QPen(QColor(0x4b, 0x94, 0xfa), 1));
  const auto start = std::chrono::steady_clock::now();
  painter.drawLines(primitives.segments.data(), static_cast<int>(primitives.segments.size()));
  painter.end();
  const double segmentsMs = millisecondsOf(start);
  const double chartMs = state.counters["chart_ms"].value / static_cast<double>(state.iterations());
  state.counters["segments_ms"] = segmentsMs;
  state.counters["ratio_to_segments"] = segmentsMs > 0 ? chartMs / segmentsMs : 0.0;
}
BENCHMARK(BM_LineChart)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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

// 100 entries in view out of 100,000, against a chart of 100 entries: the ratio is the cost of
// the entries that are not in view.
void BM_LineZoomedToHundredOfHundredThousand(benchmark::State& state) {
  application();
  const auto zoomed = lineChart(100000);
  drawChart(*zoomed);
  zoomed->zoomWithScaleX(1000, 1, 0, 0);
  zoomed->moveViewToX(50000);
  drawChart(*zoomed);
  // The same hundred entries on the same y range, as a chart of their own.
  const auto small = lineChart(100, 50000);
  small->leftAxis()->setAxisMinimum(zoomed->leftAxis()->axisMinimum());
  small->leftAxis()->setAxisMaximum(zoomed->leftAxis()->axisMaximum());
  small->notifyDataSetChanged();
  drawChart(*small);
  compare(
      state, [&] { drawChart(*zoomed); }, [&] { drawChart(*small); });
  state.counters["visible"] = zoomed->highestVisibleX() - zoomed->lowestVisibleX();
}
BENCHMARK(BM_LineZoomedToHundredOfHundredThousand)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chartengine

BENCHMARK_MAIN();
