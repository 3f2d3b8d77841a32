#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "platform/graphics/image.h"
#include "platform/net/types.h"

namespace net {

enum ImageLoadOption : unsigned {
  // Try an address again that failed before (by default such an address fails at once).
  kImageRetryFailed = 1u << 0,
  kImageLowPriority = 1u << 1,
  // Download again even when a copy is cached (and cache the new one).
  kImageRefreshCached = 1u << 2,
};
using ImageLoadOptions = unsigned;

// Where a loaded image came from.
enum class ImageCacheType { None, Memory, Disk };

// `image` is null exactly when `error` is set.
using ImageCompletion =
    std::function<void(const gfx::Image& image, const std::optional<Error>& error,
                       ImageCacheType cacheType, const QUrl& url)>;

// A load in progress; cancelling it, or releasing the last reference to it, drops its
// completion (the download goes on while other loads wait for the same address).
class ImageLoad {
 public:
  virtual ~ImageLoad() = default;
  virtual void cancel() = 0;
};

// Images from web addresses, with a memory cache and a disk cache.
//
// - Lookup order: the memory cache (the completion then runs at once, inside load(), so a
//   reused cell never shows its placeholder for a frame), the disk cache (a
//   QNetworkDiskCache; completion on a later pass of the main loop), then the network
//   (net::Downloader: http and https only, redirects within them). kImageRefreshCached skips
//   both caches.
// - A downloaded image is decoded (PNG, JPEG, GIF, SVG; "@2x"/"@3x" at the end of the file
//   name gives the scale), kept in the memory cache and written to the disk cache whatever the
//   server's cache headers say.
// - Loads of one address share one download.
// - An address that answered with an error status or with something that is not an image is
//   remembered as failed: later loads of it fail at once ("net.request", kImageFailedBefore)
//   unless they ask for kImageRetryFailed. Connection failures are not remembered.
// - Every completion runs on the main thread; a cancelled load's never runs.
//
// Main thread only.
class ImageLoader {
 public:
  // The app's loader; its disk cache lies in <data root>/Library/Caches/images.
  static ImageLoader& shared();

  explicit ImageLoader(const QString& diskCacheFolder);
  ~ImageLoader();
  ImageLoader(const ImageLoader&) = delete;
  ImageLoader& operator=(const ImageLoader&) = delete;

  std::shared_ptr<ImageLoad> load(const QUrl& url, ImageLoadOptions options,
                                  ImageCompletion completion);

  gfx::Image memoryCachedImage(const QUrl& url) const;
  // Reads the disk cache now; null when the address has no copy there.
  gfx::Image diskCachedImage(const QUrl& url) const;
  bool hasFailed(const QUrl& url) const;

  void clearMemory();
  void clearDisk();
  // Bytes of decoded pixels the memory cache keeps (32 MiB by default).
  void setMemoryLimit(qint64 bytes);
  // Bytes the disk cache keeps before it drops the least recently used (100 MiB by default).
  void setDiskLimit(qint64 bytes);
  int downloadsInFlight() const;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace net
