#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

// Runs the scope with the device in another time zone ("Asia/Shanghai", "America/New_York").
class TimeZoneScope {
 public:
  explicit TimeZoneScope(const char* zone)
      : hadZone_(qEnvironmentVariableIsSet("TZ")), previous_(qgetenv("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  ~TimeZoneScope() {
    if (hadZone_) {
      qputenv("TZ", previous_);
    } else {
      qunsetenv("TZ");
    }
    tzset();
  }
  TimeZoneScope(const TimeZoneScope&) = delete;
  TimeZoneScope& operator=(const TimeZoneScope&) = delete;

 private:
  bool hadZone_;
  QByteArray previous_;
};
