#pragma once

// What the chart benchmarks share: a 375 × 300 point canvas drawn at scale 2, and the timing of a
// chart's drawing against the same primitives drawn with QPainter directly.
#include <benchmark/benchmark.h>
#include <time.h>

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

// Wall time and the process's CPU time (Qt's worker threads included), in milliseconds.
struct Stopwatch {
  std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
  double cpu = processCpuMilliseconds();

  static double processCpuMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
  }
  double wallMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall)
        .count();
  }
  double cpuMs() const { return processCpuMilliseconds() - cpu; }
};

// Totals of frames timed both ways.
struct FrameTimes {
  double wallMs = 0;
  double cpuMs = 0;
  double lastWallMs = 0;
  int frames = 0;

  template <class Draw>
  void time(Draw draw) {
    const Stopwatch stopwatch;
    draw();
    lastWallMs = stopwatch.wallMs();
    wallMs += lastWallMs;
    cpuMs += stopwatch.cpuMs();
    ++frames;
  }
  double wallPerFrame() const { return frames ? wallMs / frames : 0; }
  double cpuPerFrame() const { return frames ? cpuMs / frames : 0; }
};

// Counters per frame: chart_ms and direct_ms (wall time) with ratio = chart_ms / direct_ms, and
// chart_cpu_ms and direct_cpu_ms (the process's CPU time) with cpu_ratio. On a machine shared
// with other work the wall times also count the waits for a CPU; the CPU times count the work.
inline void report(benchmark::State& state, const FrameTimes& chart, const FrameTimes& direct) {
  state.counters["chart_ms"] = chart.wallPerFrame();
  state.counters["direct_ms"] = direct.wallPerFrame();
  state.counters["ratio"] = direct.wallMs > 0 ? chart.wallPerFrame() / direct.wallPerFrame() : 0;
  state.counters["chart_cpu_ms"] = chart.cpuPerFrame();
  state.counters["direct_cpu_ms"] = direct.cpuPerFrame();
  state.counters["cpu_ratio"] = direct.cpuMs > 0 ? chart.cpuPerFrame() / direct.cpuPerFrame() : 0;
}

// Times both drawings each iteration; the benchmark's own time is the chart's wall time.
template <class DrawChart, class DrawDirect>
void compare(benchmark::State& state, DrawChart drawChartOnce, DrawDirect drawDirectOnce) {
  FrameTimes chart;
  FrameTimes direct;
  for (auto _ : state) {
    chart.time(drawChartOnce);
    direct.time(drawDirectOnce);
    state.SetIterationTime(chart.lastWallMs / 1000.0);
  }
  report(state, chart, direct);
}

}  // namespace chartbench
}  // namespace chartengine
