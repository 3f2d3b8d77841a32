#pragma once

#include <QString>
#include <optional>

// A device identifier kept in the keychain under "UUID" (the keychain's items are those of the
// app's access group). The identifier itself is never logged.
class SvUDIDTools {
 public:
  // The stored identifier; when none is stored, a new UUID text that is stored first (and still
  // returned when it cannot be stored).
  static QString CustomUDID();
  static std::optional<QString> getUDIDFromKeyChain();
  // Stores the identifier, replacing a stored one; answers whether the keychain now holds it.
  static bool settUDIDToKeyChain(const QString& udid);
  // Replaces the stored identifier; false when none is stored or the update fails.
  static bool updateUDIDInKeyChain(const QString& udid);
  // Answers whether a stored identifier was removed.
  static bool removeUDIDFromKeyChain();
};
