/*
 * Holds the app key, the platform handlers and the opened addresses of one process-wide service in
 * memory. Setters log what happened but not the key or secret, and handler() gives back a copy, so
 * changing it leaves the registration as it was.
 */
#include "platform/services/share.h"

#include "platform/runtime/log.h"

namespace svc {
namespace {

QString platformName(SharePlatform platform) {
  switch (platform) {
    case SharePlatform::QQ:
      return QStringLiteral("QQ");
    case SharePlatform::WeChat:
      return QStringLiteral("WeChat");
    case SharePlatform::Weibo:
      return QStringLiteral("Weibo");
  }
  return {};
}

}  // namespace

Share& Share::shared() {
  static Share instance;
  return instance;
}

void Share::setAppKey(const QString& appKey) {
  appKey_ = appKey;
  rt::log(rt::LogLevel::Debug, appKey.isEmpty() ? QStringLiteral("share: no app key configured")
                                                : QStringLiteral("share: app key set"));
}

void Share::setHandler(SharePlatform platform, const ShareHandler& handler) {
  // An empty app id also removes an earlier registration, so handler() then answers nothing for
  // the platform.
  if (handler.appId.isEmpty()) {
    handlers_.erase(platform);
    rt::log(rt::LogLevel::Debug,
            QStringLiteral("share: %1 handler not registered: no app id configured")
                .arg(platformName(platform)));
    return;
  }
  handlers_[platform] = handler;
  rt::logInfo(QStringLiteral("share: %1 handler registered").arg(platformName(platform)));
}

std::optional<ShareHandler> Share::handler(SharePlatform platform) const {
  const auto found = handlers_.find(platform);
  if (found == handlers_.end()) return std::nullopt;
  return found->second;
}

bool Share::handleOpenURL(const QUrl& url) {
  // The whole address is kept for openedURLs(), but the log gets just its scheme, since the rest
  // may carry credentials.
  openedURLs_.push_back(url);
  rt::logInfo(
      QStringLiteral("share: a \"%1\" address came back; nothing awaits it").arg(url.scheme()));
  return false;
}

void Share::resetForTesting() {
  appKey_.clear();
  handlers_.clear();
  openedURLs_.clear();
}

}  // namespace svc
