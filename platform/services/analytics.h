#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace svc {

// What the analytics service is started with.
struct AnalyticsSetup {
  QString appKey;
  QString channel;
};

// Analytics: app events and install tracking, and the screen views of the screen-view service.
// Nothing leaves the machine: the local implementation records each call and writes one log
// line, saying so. App keys are kept in memory and never logged. Main thread only, but for the
// uncaught-exception tracking, which runs wherever the program ends.
class Analytics {
 public:
  static Analytics& shared();

  // Starts event analytics. Without an app key it logs that it cannot start and stays stopped.
  void start(const AnalyticsSetup& setup);
  const std::optional<AnalyticsSetup>& setup() const { return setup_; }

  // The install-tracking request under `appKey`: recorded and logged; nothing is sent.
  void trackInstall(const QString& appKey);
  int installTrackingRequests() const { return installTrackingRequests_; }

  // Sets up the screen-view service. With `trackUncaughtExceptions` an exception that ends the
  // program is logged as an analytics exception before it ends (once, however often this is
  // called).
  void setUpScreenViews(bool trackUncaughtExceptions);
  bool tracksUncaughtExceptions() const { return tracksUncaughtExceptions_; }

  void sendScreenView(const QString& screenName);

  // A custom event of the app ("Register_iOS"): recorded and logged; nothing is sent.
  void event(const QString& eventId);
  QStringList recordedEvents() const { return events_; }

  // The screen views sent so far, oldest first.
  QStringList recordedScreenViews() const;
  void clearRecordedScreenViews();

  // Back to the state of launch (the exception tracking, once installed, stays).
  void resetForTesting();

 private:
  Analytics() = default;
  std::optional<AnalyticsSetup> setup_;
  int installTrackingRequests_ = 0;
  bool tracksUncaughtExceptions_ = false;
  bool exceptionObserverInstalled_ = false;
  QStringList screenViews_;
  QStringList events_;
};

}  // namespace svc
