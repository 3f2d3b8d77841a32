#pragma once

#include <QString>
#include <vector>

namespace svc {

// One report handed to the crash reporter.
struct CrashReport {
  enum class Kind { Error, Exception };
  Kind kind = Kind::Error;
  QString domain;  // the error's domain, or the exception's name
  int code = 0;
  QString message;  // the error's description, or the exception's reason
};

// Caught errors and exceptions for the crash reporter. The local implementation records each
// report and writes one log line; nothing leaves the machine. Callers pass descriptions that
// hold no secrets. Main thread only.
class CrashReports {
 public:
  static CrashReports& shared();

  void reportError(const QString& domain, int code, const QString& message);
  void reportException(const QString& name, const QString& reason);

  // The reports so far, oldest first.
  std::vector<CrashReport> recordedReports() const { return reports_; }
  void clearRecordedReports() { reports_.clear(); }

 private:
  CrashReports() = default;
  std::vector<CrashReport> reports_;
};

}  // namespace svc
