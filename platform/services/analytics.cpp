#include "platform/services/analytics.h"

#include "platform/runtime/log.h"

namespace svc {

Analytics& Analytics::shared() {
  static Analytics instance;
  return instance;
}

void Analytics::sendScreenView(const QString& screenName) {
  screenViews_.append(screenName);
  rt::logInfo(QStringLiteral("analytics: screen view \"%1\"").arg(screenName));
}

QStringList Analytics::recordedScreenViews() const {
  return screenViews_;
}

void Analytics::clearRecordedScreenViews() {
  screenViews_.clear();
}

}  // namespace svc
