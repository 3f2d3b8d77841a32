/*
 * Records analytics calls in memory and logs them: the accepted setup, a count of install
 * requests, and events and screen views in call order. None of the recording methods asks whether
 * start() succeeded. The switch for uncaught exceptions is kept twice, in the object and in a
 * file-level atomic, because the observer runs outside the object and possibly on another thread.
 */
#include "platform/services/analytics.h"

#include <atomic>

#include "platform/runtime/log.h"
#include "platform/services/uncaught_exceptions.h"

namespace svc {
namespace {

// Read by the terminate handler, which may run on any thread.
std::atomic<bool> exceptionTracking{false};

}  // namespace

Analytics& Analytics::shared() {
  static Analytics instance;
  return instance;
}

void Analytics::start(const AnalyticsSetup& setup) {
  // A refused start leaves setup_ untouched, so the setup of an earlier accepted call remains.
  if (setup.appKey.isEmpty()) {
    rt::log(rt::LogLevel::Debug, QStringLiteral("analytics: not started: no app key configured"));
    return;
  }
  setup_ = setup;
  rt::logInfo(QStringLiteral("analytics: started locally on channel \"%1\"; events stay on this "
                             "machine")
                  .arg(setup.channel));
}

void Analytics::trackInstall(const QString& appKey) {
  ++installTrackingRequests_;
  rt::log(rt::LogLevel::Debug,
          appKey.isEmpty()
              ? QStringLiteral("analytics: install tracking not sent: no app key configured")
              : QStringLiteral("analytics: install tracking recorded; nothing is sent"));
}

void Analytics::setUpScreenViews(bool trackUncaughtExceptions) {
  tracksUncaughtExceptions_ = trackUncaughtExceptions;
  exceptionTracking = trackUncaughtExceptions;
  // A second observer would log the same exception twice. The one installed reads the atomic when
  // the exception comes, so a later call with false silences it without removing it.
  if (trackUncaughtExceptions && !exceptionObserverInstalled_) {
    exceptionObserverInstalled_ = true;
    addUncaughtExceptionObserver([](const UncaughtException& exception) {
      if (exceptionTracking)
        rt::logError(QStringLiteral("analytics: uncaught exception %1: %2")
                         .arg(exception.name, exception.reason));
    });
  }
  rt::logInfo(QStringLiteral("analytics: screen views recorded locally%1")
                  .arg(trackUncaughtExceptions ? QStringLiteral(", uncaught exceptions tracked")
                                               : QString()));
}

void Analytics::sendScreenView(const QString& screenName) {
  screenViews_.append(screenName);
  rt::logInfo(QStringLiteral("analytics: screen view \"%1\"").arg(screenName));
}

void Analytics::event(const QString& eventId) {
  events_.append(eventId);
  rt::logInfo(QStringLiteral("analytics: event \"%1\"").arg(eventId));
}

QStringList Analytics::recordedScreenViews() const {
  return screenViews_;
}

void Analytics::clearRecordedScreenViews() {
  screenViews_.clear();
}

// exceptionObserverInstalled_ keeps its value because the observer is still registered; clearing
// it would make the next setup add another.
void Analytics::resetForTesting() {
  setup_.reset();
  installTrackingRequests_ = 0;
  tracksUncaughtExceptions_ = false;
  exceptionTracking = false;
  screenViews_.clear();
  events_.clear();
}

}  // namespace svc
