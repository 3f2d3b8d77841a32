// Drawing bar and scatter charts against the floor of the drawing backend: the same visible
// rectangles and shapes, grid lines and label texts drawn with QPainter directly. Counters:
// chart_ms and direct_ms per frame and their ratio.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "chartengine/data/ChartTextAttributes.h"
#include "chartengine/data/ChartUtils.h"
#include "chartengine/kinds/bar/BarChartData.h"
#include "chartengine/kinds/bar/BarChartDataEntry.h"
#include "chartengine/kinds/bar/BarChartDataSet.h"
#include "chartengine/kinds/bar/BarChartView.h"
#include "chartengine/kinds/scatter/ScatterChartData.h"
#include "chartengine/kinds/scatter/ScatterChartDataSet.h"
#include "chartengine/kinds/scatter/ScatterChartView.h"
#include "chartengine/rendering/Legend.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/rendering/YAxis.h"
#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"

namespace chartengine {
namespace {

constexpr double kScale = 2.0;
const QSizeF kChartSize(375, 300);
const QColor kBarColor(0x4b, 0x94, 0xfa);
const QColor kPointColor(0xf2, 0x49, 0x57);
constexpr double kShapeSize = 3;

QGuiApplication& application() {
  static int argc = 1;
  static char name[] = "bench_chart_bar_scatter";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  return app;
}

double value(int i) {
  return 50 + 30 * std::sin(i / 700.0) + 6 * std::sin(i / 37.0) + (i % 7);
}

template <class View>
void configure(View& chart) {
  chart.xAxis()->setLabelPosition(XAxis::LabelPosition::bottom);
  chart.legend()->setEnabled(false);
  chart.setDescriptionText(QString());
}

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

QImage& canvas() {
  static QImage image(static_cast<int>(kChartSize.width() * kScale),
                      static_cast<int>(kChartSize.height() * kScale),
                      QImage::Format_ARGB32_Premultiplied);
  return image;
}

void begin(QPainter& painter) {
  canvas().fill(Qt::white);
  painter.begin(&canvas());
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.scale(kScale, kScale);
}

void drawChart(BarLineChartViewBase& chart) {
  QPainter painter;
  begin(painter);
  chart.draw(painter, chart.bounds());
  painter.end();
}

// What the chart draws besides its data, in view points: grid and axis lines and label texts.
struct Frame {
  std::vector<QLineF> gridLines;
  struct Label {
    QString text;
    QPointF topLeft;
  };
  std::vector<Label> labels;
  ChartTextAttributes labelAttributes;
};

Frame frameOf(BarLineChartViewBase& chart) {
  Frame frame;
  const auto handler = chart.viewPortHandler();
  const auto matrix = chart.getTransformer(AxisDependency::left)->valueToPixelMatrix();
  const auto x = chart.xAxis();
  const auto y = chart.leftAxis();
  frame.labelAttributes.font = x->labelFont();
  for (qint64 i = 0; i < x->entryCount(); ++i) {
    const double px = matrix.map(QPointF(x->entries()[static_cast<size_t>(i)], 0)).x();
    frame.gridLines.emplace_back(px, handler->contentTop(), px, handler->contentBottom());
    frame.labels.push_back({x->getFormattedLabel(i), QPointF(px, handler->contentBottom() + 4)});
  }
  for (qint64 i = 0; i < y->entryCount(); ++i) {
    const double py = matrix.map(QPointF(0, y->entries()[static_cast<size_t>(i)])).y();
    frame.gridLines.emplace_back(handler->contentLeft(), py, handler->contentRight(), py);
    frame.labels.push_back({y->getFormattedLabel(i), QPointF(handler->contentLeft() - 5, py - 8)});
  }
  frame.gridLines.emplace_back(handler->contentLeft(), handler->contentBottom(),
                               handler->contentRight(), handler->contentBottom());
  frame.gridLines.emplace_back(handler->contentLeft(), handler->contentTop(),
                               handler->contentLeft(), handler->contentBottom());
  return frame;
}

void drawFrame(QPainter& painter, const Frame& frame) {
  painter.setPen(QPen(QColor(128, 128, 128, 230), 0.5));
  painter.drawLines(frame.gridLines.data(), static_cast<int>(frame.gridLines.size()));
  for (const auto& label : frame.labels)
    ChartUtils::drawAlignedText(&painter, label.text, label.topLeft, NSTextAlignment::left,
                                frame.labelAttributes);
}

// The chart's visible rectangles (bars or square points) in view points, with its frame.
struct Primitives {
  Frame frame;
  std::vector<QRectF> rects;
};

Primitives barPrimitives(BarChartView& chart) {
  Primitives result;
  result.frame = frameOf(chart);
  const auto matrix = chart.getTransformer(AxisDependency::left)->valueToPixelMatrix();
  const auto set = chart.barData()->getDataSetByIndex(0);
  const double half = chart.barData()->barWidth() / 2;
  for (qint64 i = 0; i < set->entryCount(); ++i) {
    const auto entry = set->entryForIndex(i);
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
  painter.setClipRect(content);
  if (oneCall) {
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

double millisecondsOf(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Times both drawings each iteration; the benchmark's own time is the chart's.
template <class DrawChart, class DrawDirect>
void compare(benchmark::State& state, DrawChart drawChartOnce, DrawDirect drawDirectOnce) {
  double chartTotal = 0;
  double directTotal = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    drawChartOnce();
    const double chartMs = millisecondsOf(start);
    start = std::chrono::steady_clock::now();
    drawDirectOnce();
    const double directMs = millisecondsOf(start);
    chartTotal += chartMs;
    directTotal += directMs;
    state.SetIterationTime(chartMs / 1000.0);
  }
  state.counters["chart_ms"] = benchmark::Counter(chartTotal, benchmark::Counter::kAvgIterations);
  state.counters["direct_ms"] = benchmark::Counter(directTotal, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = directTotal > 0 ? chartTotal / directTotal : 0.0;
}

void BM_BarChart(benchmark::State& state) {
  application();
  const auto chart = barChart(static_cast<int>(state.range(0)));
  drawChart(*chart);  // lays the chart out once, as its first frame does
  const Primitives primitives = barPrimitives(*chart);
  const QRectF content = chart->viewPortHandler()->contentRect();
  compare(
      state, [&] { drawChart(*chart); },
      [&] { drawDirectly(primitives, content, kBarColor, true); });
}
BENCHMARK(BM_BarChart)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ScatterChart(benchmark::State& state) {
  application();
  const auto chart = scatterChart(static_cast<int>(state.range(0)));
  drawChart(*chart);
  const Primitives primitives = scatterPrimitives(*chart);
  const QRectF content = chart->viewPortHandler()->contentRect();
  compare(
      state, [&] { drawChart(*chart); },
      [&] { drawDirectly(primitives, content, kPointColor, false); });
}
BENCHMARK(BM_ScatterChart)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chartengine

BENCHMARK_MAIN();
