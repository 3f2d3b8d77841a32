/*
 * Keeps one identifier under a single keychain key, with lookup, storing, replacing and removal
 * all built on that key.
 */
#include "app/core/SvUDIDTools.h"

#include "app/core/QVTool.h"
#include "platform/runtime/keychain.h"
#include "platform/runtime/log.h"

namespace {

const QString kItemKey = QStringLiteral("UUID");

}  // namespace

QString SvUDIDTools::CustomUDID() {
  if (std::optional<QString> stored = getUDIDFromKeyChain()) return *stored;
  const QString udid = QVTool::uuid();
  // The result is ignored: if storing fails, the next call finds nothing and makes a different
  // identifier.
  settUDIDToKeyChain(udid);
  return udid;
}

std::optional<QString> SvUDIDTools::getUDIDFromKeyChain() {
  return rt::Keychain::shared().password(kItemKey);
}

bool SvUDIDTools::settUDIDToKeyChain(const QString& udid) {
  // An existing item goes through the update path, so the success line is logged only for a first
  // store.
  if (getUDIDFromKeyChain()) return updateUDIDInKeyChain(udid);
  if (!rt::Keychain::shared().setPassword(kItemKey, udid)) return false;
  rt::logInfo(QStringLiteral("Add KeyChain Item Success!!!"));
  return true;
}

bool SvUDIDTools::updateUDIDInKeyChain(const QString& udid) {
  if (!getUDIDFromKeyChain()) return false;
  return rt::Keychain::shared().setPassword(kItemKey, udid);
}

bool SvUDIDTools::removeUDIDFromKeyChain() {
  return rt::Keychain::shared().remove(kItemKey);
}
