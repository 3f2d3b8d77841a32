#pragma once

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

// The main of a benchmark that draws screens: a throw-away data folder, keychain items in
// memory, and a GUI application object on the off-screen platform for the loop.
inline int runBenchmarksWithGuiEventLoop(int argc, char** argv) {
  QTemporaryDir dataRoot;
  qputenv("QV_DATA_DIR", dataRoot.path().toUtf8());
  qputenv("QV_KEYCHAIN", "memory");
  qputenv("QT_QPA_PLATFORM", "offscreen");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  QGuiApplication app(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
