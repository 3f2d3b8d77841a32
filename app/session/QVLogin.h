#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QVAccountFeedLink;
struct QVUser;
struct QVUserModel;

// The sign-in record of the current user: its non-secret parts in the user-defaults store,
// the API token and the remembered password in the keychain. The one test of being signed in
// is isLoginState. Sign-in and sign-out link and unlink the realtime account feed, set and
// clear the push alias and post "QV_LoginStateChange" once the record is written. Main thread
// only.
class QVLogin {
 public:
  // Stores the record of `result` (a missing field deletes its entry), links the account feed,
  // sets the push alias and posts "QV_LoginStateChange" with {"QVIsLoginKey": true,
  // "userModel": result}. A sign-in counts only with a user that carries a token which the
  // keychain took: otherwise nothing is stored or posted, the previous state stays, and the
  // answer is false.
  static bool loginInWithLoginUser(const std::shared_ptr<QVUserModel>& result);
  // Ends the session on this device, whatever state it is in: unlinks the feed, clears the push
  // alias and the received pushes, removes the user's entries and the token and posts
  // "QV_LoginStateChange" with {"QVIsLoginKey": false}. The user name, the remembered password,
  // "IsRememberMe" and the push switches stay.
  static void loginOut();

  // At launch, before the root screen is chosen: reads the API token from the keychain into
  // memory. A signed-in record whose token cannot be read (no keyring in this session, an item
  // removed) is no session: it is signed out, so the root choice shows the signed-out screens
  // instead of a shell whose every request would fail.
  static void restoreSession();

  static bool isLoginState();
  // Whether `userID` is exactly the stored user id text.
  static bool isSelfYESOrNO(const QString& userID);
  static std::optional<QString> getUserName();
  static void setUserName(const std::optional<QString>& name);
  // A new user record with name, phone, e-mail, avatar and id from the stored entries.
  static std::shared_ptr<QVUser> getUserInfor();
  // The remembered password while "IsRememberMe" is on; "" while it is off.
  static std::optional<QString> getuserPassword();
  static void setUserPassWord(const std::optional<QString>& password);
  static bool isCheckState();
  static void setCheckState(bool remember);

  // Lets the request layer test and end the sign-in (its 401 rule). Called at start-up.
  static void installSessionBridge();
  // The realtime account feed that sign-in links and sign-out unlinks; null for none. The
  // feed outlives every sign-in (it lives for the whole run).
  static void setAccountFeed(QVAccountFeedLink* feed);
  // Empties the app's list of received pushes at sign-out.
  static void setReceivedPushesCleaner(std::function<void()> cleaner);
};
