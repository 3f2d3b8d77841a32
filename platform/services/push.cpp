#include "platform/services/push.h"

#include "platform/runtime/log.h"
#include "platform/runtime/settings.h"

namespace svc {

Push& Push::shared() {
  static Push instance;
  return instance;
}

Push::Push() : notificationsAllowed_(rt::settings().notificationsAllowed) {}

void Push::setAlias(const QString& alias) {
  alias_ = alias;
  aliases_.append(alias);
  rt::logInfo(alias.isEmpty() ? QStringLiteral("push: alias cleared")
                              : QStringLiteral("push: alias set to \"%1\"").arg(alias));
}

}  // namespace svc
