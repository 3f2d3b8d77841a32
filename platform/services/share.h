#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>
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

// The names of the platforms a share goes to.
namespace shareplatform {
inline const QString kSina = QStringLiteral("sina");
inline const QString kWeChatSession = QStringLiteral("wxsession");
inline const QString kWeChatTimeline = QStringLiteral("wxtimeline");
inline const QString kQzone = QStringLiteral("qzone");
inline const QString kQQ = QStringLiteral("qq");
inline const QString kTencent = QStringLiteral("tencent");

// "新浪微博", "微信好友", "微信朋友圈", "QQ空间", "QQ好友", "腾讯微博"; empty for another name.
QString displayName(const QString& platform);
}  // namespace shareplatform

// What a share carries: the text, a picture and the link of its URL resource.
struct ShareData {
  QString text;
  QImage image;
  QString urlResource;
};

// A platform's own settings for what it shows with a share: a link and a title.
struct SharePlatformSettings {
  QString url;
  QString title;

  bool operator==(const SharePlatformSettings&) const = default;
};

// What the service is told by the screen that shares through it.
class ShareUIDelegate {
 public:
  virtual ~ShareUIDelegate() = default;
  // The person chose `platform` on the service's own screen: the delegate sets what goes there
  // now (the text and URL resource in `data`, the platform's settings, its handler).
  virtual void shareDidSelectPlatform(const QString& /*platform*/, ShareData& /*data*/) {}
  // A share through the service's own screen ended with `responseCode` (kSuccess: sent).
  virtual void shareDidFinish(int /*responseCode*/) {}
};

// One share the service was asked for, as the person is asked about it: an edit on the
// service's own screen (the text may be changed before sending), or a direct post.
struct ShareRequest {
  enum class Kind { Edit, Post };
  Kind kind = Kind::Post;
  QStringList platforms;
  ShareData data;
  // The first platform's settings at the time of the request.
  SharePlatformSettings settings;
};

// How a share ended: kSuccess when sent, with the text that went out.
struct ShareOutcome {
  int code = 0;
  QString text;
};

// A share and, once it ended, its outcome.
struct ShareRecord {
  ShareRequest request;
  std::optional<ShareOutcome> outcome;
};

// The share service: sharing to and signing in with QQ, WeChat and Weibo. The local
// implementation sends nobody to another app, so no address ever comes back for it to handle;
// it records what the app configures and writes one log line per call. Keys and secrets are
// kept in memory and never logged; of an opened address only the scheme is. Main thread only.
//
// Sharing. Nothing reaches a platform from this machine: each share is put to the person
// through the installed asker (the program installs the sheets of platform/services/screens,
// tests script the answers), and its outcome is what the person answered, never a success of
// the service's own.
// - setUIController(data, delegate): the text and picture the service's own screens start from,
//   and the delegate they report to (held weakly).
// - openPlatformEditor(platform): the platform's click handler: the delegate is asked to fill
//   the share for `platform`, then the person edits and sends or cancels it on the service's
//   screen; the delegate hears shareDidFinish with the code.
// - postToPlatforms(platforms, data, completion): a direct post; completion(kSuccess) once the
//   person sent it, another code when they cancelled (kCancelled) or nobody could be asked
//   (kUnavailable). Completions and shareDidFinish never run inside the call.
// - platformSettings / setPlatformSettings: each platform's link and title.
// Every request and its outcome is kept in shares(); the log names the platforms and the code,
// never the text.
class Share {
 public:
  static constexpr int kSuccess = 200;
  static constexpr int kCancelled = 1;
  static constexpr int kUnavailable = 2;

  using Answer = std::function<void(ShareOutcome outcome)>;
  using Asker = std::function<void(const ShareRequest& request, Answer answer)>;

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

  void setAsker(Asker asker);
  bool hasAsker() const { return static_cast<bool>(asker_); }

  void setUIController(ShareData data, std::weak_ptr<ShareUIDelegate> delegate);
  const ShareData& uiControllerData() const { return uiData_; }
  void openPlatformEditor(const QString& platform);
  void postToPlatforms(const QStringList& platforms, const ShareData& data,
                       std::function<void(int code)> completion);

  SharePlatformSettings platformSettings(const QString& platform) const;
  void setPlatformSettings(const QString& platform, const SharePlatformSettings& settings);

  const std::vector<ShareRecord>& shares() const { return shares_; }

  // Back to the state of launch.
  void resetForTesting();

 private:
  Share() = default;
  // Puts `request` to the person and hands the outcome to `done` on a later pass of the loop.
  void ask(ShareRequest request, std::function<void(const ShareOutcome&)> done);

  QString appKey_;
  std::map<SharePlatform, ShareHandler> handlers_;
  std::vector<QUrl> openedURLs_;
  Asker asker_;
  ShareData uiData_;
  std::weak_ptr<ShareUIDelegate> uiDelegate_;
  std::map<QString, SharePlatformSettings> platformSettings_;
  std::vector<ShareRecord> shares_;
};

}  // namespace svc
