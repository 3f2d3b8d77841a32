#include <QGuiApplication>

#include "platform/runtime/log.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  rt::logInfo(QStringLiteral("No screens exist yet."));
  return 0;
}
