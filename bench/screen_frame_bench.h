#pragma once

// What the benchmarks of a screen's frame share: an off-screen application for the widgets,
// and the timing of one frame of a small and of a large screen in the same loop.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <chrono>

// The program's application object, made once: off screen, with a throw-away data folder and
// keychain items in memory.
inline QGuiApplication& offscreenApplication(const char* programName) {
  static QTemporaryDir dataRoot;
  qputenv("QV_DATA_DIR", dataRoot.path().toUtf8());
  qputenv("QV_KEYCHAIN", "memory");
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static QByteArray name(programName);
  static char* argv[] = {name.data(), nullptr};
  static QGuiApplication app(argc, argv);
  return app;
}

// Times a frame of `small` and a frame of `large` in each iteration and reports
// large_over_small, the cost of the large screen's frame over the small one's, measured in
// one run (what else the machine does weighs on both alike).
template <class Screen>
void timeFrameRatio(benchmark::State& state, Screen& small, Screen& large) {
  using Clock = std::chrono::steady_clock;
  Clock::duration smallTime{};
  Clock::duration largeTime{};
  for (auto _ : state) {
    const auto start = Clock::now();
    small.frame();
    const auto middle = Clock::now();
    large.frame();
    largeTime += Clock::now() - middle;
    smallTime += middle - start;
  }
  state.counters["large_over_small"] = std::chrono::duration<double>(largeTime).count() /
                                       std::chrono::duration<double>(smallTime).count();
}
