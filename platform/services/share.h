#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <map>
#include <optional>
#include <vector>

namespace svc {

// The platforms the share service reaches.
enum class SharePlatform { QQ, WeChat, Weibo };

// The keys of one platform's handler.
struct ShareHandler {
  QString appId;        // the QQ app id, the WeChat app id, the Weibo app key
  QString appSecret;    // the QQ app key, the WeChat app secret; none for Weibo
  QString redirectUrl;  // the web-site address for QQ and WeChat, the redirect address for Weibo
};

// The share service: sharing to and signing in with QQ, WeChat and Weibo. The local
// implementation sends nobody to another app, so no address ever comes back for it to handle;
// it records what the app configures and writes one log line per call. Keys and secrets are
// kept in memory and never logged; of an opened address only the scheme is. Main thread only.
class Share {
 public:
  static Share& shared();

  void setAppKey(const QString& appKey);
  QString appKey() const { return appKey_; }

  // Registers the platform's handler. One without an app id is logged and not registered.
  void setHandler(SharePlatform platform, const ShareHandler& handler);
  std::optional<ShareHandler> handler(SharePlatform platform) const;

  // An address opened by another app on its way back. Answers whether the service handled it:
  // never here, since nothing was sent out to come back.
  bool handleOpenURL(const QUrl& url);
  // The addresses handed over so far, oldest first.
  const std::vector<QUrl>& openedURLs() const { return openedURLs_; }

  // Back to the state of launch.
  void resetForTesting();

 private:
  Share() = default;
  QString appKey_;
  std::map<SharePlatform, ShareHandler> handlers_;
  std::vector<QUrl> openedURLs_;
};

}  // namespace svc
