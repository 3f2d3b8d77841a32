#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/net/types.h"

struct QVUserModel;

// Sign-in with a QQ, Weibo or WeChat account, one object per run. A screen hands it the
// platform type its row reported (0 QQ, 1 Weibo, 2 WeChat; any other: no platform), itself and
// a block. The screen is held weakly: once it is gone, nothing of a late answer is shown and
// the block never runs; while the block runs the screen is kept alive, so it may capture it.
//
// 1. The share service's sign-in for the platform (svc::SocialSignIn). Any answer but 200
//    ends it there: no block, nothing shown.
// 2. Without an account record for the platform the block gets (false, null, nothing).
// 3. The registration check, POST "/api/v2/users/third_reg" with "provider", "uid" (WeChat's
//    union id, else the platform user id), "time" (QVTool::getCurrentTime) and "sign"
//    (signature()).
// 4. 201: the block gets (true, the sign-in result, the platform information). A 4xx answer:
//    (false, null, the platform information), which the screens turn into registration. No
//    answer shows "亲,您的网络不给力哦" and any other status "服务器错误": the block does not run
//    and the screen stays as it was.
//
// The platform information holds "provider", "uid", "username", "avatar" and "token". The sign
// word is the setting "social.signWord"; neither it nor the platform's token is logged.
class QVThirdPlatformManger {
 public:
  using LoginStateBlock = std::function<void(bool registered, std::shared_ptr<QVUserModel> result,
                                             std::optional<net::Params> platformInfor)>;

  static QVThirdPlatformManger& sharedManger();

  template <class Screen>
  void loginWithPlatformType(int type, Screen* screen, LoginStateBlock block) {
    loginWithPlatformType(type, std::weak_ptr<const void>(screen->weak_from_this()),
                          std::move(block));
  }
  void loginWithPlatformType(int type, std::weak_ptr<const void> screen, LoginStateBlock block);

  // "qq", "sina", "wxsession"; empty for any other type.
  static QString platformName(int type);
  // "qq_connect", "weibo", "open_wechat"; empty for any other type.
  static QString provider(int type);
  // The lowercase SHA-256 hex digest of provider, uid, time and the sign word, sorted by their
  // UTF-16 code units and joined by ",".
  static QString signature(const QString& provider, const QString& uid, const QString& time,
                           const QString& signWord);

 private:
  QVThirdPlatformManger() = default;
  static void checkRegistration(int type, const std::weak_ptr<const void>& screen,
                                const LoginStateBlock& block);
};
