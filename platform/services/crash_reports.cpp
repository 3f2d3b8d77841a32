#include "platform/services/crash_reports.h"

#include "platform/runtime/log.h"

namespace svc {

CrashReports& CrashReports::shared() {
  static CrashReports instance;
  return instance;
}

void CrashReports::reportError(const QString& domain, int code, const QString& message) {
  reports_.push_back({CrashReport::Kind::Error, domain, code, message});
  rt::logWarning(
      QStringLiteral("crash report: error %1 %2: %3").arg(domain).arg(code).arg(message));
}

void CrashReports::reportException(const QString& name, const QString& reason) {
  reports_.push_back({CrashReport::Kind::Exception, name, 0, reason});
  rt::logWarning(QStringLiteral("crash report: exception %1: %2").arg(name, reason));
}

}  // namespace svc
