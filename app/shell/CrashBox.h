#pragma once

#include <QString>
#include <memory>

#include "platform/services/crash_reports.h"

// Configures and starts the crash reporter at launch and adds a short text to every exception
// report. One per run.
class CrashBox final : public svc::CrashReportsDelegate {
 public:
  static std::shared_ptr<CrashBox> shareCrashBox();

  // Starts the crash reporter with the crash-report app id of the settings, the main-thread
  // stall monitor at 3 seconds, detection of unexpected terminations, report log level 2, this
  // box as delegate and, as user identifier, the stored user id when someone is signed in, else
  // the device's name. The identifier is the launch's: later sign-ins do not change it.
  void open();

  // "(<source file>:<line>) -[CrashBox attachmentForException:] <the exception's description>".
  QString attachmentForException(const svc::UncaughtException& exception) override;

  CrashBox(const CrashBox&) = delete;
  CrashBox& operator=(const CrashBox&) = delete;

 private:
  CrashBox() = default;
};
