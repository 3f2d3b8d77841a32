#pragma once

#include <QString>
#include <functional>
#include <map>
#include <optional>

namespace svc {

// What the app reads of a platform account after a sign-in with it.
struct SocialAccount {
  QString usid;         // the platform's user id
  QString unionId;      // WeChat's id of the person across its apps; empty elsewhere
  QString userName;     // the name on the platform
  QString iconURL;      // the avatar's address
  QString accessToken;  // a fresh token of this sign-in
};

// Sign-in with a QQ ("qq"), Weibo ("sina") or WeChat ("wxsession") account, the share service's
// part the sign-in screens use. Nobody is sent to another app here: the local implementation
// asks the person on screen through the installed asker (the program installs a sheet naming
// the platform, tests install scripted answers), and never answers success on its own.
//
// - authenticate(platform, done): asks for the platform's account; done(200) once the person
//   confirmed one, which is then stored, with a new random access token, as the platform's
//   account record; done(kCancelled) when they cancelled, done(kUnavailable) with no asker
//   installed or an unknown platform. `done` runs once, on the main queue, never inside the
//   call.
// - accountRecord(platform): the account of the last successful sign-in with the platform.
// - isWeChatInstalled(): the setting weChatInstalled (on unless configured off).
//
// Access tokens are never logged. Main thread only.
class SocialSignIn {
 public:
  static constexpr int kSuccess = 200;
  static constexpr int kCancelled = 1;
  static constexpr int kUnavailable = 2;

  static inline const QString kQQ = QStringLiteral("qq");
  static inline const QString kWeibo = QStringLiteral("sina");
  static inline const QString kWeChat = QStringLiteral("wxsession");

  using Completion = std::function<void(int code)>;
  // The person's answer: the account they confirmed (its access token is filled in by the
  // service), or nothing for cancel.
  using Answer = std::function<void(std::optional<SocialAccount> account)>;
  // Asks the person to sign in on `platformName`, then calls the answer once.
  using Asker = std::function<void(const QString& platformName, Answer answer)>;

  static SocialSignIn& shared();

  void setAsker(Asker asker);
  bool hasAsker() const { return static_cast<bool>(asker_); }

  void authenticate(const QString& platformName, Completion done);
  std::optional<SocialAccount> accountRecord(const QString& platformName) const;
  bool isWeChatInstalled() const;

  // A display name of a platform ("QQ", "微博", "微信"); empty for an unknown one.
  static QString displayName(const QString& platformName);

  // Forgets the asker and every account record.
  void resetForTesting();

 private:
  SocialSignIn() = default;
  Asker asker_;
  std::map<QString, SocialAccount> records_;
};

}  // namespace svc
