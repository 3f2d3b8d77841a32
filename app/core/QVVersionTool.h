#pragma once

#include "app/core/QVBaseTool.h"
#include "app/core/QVCheckVersion.h"

// Asks the broker whether the built-in version may still be used and whether a
// newer exists.
class QVVersionTool : public QVBaseTool {
 public:
  static void checkVersionsWithSuccess(Success<QVCheckVersion> success, Failure failure,
                                       Completion completion);
};

// The script hot-update service's descriptor request. Nothing calls it.
class QVUpdaterTool : public QVBaseTool {
 public:
  static void remoteMainJSMD5withSuccess(Success<QVUpdater> success, Failure failure,
                                         Completion completion);
};

// Entry points of the script hot-update service. They are never started, and
// they never download or run code: each only logs that hot updates are switched
// off.
class HotUpdater {
 public:
  static void start();
  static void sync();
  static void testScriptInBundle();
};
