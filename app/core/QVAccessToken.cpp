/*
 * Keeps the session's token in one static optional that restore, set and clear change and current
 * only reads.
 */
#include "app/core/QVAccessToken.h"

#include "platform/runtime/keychain.h"
#include "platform/runtime/log.h"

namespace {

const QString kTokenKey = QStringLiteral("QV_Token_Key");

std::optional<QString>& token() {
  static std::optional<QString> value;
  return value;
}

}  // namespace

void QVAccessToken::restore() {
  token() = rt::Keychain::shared().password(kTokenKey);
}

// The reference is to the live storage, so a caller that holds on to it sees later changes by set
// and clear.
const std::optional<QString>& QVAccessToken::current() {
  return token();
}

bool QVAccessToken::set(const QString& newToken) {
  if (!rt::Keychain::shared().setPassword(kTokenKey, newToken)) {
    rt::logWarning(QStringLiteral("the keychain did not take the API token"));
    return false;
  }
  token() = newToken;
  return true;
}

void QVAccessToken::clear() {
  token().reset();
  rt::Keychain::shared().remove(kTokenKey);
}
