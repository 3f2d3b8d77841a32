#include "app/base/QVScreens.h"

#include "platform/runtime/log.h"

QVScreens& QVScreens::shared() {
  static QVScreens screens;
  return screens;
}

void QVScreens::registerScreen(const QString& className, Factory factory) {
  factories_[className] = std::move(factory);
}

bool QVScreens::hasScreen(const QString& className) const {
  return factories_.count(className) != 0;
}

std::shared_ptr<ui::ViewController> QVScreens::make(const QString& className,
                                                    const QVScreenValues& values) const {
  const auto found = factories_.find(className);
  if (found == factories_.end() || !found->second) {
    rt::logInfo(QStringLiteral("The screen %1 is not available").arg(className));
    return nullptr;
  }
  return found->second(values);
}

void QVScreens::clear() {
  factories_.clear();
}
