#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

// The main of a benchmark that runs Qt's event loop: a throw-away data folder, keychain items in
// memory, and an application object for the loop.
inline int runBenchmarksWithEventLoop(int argc, char** argv) {
  QTemporaryDir dataRoot;
  qputenv("QV_DATA_DIR", dataRoot.path().toUtf8());
  qputenv("QV_KEYCHAIN", "memory");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  QCoreApplication app(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
