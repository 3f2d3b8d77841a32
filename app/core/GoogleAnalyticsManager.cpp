/*
 * Forwards a screen name to the shared analytics service.
 */
#include "app/core/GoogleAnalyticsManager.h"

#include "platform/services/analytics.h"

void GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(const QString& screenName) {
  svc::Analytics::shared().sendScreenView(screenName);
}
