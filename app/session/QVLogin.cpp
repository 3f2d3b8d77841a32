/*
 * Keeps who is signed in across the user-defaults store and the keychain; apart from the feed
 * pointer and the cleaner, no state is held in this code, so the getters read the stores on each
 * call. Sign-in and sign-out both write the stores first and post LoginStateChange last, so an
 * observer that asks isLoginState gets the new answer. The feed and the cleaner have to be set
 * before the first sign-in or restoreSession, since restoreSession may itself sign out and would
 * otherwise skip them.
 */
#include "app/session/QVLogin.h"

#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/core/QVAccessToken.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVSessionBridge.h"
#include "app/session/QVAccountFeedLink.h"
#include "app/session/QVLoginKeys.h"
#include "platform/runtime/keychain.h"
#include "platform/runtime/log.h"
#include "platform/runtime/user_defaults.h"
#include "platform/services/push.h"

using namespace QVLoginKeys;

namespace {

// Not owned; null until setAccountFeed, so sign-in and sign-out test it before use.
QVAccountFeedLink* accountFeed = nullptr;

// Built on the first call, so it does not depend on the order of static initialisation. The
// reference lets setReceivedPushesCleaner assign through it.
std::function<void()>& receivedPushesCleaner() {
  static std::function<void()> cleaner;
  return cleaner;
}

rt::UserDefaults& defaults() {
  return rt::UserDefaults::standard();
}

// Keeps "not sent" apart from "off": false becomes a stored false, an absent value becomes
// nullopt, which clears the entry.
std::optional<QVariant> switchValue(const std::optional<bool>& value) {
  if (!value) return std::nullopt;
  return QVariant(*value);
}

// The id is stored as text, 42 as "42", the form isSelfYESOrNO compares and the push alias takes.
std::optional<QString> idText(const std::optional<qint64>& id) {
  if (!id) return std::nullopt;
  return QString::number(*id);
}

}  // namespace

bool QVLogin::loginInWithLoginUser(const std::shared_ptr<QVUserModel>& result) {
  const QVUser* user = result ? result->user.get() : nullptr;
  if (!user || !user->authentication_token || user->authentication_token->isEmpty()) {
    rt::logWarning(QStringLiteral("sign-in refused: the answer holds no user with a token"));
    return false;
  }
  // The token goes first because it is the last step that can refuse: returning here leaves the
  // user-defaults entries untouched.
  if (!QVAccessToken::set(*user->authentication_token)) {
    rt::logWarning(QStringLiteral("sign-in refused: the token could not be kept"));
    return false;
  }
  const std::optional<QString> userID = idText(user->id);

  defaults().setString(kUserPhone, user->phone);
  defaults().setString(kUserEmail, user->email);
  defaults().setString(kUserID, userID);
  defaults().setString(kUserName, result->name);
  defaults().setString(kUserHeadURL, user->avatar_url);
  defaults().setObject(kMessageSwitch, switchValue(user->message_switch));
  defaults().setObject(kOrderSwitch, switchValue(user->order_switch));
  defaults().setObject(kProductSwitch, switchValue(user->product_switch));

  if (isCheckState()) setUserPassWord(result->passsword);

  defaults().setBool(kLoginState, true);
  defaults().synchronize();

  if (accountFeed) accountFeed->linkWilddogClient();
  if (userID) svc::Push::shared().setAlias(*userID);

  QVNotify::post(QVNotes::LoginStateChange, QVSessionBridge::applicationObject(),
                 {.isLogin = true, .userModel = result});
  return true;
}

void QVLogin::loginOut() {
  if (accountFeed) accountFeed->removeWilddog();
  // The feed drops its realtime token itself; without a feed nothing else would.
  rt::Keychain::shared().remove(kRealtimeToken);
  svc::Push::shared().setAlias(QString());
  if (receivedPushesCleaner()) receivedPushesCleaner()();

  defaults().removeObject(kUserPhone);
  defaults().removeObject(kUserEmail);
  defaults().removeObject(kUserID);
  QVAccessToken::clear();
  defaults().removeObject(kNotHavePhone);
  defaults().removeObject(kUserHeadURL);

  defaults().setBool(kLoginState, false);
  defaults().synchronize();

  QVNotify::post(QVNotes::LoginStateChange, QVSessionBridge::applicationObject(),
                 {.isLogin = false});
}

void QVLogin::restoreSession() {
  QVAccessToken::restore();
  // Needs restore() to have run, as current() is the token in memory. Goes on only for a set login
  // flag without a token.
  if (!isLoginState() || QVAccessToken::current()) return;
  rt::logInfo(QStringLiteral("the sign-in's token cannot be read from the keychain: signed out"));
  loginOut();
}

bool QVLogin::isLoginState() {
  return defaults().boolForKey(kLoginState);
}

// Compares text, not numbers: "007" does not match a stored "7". Without a stored id even an empty
// userID gives false.
bool QVLogin::isSelfYESOrNO(const QString& userID) {
  const auto stored = defaults().string(kUserID);
  return stored && *stored == userID;
}

std::optional<QString> QVLogin::getUserName() {
  return defaults().string(kUserName);
}

void QVLogin::setUserName(const std::optional<QString>& name) {
  defaults().setString(kUserName, name);
  defaults().synchronize();
}

std::shared_ptr<QVUser> QVLogin::getUserInfor() {
  auto user = std::make_shared<QVUser>();
  user->name = defaults().string(kUserName);
  user->phone = defaults().string(kUserPhone);
  user->setEmail(defaults().string(kUserEmail));
  user->avatar_url = defaults().string(kUserHeadURL);
  // The id is kept as the stored text; a text that is no whole number leaves it out.
  if (const auto id = defaults().string(kUserID)) {
    // A failed conversion returns 0, so the flag is what tells "12a" from a real id 0.
    bool ok = false;
    const qint64 value = id->toLongLong(&ok);
    if (ok) user->id = value;
  }
  return user;
}

// The switch is tested first, so a password still in the keychain is not handed out while
// remembering is off.
std::optional<QString> QVLogin::getuserPassword() {
  if (!isCheckState()) return QString();
  return rt::Keychain::shared().password(kPassword);
}

void QVLogin::setUserPassWord(const std::optional<QString>& password) {
  rt::Keychain::shared().setPassword(kPassword, password);
}

bool QVLogin::isCheckState() {
  return defaults().boolForKey(kRememberMe);
}

void QVLogin::setCheckState(bool remember) {
  defaults().setBool(kRememberMe, remember);
  defaults().synchronize();
}

void QVLogin::installSessionBridge() {
  auto& bridge = QVSessionBridge::shared();
  bridge.isLoginState = &QVLogin::isLoginState;
  bridge.loginOut = &QVLogin::loginOut;
}

void QVLogin::setAccountFeed(QVAccountFeedLink* feed) {
  accountFeed = feed;
}

// Replaces an earlier cleaner; an empty function turns the step off, as loginOut tests it before
// the call.
void QVLogin::setReceivedPushesCleaner(std::function<void()> cleaner) {
  receivedPushesCleaner() = std::move(cleaner);
}
