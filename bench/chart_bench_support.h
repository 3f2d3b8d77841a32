#pragma once

// What the chart benchmarks share: a 375 × 300 point canvas drawn at scale 2, and the timing of a
// chart's drawing against the same primitives drawn with QPainter directly.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSizeF>
#include <chrono>

#include "chartengine/views/ChartViewBase.h"

namespace chartengine {
namespace chartbench {

inline constexpr double kScale = 2.0;
inline const QSizeF kChartSize(375, 300);

// The application object text drawing needs, made once, off screen.
inline QGuiApplication& application() {
  static int argc = 1;
  static char name[] = "bench_chart";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  return app;
}

inline QImage& canvas() {
  static QImage image(static_cast<int>(kChartSize.width() * kScale),
                      static_cast<int>(kChartSize.height() * kScale),
                      QImage::Format_ARGB32_Premultiplied);
  return image;
}

// Clears the canvas and begins painting on it in view points, smoothed as the charts draw.
inline void begin(QPainter& painter) {
  canvas().fill(Qt::white);
  painter.begin(&canvas());
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.scale(kScale, kScale);
}

// One frame of the chart on the canvas.
inline void drawChart(ChartViewBase& chart) {
  QPainter painter;
  begin(painter);
  chart.draw(painter, chart.bounds());
  painter.end();
}

inline double millisecondsOf(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Times both drawings each iteration; the benchmark's own time is the chart's. Counters:
// chart_ms and direct_ms per frame and their ratio.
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

}  // namespace chartbench
}  // namespace chartengine
