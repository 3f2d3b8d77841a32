#pragma once

#include <QString>
#include <QStringList>

namespace svc {

// Screen-view analytics. The local implementation records each view and writes one log line;
// nothing leaves the machine.
class Analytics {
 public:
  static Analytics& shared();

  void sendScreenView(const QString& screenName);

  // The screen views sent so far, oldest first.
  QStringList recordedScreenViews() const;
  void clearRecordedScreenViews();

 private:
  Analytics() = default;
  QStringList screenViews_;
};

}  // namespace svc
