// The outside services the launch starts, with their keys from the settings.

#include "app/session/QVLogin.h"
#include "app/shell/ShellAppDelegate.h"
#include "platform/runtime/log.h"
#include "platform/runtime/settings.h"
#include "platform/services/analytics.h"
#include "platform/services/chat.h"
#include "platform/services/push.h"
#include "platform/services/share.h"

namespace {

QString key(const char* name) {
  return rt::settings().serviceKey(QString::fromLatin1(name));
}

}  // namespace

void ShellAppDelegate::startChat() {
  svc::Chat::shared().start(key(rt::servicekey::kChatAppKey));
}

void ShellAppDelegate::registerForRemoteNotifications() {
  svc::Push::shared().registerForRemoteNotifications(
      svc::PushOption::Badge | svc::PushOption::Sound | svc::PushOption::Alert,
      std::static_pointer_cast<ShellAppDelegate>(shared_from_this()));
}

void ShellAppDelegate::startPush() {
  auto& push = svc::Push::shared();
  push.start({key(rt::servicekey::kPushAppKey), key(rt::servicekey::kPushChannel),
              rt::settings().pushProduction});
  QVLogin::restorePushAlias();
  push.registrationID([](int code, const QString& registrationID) {
    if (code == 0)
      rt::logInfo(QStringLiteral("registrationID获取成功：%1").arg(registrationID));
    else
      rt::logInfo(QStringLiteral("registrationID获取失败，code：%1").arg(code));
  });
}

void ShellAppDelegate::startAnalyticsAndShare() {
  using namespace rt::servicekey;
  const QString appKey = key(kAnalyticsAppKey);
  auto& analytics = svc::Analytics::shared();
  analytics.start({appKey, key(kAnalyticsChannel)});
  analytics.trackInstall(appKey);

  auto& share = svc::Share::shared();
  share.setAppKey(appKey);
  const QString webSite = key(kShareWebSite);
  share.setHandler(svc::SharePlatform::QQ, {key(kQQAppId), key(kQQAppKey), webSite});
  share.setHandler(svc::SharePlatform::WeChat, {key(kWeChatAppId), key(kWeChatAppSecret), webSite});
  share.setHandler(svc::SharePlatform::Weibo, {key(kWeiboAppKey), {}, key(kWeiboRedirectUrl)});
}

void ShellAppDelegate::startScreenViews() {
  svc::Analytics::shared().setUpScreenViews(true);
}
