#pragma once

// What the benchmarks of a screen's frame share: an off-screen application for the widgets, a
// scroll that goes back and forth over a list, the processor time a frame takes, and the timing
// of one frame of a small and of a large screen in the same loop.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <chrono>
#include <ctime>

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

// A content offset that moves `step` points a frame and turns back past either end of 0 to
// `limit`, so a list scrolled frame after frame keeps going over the same range. A negative step
// moves towards 0 first.
class ScrollBounce {
 public:
  explicit ScrollBounce(double step) : step_(step) {}

  // From now on the offset moves within 0 to `limit`, from `offset`; the direction stays.
  void setRange(double limit, double offset = 0) {
    limit_ = limit;
    offset_ = offset;
  }

  // The offset of the next frame.
  double next() {
    offset_ += step_;
    if (offset_ > limit_ || offset_ < 0) {
      step_ = -step_;
      offset_ += 2 * step_;
    }
    return offset_;
  }

 private:
  double step_;
  double limit_ = 0;
  double offset_ = 0;
};

// The processor time of the calling thread, in seconds: what a frame costs the main thread.
inline double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The process's processor time, in milliseconds: what a frame costs, whatever else the machine
// runs meanwhile (drawing may use Qt's worker threads too).
inline double processMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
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
