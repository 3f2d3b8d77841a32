#include "app/base/MsgCalculate.h"

#include <QString>
#include <limits>

#include "app/core/QVAppNotifications.h"
#include "app/core/QVSessionBridge.h"
#include "platform/runtime/user_defaults.h"

namespace {

const QString kMessageCountKey = QStringLiteral("QV_MessageCount");

// The sum, held at the ends of the range instead of overflowing.
qint64 saturatingSum(qint64 count, qint64 change) {
  if (change > 0 && count > std::numeric_limits<qint64>::max() - change)
    return std::numeric_limits<qint64>::max();
  if (change < 0 && count < std::numeric_limits<qint64>::min() - change)
    return std::numeric_limits<qint64>::min();
  return count + change;
}

}  // namespace

qint64 MsgCalculate::messageCount() {
  return rt::UserDefaults::standard().integerForKey(kMessageCountKey);
}

qint64 MsgCalculate::updateMessageCount(qint64 change) {
  auto& defaults = rt::UserDefaults::standard();
  const qint64 sum = saturatingSum(messageCount(), change);
  defaults.setInteger(kMessageCountKey, sum > 0 ? sum : 0);
  defaults.synchronize();
  QVNotify::post(QVNotes::MessageCountDidUpdate, QVSessionBridge::applicationObject());
  return messageCount();
}

qint64 MsgCalculate::cleanMessageCount() {
  auto& defaults = rt::UserDefaults::standard();
  defaults.setInteger(kMessageCountKey, 0);
  defaults.synchronize();
  return messageCount();
}
