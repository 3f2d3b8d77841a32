/*
 * Turns a platform type into a signed registration check: the share service authenticates first,
 * its account record supplies the identity, and the server's answer decides what the caller's
 * block receives. Control runs from loginWithPlatformType through checkRegistration to one of two
 * answer lambdas. The object keeps no state; what a request needs travels in lambda captures, so
 * the order of overlapping sign-ins does not matter here. The weak screen pointer is tested again
 * after each wait.
 */
#include "app/signin/QVThirdPlatformManger.h"

#include <QStringList>
#include <algorithm>

#include "app/api/QVUserModel.h"
#include "app/api/QVUserTool.h"
#include "app/core/NSStringSHA.h"
#include "app/core/QVHUD.h"
#include "app/core/QVTool.h"
#include "app/signin/QVSignInFlow.h"
#include "platform/runtime/settings.h"
#include "platform/services/social_sign_in.h"

QVThirdPlatformManger& QVThirdPlatformManger::sharedManger() {
  static QVThirdPlatformManger manager;
  return manager;
}

// These names key both the authentication and the later account lookup, so both calls must go
// through this one mapping.
QString QVThirdPlatformManger::platformName(int type) {
  switch (type) {
    case 0:
      return svc::SocialSignIn::kQQ;
    case 1:
      return svc::SocialSignIn::kWeibo;
    case 2:
      return svc::SocialSignIn::kWeChat;
    default:
      return {};
  }
}

QString QVThirdPlatformManger::provider(int type) {
  switch (type) {
    case 0:
      return QStringLiteral("qq_connect");
    case 1:
      return QStringLiteral("weibo");
    case 2:
      return QStringLiteral("open_wechat");
    default:
      return {};
  }
}

QString QVThirdPlatformManger::signature(const QString& provider, const QString& uid,
                                         const QString& time, const QString& signWord) {
  // Sorting makes the digest independent of argument order. For example "weibo", "123", "1500" and
  // "abc" are hashed as "123,1500,abc,weibo".
  QStringList texts{provider, uid, time, signWord};
  // QString orders by UTF-16 code units.
  std::sort(texts.begin(), texts.end());
  return NSStringSHA::sha256(texts.join(u','));
}

void QVThirdPlatformManger::loginWithPlatformType(int type, std::weak_ptr<const void> screen,
                                                  LoginStateBlock block) {
  // Only while the screen lives, and keeping it alive while the block runs.
  LoginStateBlock guarded = [screen, block](bool registered, std::shared_ptr<QVUserModel> result,
                                            std::optional<net::Params> infor) {
    // The locked pointer lives to the end of the if statement, so the screen outlasts the call. An
    // empty block is skipped because calling an empty std::function throws.
    if (const auto alive = screen.lock(); alive && block)
      block(registered, std::move(result), std::move(infor));
  };
  svc::SocialSignIn::shared().authenticate(platformName(type), [type, screen, guarded](int code) {
    // The expiry test also spares the server a check whose answer nobody would receive.
    if (code != svc::SocialSignIn::kSuccess || screen.expired()) return;
    checkRegistration(type, screen, guarded);
  });
}

void QVThirdPlatformManger::checkRegistration(int type, const std::weak_ptr<const void>& screen,
                                              const LoginStateBlock& block) {
  const auto account = svc::SocialSignIn::shared().accountRecord(platformName(type));
  if (!account) {
    // The missing information sets this case apart from a 4xx answer, which also reports false but
    // carries the platform's details.
    block(false, nullptr, std::nullopt);
    return;
  }
  // Read once, because the time sent and the time inside the digest must be the same text.
  const QString time = QVTool::getCurrentTime();
  const QString uid = type == 2 ? account->unionId : account->usid;
  const QString providerText = provider(type);
  const net::Params infor{{QStringLiteral("provider"), providerText},
                          {QStringLiteral("uid"), uid},
                          {QStringLiteral("username"), account->userName},
                          {QStringLiteral("avatar"), account->iconURL},
                          {QStringLiteral("token"), account->accessToken}};
  const QString signWord = rt::settings().serviceKey(rt::servicekey::kSocialSignWord);
  // The check carries only what the digest covers plus the digest; name, avatar and token stay in
  // infor for the block.
  const net::Params check{{QStringLiteral("provider"), providerText},
                          {QStringLiteral("uid"), uid},
                          {QStringLiteral("time"), time},
                          {QStringLiteral("sign"), signature(providerText, uid, time, signWord)}};
  QVUserTool::usersThirdRegWithUserInfor(
      check,
      [block, infor](int, const net::HeaderFields&, std::shared_ptr<QVUserModel> result) {
        block(true, std::move(result), infor);
      },
      [screen, block, infor](int status, const net::HeaderFields*, std::shared_ptr<QVError>,
                             const net::Error&) {
        // The block is already guarded, but the messages below do not pass through it and need
        // their own test.
        if (screen.expired()) return;
        if (status >= 400 && status < 500) {
          block(false, nullptr, infor);
        } else if (status == 0) {
          QVHUD::showErrorWithStatus(QVSignInFlow::kNoAnswerText);
        } else {
          QVHUD::showErrorWithStatus(QStringLiteral("服务器错误"));
        }
      },
      nullptr);
}
