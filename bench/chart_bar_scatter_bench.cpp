// Drawing bar and scatter charts against the floor of the drawing backend: the same visible
// rectangles and shapes, grid lines and label texts drawn with QPainter directly (the counters
// of chartbench::compare).
#include <benchmark/benchmark.h>

#include <QPainter>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/chart_bench_frame.h"
#include "bench/chart_bench_support.h"
#include "chartengine/kinds/bar/BarChartData.h"
#include "chartengine/kinds/bar/BarChartDataEntry.h"
#include "chartengine/kinds/bar/BarChartDataSet.h"
#include "chartengine/kinds/bar/BarChartView.h"
#include "chartengine/kinds/scatter/ScatterChartData.h"
#include "chartengine/kinds/scatter/ScatterChartDataSet.h"
#include "chartengine/kinds/scatter/ScatterChartView.h"
#include "chartengine/rendering/Legend.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"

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

const QColor kBarColor(0x4b, 0x94, 0xfa);
const QColor kPointColor(0xf2, 0x49, 0x57);
// Side of a scatter shape in view points, shared by the chart's data set and the directly drawn
// squares so that both cover the same area.
constexpr double kShapeSize = 3;

// A fixed formula, so runs draw the same data. It stays between 14 and 92 (50 ± 30 ± 6, plus 0 to
// 6), which keeps the bars above the zero line.
double value(int i) {
  return 50 + 30 * std::sin(i / 700.0) + 6 * std::sin(i / 37.0) + (i % 7);
}

// Leaves out the legend and description, which the direct drawing has no counterpart for, and puts
// the x labels at the bottom, where frameOf places its own.
template <class View>
void configure(View& chart) {
  chart.xAxis()->setLabelPosition(XAxis::LabelPosition::bottom);
  chart.legend()->setEnabled(false);
  chart.setDescriptionText(QString());
}

// Entries go in with x rising from 0 in steps of 1, all in a single data set, the one
// barPrimitives reads back at index 0.
std::shared_ptr<BarChartView> barChart(int count) {
  std::vector<ChartDataEntryPtr> entries;
  entries.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    entries.push_back(BarChartDataEntry::createWithX(i, value(i)));
  auto set = BarChartDataSet::createWithValues(std::move(entries), QStringLiteral("bars"));
  set->setColor(makeNSUIColor(kBarColor));
  auto chart = ui::View::create<BarChartView>(QRectF(QPointF(0, 0), kChartSize));
  configure(*chart);
  chart->setData(BarChartData::createWithDataSet(set));
  return chart;
}

std::shared_ptr<ScatterChartView> scatterChart(int count) {
  std::vector<ChartDataEntryPtr> entries;
  entries.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    entries.push_back(ChartDataEntry::createWithX(i, value(i) + 10 * std::sin(i * 12.9898)));
  auto set = ScatterChartDataSet::createWithValues(std::move(entries), QStringLiteral("points"));
  set->setColor(makeNSUIColor(kPointColor));
  set->setScatterShapeSize(kShapeSize);
  auto chart = ui::View::create<ScatterChartView>(QRectF(QPointF(0, 0), kChartSize));
  configure(*chart);
  chart->setData(ScatterChartData::createWithDataSet(set));
  return chart;
}

// The chart's visible rectangles (bars or square points) in view points, with its frame.
struct Primitives {
  Frame frame;
  std::vector<QRectF> rects;
};

// Needs a chart that has been drawn once, because the frame and the matrix are read from its
// layout.
Primitives barPrimitives(BarChartView& chart) {
  Primitives result;
  result.frame = frameOf(chart);
  const auto matrix = chart.getTransformer(AxisDependency::left)->valueToPixelMatrix();
  const auto set = chart.barData()->getDataSetByIndex(0);
  const double half = chart.barData()->barWidth() / 2;
  for (qint64 i = 0; i < set->entryCount(); ++i) {
    const auto entry = set->entryForIndex(i);
    // Maps two opposite corners, the bar's top left and its foot on the zero line: with a bar
    // width of 0.8, the bar at x = 5 runs from 4.6 to 5.4. View y grows downwards, and
    // normalized() guarantees a positive width and height whichever way the axes map.
    result.rects.push_back(QRectF(matrix.map(QPointF(entry->x() - half, entry->y())),
                                  matrix.map(QPointF(entry->x() + half, 0)))
                               .normalized());
  }
  return result;
}

Primitives scatterPrimitives(ScatterChartView& chart) {
  Primitives result;
  result.frame = frameOf(chart);
  const auto matrix = chart.getTransformer(AxisDependency::left)->valueToPixelMatrix();
  const auto set = chart.scatterData()->getDataSetByIndex(0);
  for (qint64 i = 0; i < set->entryCount(); ++i) {
    const auto entry = set->entryForIndex(i);
    const QPointF point = matrix.map(QPointF(entry->x(), entry->y()));
    // The size is applied after mapping, so squares don't stretch with the axes: a point at (100,
    // 50) covers 98.5 to 101.5 by 48.5 to 51.5.
    result.rects.emplace_back(point.x() - kShapeSize / 2, point.y() - kShapeSize / 2, kShapeSize,
                              kShapeSize);
  }
  return result;
}

// Bars in one call; scatter shapes one by one, as each point is a shape of its own.
void drawDirectly(const Primitives& primitives, const QRectF& content, const QColor& color,
                  bool oneCall) {
  QPainter painter;
  begin(painter);
  painter.save();
  // Clips the data alone. The axis labels lie outside the content area, so restore() has to lift
  // the clip before the frame is drawn.
  painter.setClipRect(content);
  if (oneCall) {
    // Without this the painter would also outline each rectangle with its current pen.
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRects(primitives.rects.data(), static_cast<int>(primitives.rects.size()));
  } else {
    for (const QRectF& rect : primitives.rects)
      painter.fillRect(rect, color);
  }
  painter.restore();
  drawFrame(painter, primitives.frame);
  painter.end();
}

void BM_BarChart(benchmark::State& state) {
  application();
  const auto chart = barChart(static_cast<int>(state.range(0)));
  drawChart(*chart);  // lays the chart out once, as its first frame does
  // Collected before the comparison starts, so the direct side is timed for drawing and not for
  // reading and mapping the entries.
  const Primitives primitives = barPrimitives(*chart);
  const QRectF content = chart->viewPortHandler()->contentRect();
  compare(
      state, [&] { drawChart(*chart); },
      [&] { drawDirectly(primitives, content, kBarColor, true); });
}
// The argument is the number of bars, which the benchmark reads through state.range(0).
BENCHMARK(BM_BarChart)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ScatterChart(benchmark::State& state) {
  application();
  const auto chart = scatterChart(static_cast<int>(state.range(0)));
  // The layout has to exist before the matrix, frame and content rectangle are read below.
  drawChart(*chart);
  const Primitives primitives = scatterPrimitives(*chart);
  const QRectF content = chart->viewPortHandler()->contentRect();
  // Passes false to draw the squares separately; a single batched call would set a lower floor
  // than a chart drawing shape by shape can be measured against.
  compare(
      state, [&] { drawChart(*chart); },
      [&] { drawDirectly(primitives, content, kPointColor, false); });
}
BENCHMARK(BM_ScatterChart)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chartengine

BENCHMARK_MAIN();
