#pragma once

#include <QString>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace svc {

struct UncaughtException;

// Asked for a text to attach to every exception report.
class CrashReportsDelegate {
 public:
  virtual ~CrashReportsDelegate() = default;
  virtual QString attachmentForException(const UncaughtException& exception) = 0;
};

// What the crash reporter is started with.
struct CrashReportsSetup {
  QString appId;
  bool stallMonitor = false;       // watch the main thread for stalls
  double stallTimeoutSeconds = 0;  // a stall this long is reported
  bool detectUnexpectedTermination = false;
  int reportLogLevel = 0;
  QString userIdentifier;  // the signed-in user's id, or the device's name
  std::weak_ptr<CrashReportsDelegate> delegate;
};

// One report handed to the crash reporter.
struct CrashReport {
  enum class Kind { Error, Exception, UncaughtException };
  Kind kind = Kind::Error;
  QString domain;  // the error's domain, or the exception's name
  int code = 0;
  QString message;     // the error's description, or the exception's reason
  QString attachment;  // the delegate's text for an exception, once started with a delegate
};

// Caught errors and exceptions, and exceptions that end the program, for the crash reporter.
// The local implementation records each report and writes one log line; nothing leaves the
// machine, and it watches neither for stalls nor for unexpected terminations (start says so).
// Callers pass descriptions that hold no secrets; the app id and the user identifier are never
// logged. Main thread only, but for the report of an uncaught exception, which is written
// wherever the program ends.
class CrashReports {
 public:
  static CrashReports& shared();

  // Starts the reporter: from then on an exception that ends the program is logged with the
  // delegate's attachment before it ends, and exception reports carry the attachment. Without
  // an app id it logs that it cannot start and stays stopped; a second start is ignored.
  void start(const CrashReportsSetup& setup);
  bool isStarted() const { return setup_.has_value(); }
  const std::optional<CrashReportsSetup>& setup() const { return setup_; }

  void reportError(const QString& domain, int code, const QString& message);
  void reportException(const QString& name, const QString& reason);

  // The reports so far, oldest first.
  std::vector<CrashReport> recordedReports() const;
  void clearRecordedReports();

  // Back to the state of launch: stopped, nothing recorded (the terminate hook, once
  // installed, stays and reports only while started).
  void resetForTesting();

 private:
  CrashReports() = default;
  QString attachmentFor(const UncaughtException& exception) const;
  void reportUncaught(const UncaughtException& exception);
  void record(CrashReport report);

  std::optional<CrashReportsSetup> setup_;
  bool observerInstalled_ = false;
  mutable std::mutex reportsMutex_;  // an uncaught exception may be reported on any thread
  std::vector<CrashReport> reports_;
};

}  // namespace svc
