#pragma once

#include <QString>

class GoogleAnalyticsManager {
 public:
  // Logs one view of the screen with this name; screens call it when they are about to appear.
  static void creatGoogleAnalyticsScreenWith(const QString& screenName);
};
