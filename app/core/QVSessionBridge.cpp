/*
 * Provides the one bridge, created on first use, and Qt's application instance.
 */
#include "app/core/QVSessionBridge.h"

#include <QCoreApplication>

QVSessionBridge& QVSessionBridge::shared() {
  static QVSessionBridge bridge;
  return bridge;
}

const void* QVSessionBridge::applicationObject() {
  return QCoreApplication::instance();
}
