/*
 * Collects reports of errors and exceptions in a list and logs each one. Caught errors and
 * exceptions are recorded even before start(); uncaught ones reach reportUncaught() through an
 * observer that start() installs, and are dropped while no setup is held. Exception reports first
 * ask the delegate for an attachment, then enter the list under its mutex.
 */
#include "platform/services/crash_reports.h"

#include "platform/runtime/log.h"
#include "platform/services/uncaught_exceptions.h"

namespace svc {

CrashReports& CrashReports::shared() {
  static CrashReports instance;
  return instance;
}

void CrashReports::start(const CrashReportsSetup& setup) {
  // Tested before the app id, so once started even a call without an id counts as a second start.
  // A start refused for its missing id leaves setup_ empty, and a later one can still succeed.
  if (setup_) {
    rt::logWarning(QStringLiteral("crash reports: already started; the second start is ignored"));
    return;
  }
  if (setup.appId.isEmpty()) {
    rt::log(rt::LogLevel::Debug,
            QStringLiteral("crash reports: not started: no app id configured"));
    return;
  }
  setup_ = setup;
  // The observer outlives a reset, so this flag does too; a second observer would record the same
  // exception twice.
  if (!observerInstalled_) {
    observerInstalled_ = true;
    addUncaughtExceptionObserver(
        [](const UncaughtException& exception) { shared().reportUncaught(exception); });
  }
  rt::logInfo(QStringLiteral("crash reports: started locally at log level %1; uncaught "
                             "exceptions are logged, stalls and unexpected terminations are not "
                             "watched on this machine")
                  .arg(setup.reportLogLevel));
}

void CrashReports::reportError(const QString& domain, int code, const QString& message) {
  record({CrashReport::Kind::Error, domain, code, message, QString()});
  rt::logWarning(
      QStringLiteral("crash report: error %1 %2: %3").arg(domain).arg(code).arg(message));
}

void CrashReports::reportException(const QString& name, const QString& reason) {
  // Fetched before record() takes the lock, so a delegate that itself reports an error does not
  // block on the mutex.
  const QString attachment = attachmentFor({name, reason});
  record({CrashReport::Kind::Exception, name, 0, reason, attachment});
  // With name "Range", reason "index 5" and attachment "page 2" the line ends in "Range: index 5 |
  // page 2"; without an attachment the separator goes too.
  rt::logWarning(QStringLiteral("crash report: exception %1: %2%3")
                     .arg(name, reason,
                          attachment.isEmpty() ? QString() : QStringLiteral(" | ") + attachment));
}

void CrashReports::reportUncaught(const UncaughtException& exception) {
  if (!setup_) return;
  const QString attachment = attachmentFor(exception);
  record({CrashReport::Kind::UncaughtException, exception.name, 0, exception.reason, attachment});
  rt::logError(QStringLiteral("crash report: uncaught exception %1: %2%3")
                   .arg(exception.name, exception.reason,
                        attachment.isEmpty() ? QString() : QStringLiteral(" | ") + attachment));
}

QString CrashReports::attachmentFor(const UncaughtException& exception) const {
  if (!setup_) return {};
  // The setup holds the delegate weakly. The lock keeps it alive during the call, and a delegate
  // already gone gives an empty attachment.
  const std::shared_ptr<CrashReportsDelegate> delegate = setup_->delegate.lock();
  return delegate ? delegate->attachmentForException(exception) : QString();
}

void CrashReports::record(CrashReport report) {
  std::lock_guard lock(reportsMutex_);
  reports_.push_back(std::move(report));
}

std::vector<CrashReport> CrashReports::recordedReports() const {
  // Returns a copy made under the lock, so the caller can walk it while other threads add reports.
  std::lock_guard lock(reportsMutex_);
  return reports_;
}

void CrashReports::clearRecordedReports() {
  std::lock_guard lock(reportsMutex_);
  reports_.clear();
}

void CrashReports::resetForTesting() {
  setup_.reset();
  // Takes the mutex itself, so it must not be called with the mutex held.
  clearRecordedReports();
}

}  // namespace svc
