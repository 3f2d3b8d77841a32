#include <QGuiApplication>

#include "platform/runtime/log.h"
#include "platform/runtime/settings.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const rt::AppSettings& settings = rt::settings();
  rt::logInfo(QStringLiteral("API %1, realtime database %2, version %3")
                  .arg(settings.apiBaseUrl, settings.realtimeUrl, settings.builtInVersion));
  rt::logInfo(QStringLiteral("No screens exist yet."));
  return 0;
}
