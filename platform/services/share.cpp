#include "platform/services/share.h"

#include "platform/runtime/dispatch.h"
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

namespace shareplatform {

QString displayName(const QString& platform) {
  if (platform == kSina) return QStringLiteral("新浪微博");
  if (platform == kWeChatSession) return QStringLiteral("微信好友");
  if (platform == kWeChatTimeline) return QStringLiteral("微信朋友圈");
  if (platform == kQzone) return QStringLiteral("QQ空间");
  if (platform == kQQ) return QStringLiteral("QQ好友");
  if (platform == kTencent) return QStringLiteral("腾讯微博");
  return {};
}

}  // namespace shareplatform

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
  openedURLs_.push_back(url);
  rt::logInfo(
      QStringLiteral("share: a \"%1\" address came back; nothing awaits it").arg(url.scheme()));
  return false;
}

void Share::setAsker(Asker asker) {
  asker_ = std::move(asker);
}

void Share::setUIController(ShareData data, std::weak_ptr<ShareUIDelegate> delegate) {
  uiData_ = std::move(data);
  uiDelegate_ = std::move(delegate);
}

SharePlatformSettings Share::platformSettings(const QString& platform) const {
  const auto found = platformSettings_.find(platform);
  return found == platformSettings_.end() ? SharePlatformSettings() : found->second;
}

void Share::setPlatformSettings(const QString& platform, const SharePlatformSettings& settings) {
  platformSettings_[platform] = settings;
}

void Share::ask(ShareRequest request, std::function<void(const ShareOutcome&)> done) {
  const std::size_t index = shares_.size();
  shares_.push_back({request, std::nullopt});
  const QString platforms = request.platforms.join(u',');
  const auto finish = [this, index, platforms, done](ShareOutcome outcome) {
    rt::logInfo(QStringLiteral("share: %1 ended with %2").arg(platforms).arg(outcome.code));
    if (index < shares_.size()) shares_[index].outcome = outcome;
    rt::dispatch::main([done, outcome] { done(outcome); });
  };
  if (!asker_) {
    rt::logWarning(QStringLiteral("share: nobody can be asked to share to %1").arg(platforms));
    finish({kUnavailable, {}});
    return;
  }
  rt::logInfo(QStringLiteral("share: asking to share to %1").arg(platforms));
  // The answer may come at once or much later; it is taken once.
  auto answered = std::make_shared<bool>(false);
  asker_(request, [finish, answered](ShareOutcome outcome) {
    if (*answered) return;
    *answered = true;
    finish(std::move(outcome));
  });
}

void Share::openPlatformEditor(const QString& platform) {
  ShareData data = uiData_;
  if (const auto delegate = uiDelegate_.lock()) delegate->shareDidSelectPlatform(platform, data);
  ShareRequest request{ShareRequest::Kind::Edit, {platform}, data, platformSettings(platform)};
  std::weak_ptr<ShareUIDelegate> delegate = uiDelegate_;
  ask(std::move(request), [delegate](const ShareOutcome& outcome) {
    if (const auto locked = delegate.lock()) locked->shareDidFinish(outcome.code);
  });
}

void Share::postToPlatforms(const QStringList& platforms, const ShareData& data,
                            std::function<void(int code)> completion) {
  ShareRequest request{
      ShareRequest::Kind::Post, platforms, data,
      platforms.isEmpty() ? SharePlatformSettings() : platformSettings(platforms.front())};
  ask(std::move(request), [completion](const ShareOutcome& outcome) {
    if (completion) completion(outcome.code);
  });
}

void Share::resetForTesting() {
  appKey_.clear();
  handlers_.clear();
  openedURLs_.clear();
  asker_ = nullptr;
  uiData_ = {};
  uiDelegate_.reset();
  platformSettings_.clear();
  shares_.clear();
}

}  // namespace svc
