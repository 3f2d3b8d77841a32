#pragma once

#include <QByteArray>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "platform/net/types.h"

class QNetworkCookieJar;

namespace net {

// What a download ended with: a 2xx status and the whole body, or an error.
struct DownloadResult {
  QUrl url;        // the address the answer came from, after redirects
  int status = 0;  // 0 when no response arrived
  HeaderFields headers;
  QByteArray body;             // empty on failure
  std::optional<Error> error;  // set on failure

  bool succeeded() const { return !error.has_value(); }
};

struct DownloadOptions {
  bool lowPriority = false;
  qint64 maxBodySize = 64LL * 1024 * 1024;
  int timeoutMs = 60 * 1000;  // a transfer that stalls this long is given up
};

// A running download. After cancel() its callback never runs.
class DownloadTask {
 public:
  virtual ~DownloadTask() = default;
  virtual void cancel() = 0;
  virtual bool isFinished() const = 0;
};

// GET requests for whole bodies: pages, style sheets, images.
//
// - Only http and https addresses are fetched; anything else fails at once with a "net.request"
//   kInvalidUrl error and nothing is sent.
// - Redirects are followed, at most 10, only to http or https addresses and never from https to
//   http; a redirect elsewhere fails the download ("net.request", kInvalidUrl).
// - A status outside 2xx fails ("net.response", kBadStatus, with the status and headers); so
//   does a body over the limit (kBodyTooLarge); a broken connection fails with Qt's code in
//   "net.transport".
// - With a cookie jar the requests carry and store its cookies; without one, none. HTTP/2 and
//   the HTTP cache are off.
// - The callback runs on the main queue, never before get() returns, once per download.
//
// Main thread only. Downloads still running when the downloader goes end without a callback.
class Downloader {
 public:
  using Done = std::function<void(const DownloadResult&)>;

  // `cookies` (may be null) is not owned and must outlive the downloader.
  explicit Downloader(QNetworkCookieJar* cookies = nullptr);
  ~Downloader();
  Downloader(const Downloader&) = delete;
  Downloader& operator=(const Downloader&) = delete;

  std::shared_ptr<DownloadTask> get(const QUrl& url, const DownloadOptions& options, Done done,
                                    const HeaderFields& headers = {});

  int downloadsInFlight() const;

  static bool isWebAddress(const QUrl& url);

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace net
