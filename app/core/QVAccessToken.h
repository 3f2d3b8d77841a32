#pragma once

#include <QString>
#include <optional>

// The signed-in user's API token as the requests send it ("X-Access-Token"). It lives in memory
// for the session and is written through to the keychain item "QV_Token_Key"; the keychain is
// read once, at launch (restore), so no request waits on the keychain. Main thread only.
class QVAccessToken {
 public:
  // Reads the keychain item into memory. The app calls it once at launch.
  static void restore();
  // The token requests send now; nothing when nobody is signed in.
  static const std::optional<QString>& current();
  // Stores `token` in the keychain, then in memory. Answers false, and keeps the previous token
  // in memory, when the keychain did not take it.
  static bool set(const QString& token);
  // Forgets the token in memory and removes the keychain item (whether or not that succeeds:
  // a session that ends sends no token any more).
  static void clear();
};
