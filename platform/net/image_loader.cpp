/*
 * Serves images by address from memory, disk or network, answering each load through a Waiter that
 * ends once, by completion or by cancellation. load() answers memory hits on the spot and decides
 * refusals; other loads go on from the main queue, where lookUpDisk() completes the waiter or
 * hands it to download(). The pending map, keyed by cacheKey(), gathers waiters on one transfer;
 * finishDownload() takes the group out, updates the caches and the failed set, then completes its
 * waiters. Queued lookups and download callbacks hold Impl weakly, so they do nothing once the
 * loader is gone.
 */
#include "platform/net/image_loader.h"

#include <QCache>
#include <QDateTime>
#include <QFileInfo>
#include <QNetworkCacheMetaData>
#include <QNetworkDiskCache>
#include <QRegularExpression>
#include <map>
#include <set>
#include <vector>

#include "platform/net/downloader.h"
#include "platform/runtime/dispatch.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"

namespace net {
namespace {

constexpr qint64 kDefaultMemoryLimit = 32LL * 1024 * 1024;
constexpr qint64 kDefaultDiskLimit = 100LL * 1024 * 1024;
// Limits the downloaded bytes, not the decoded pixels, which can take far more room.
constexpr qint64 kMaxImageBytes = 32LL * 1024 * 1024;

// One key serves the memory cache, the failed set and the pending map, so all three must build it
// here. Query and fragment are part of it: "a.png?v=1" and "a.png?v=2" are separate images.
QString cacheKey(const QUrl& url) {
  return url.toString(QUrl::FullyEncoded);
}

// "avatar@2x.png" is drawn at scale 2.
double scaleOfAddress(const QUrl& url) {
  static const QRegularExpression suffix(QStringLiteral("@([23])x$"));
  const auto match = suffix.match(QFileInfo(url.path()).completeBaseName());
  return match.hasMatch() ? match.captured(1).toDouble() : 1;
}

// 40,000 bytes of pixels cost 39; a tiny image would round down to 0 and escape the limit, hence
// the minimum of 1. The unit must match the limit in setMemoryLimit().
int costOf(const gfx::Image& image) {
  // QCache counts in ints: kibibytes of pixels, at least one.
  return std::max<qint64>(1, image.bitmap().sizeInBytes() / 1024);
}

// In the request domain, so it reads as a refusal made here and not as an answer from the server.
Error failedBeforeError() {
  return Error{kImageFailedBefore, QLatin1String(kRequestErrorDomain),
               QStringLiteral("The address failed before")};
}

// In the response domain, which is what makes finishDownload() remember the address as failed.
Error notAnImageError() {
  return Error{kNotAnImage, QLatin1String(kResponseErrorDomain),
               QStringLiteral("The answer is not an image")};
}

}  // namespace

struct ImageLoader::Impl : std::enable_shared_from_this<ImageLoader::Impl> {
  struct Waiter : ImageLoad {
    // Weak, so a load that a caller keeps does not keep the loader's caches and downloads alive.
    std::weak_ptr<Impl> loader;
    QUrl url;
    ImageLoadOptions options = 0;
    ImageCompletion completion;
    bool finished = false;

    void cancel() override {
      if (finished) return;
      // Set before forget() runs, and also what stops a load that is still queued and not yet in
      // pending, where forget() finds nothing.
      finished = true;
      completion = nullptr;
      if (const auto impl = loader.lock()) impl->forget(*this);
    }
    void complete(const gfx::Image& image, const std::optional<Error>& error, ImageCacheType type) {
      if (finished) return;
      finished = true;
      // Moved out and marked finished before the call, so a completion that cancels its own load
      // changes nothing while it is running.
      auto done = std::move(completion);
      completion = nullptr;
      if (done) done(image, error, type, url);
    }
  };

  // One transfer and the loads waiting for it. forget() removes the entry with its last waiter, so
  // a transfer nobody waits for is cancelled.
  struct Pending {
    std::shared_ptr<DownloadTask> task;
    std::vector<std::shared_ptr<Waiter>> waiters;
  };

  Downloader downloader;
  QNetworkDiskCache disk;
  QCache<QString, gfx::Image> memory{static_cast<qsizetype>(kDefaultMemoryLimit / 1024)};
  std::set<QString> failed;
  std::map<QString, Pending> pending;

  void lookUpDisk(const std::shared_ptr<Waiter>& waiter);
  void download(const std::shared_ptr<Waiter>& waiter);
  void finishDownload(const QString& key, const DownloadResult& result);
  void forget(const Waiter& waiter);
  void remember(const QString& key, const gfx::Image& image);
  void writeToDisk(const QUrl& url, const QByteArray& bytes);
};

ImageLoader& ImageLoader::shared() {
  // Kept for the whole run; never destroyed after the application object.
  static ImageLoader* loader = new ImageLoader(rt::paths::caches() + QStringLiteral("/images"));
  return *loader;
}

ImageLoader::ImageLoader(const QString& diskCacheFolder) : impl_(std::make_shared<Impl>()) {
  impl_->disk.setCacheDirectory(diskCacheFolder);
  impl_->disk.setMaximumCacheSize(kDefaultDiskLimit);
}

ImageLoader::~ImageLoader() {
  // Loads still waiting end without their completions.
  for (auto& [key, entry] : impl_->pending) {
    // Marked finished so that a caller still holding the load can cancel it later without effect.
    for (const auto& waiter : entry.waiters)
      waiter->finished = true;
    if (entry.task) entry.task->cancel();
  }
  impl_->pending.clear();
}

std::shared_ptr<ImageLoad> ImageLoader::load(const QUrl& url, ImageLoadOptions options,
                                             ImageCompletion completion) {
  auto waiter = std::make_shared<Impl::Waiter>();
  waiter->loader = impl_;
  waiter->url = url;
  waiter->options = options;
  waiter->completion = std::move(completion);
  const QString key = cacheKey(url);
  const bool refresh = options & kImageRefreshCached;
  // Memory is asked before the failed set, so an address whose refresh failed still shows its copy
  // in memory. A copy that is only on disk does not help: the refusal below comes first.
  if (!refresh) {
    if (const gfx::Image* cached = impl_->memory.object(key)) {
      waiter->complete(*cached, std::nullopt, ImageCacheType::Memory);
      return waiter;
    }
  }
  std::optional<Error> refusal;
  if (!Downloader::isWebAddress(url)) {
    refusal = Error{kInvalidUrl, QLatin1String(kRequestErrorDomain),
                    QStringLiteral("Not an http or https address")};
  } else if (!(options & kImageRetryFailed) && impl_->failed.count(key)) {
    refusal = failedBeforeError();
  }
  if (refusal) {
    // Deferred even though the outcome is known, so the caller has the returned load in hand and
    // can still cancel it.
    rt::dispatch::main(
        [waiter, error = *refusal] { waiter->complete({}, error, ImageCacheType::None); });
    return waiter;
  }
  std::weak_ptr<Impl> weakImpl = impl_;
  rt::dispatch::main([weakImpl, waiter, refresh] {
    const auto impl = weakImpl.lock();
    // The load may have been cancelled, or the loader destroyed, between load() and this pass of
    // the queue.
    if (!impl || waiter->finished) return;
    if (refresh) {
      impl->download(waiter);
    } else {
      impl->lookUpDisk(waiter);
    }
  });
  return waiter;
}

void ImageLoader::Impl::lookUpDisk(const std::shared_ptr<Waiter>& waiter) {
  const QString key = cacheKey(waiter->url);
  // Another load may have filled the memory cache meanwhile.
  if (const gfx::Image* cached = memory.object(key)) {
    waiter->complete(*cached, std::nullopt, ImageCacheType::Memory);
    return;
  }
  // data() hands over a device that the caller must delete.
  std::unique_ptr<QIODevice> stored(disk.data(waiter->url));
  if (stored) {
    const gfx::Image image = gfx::Image::fromData(stored->readAll(), scaleOfAddress(waiter->url));
    if (!image.isNull()) {
      remember(key, image);
      waiter->complete(image, std::nullopt, ImageCacheType::Disk);
      return;
    }
    // Bytes that no longer decode would fail on each later lookup; the entry is dropped and the
    // network supplies a new one.
    disk.remove(waiter->url);
  }
  download(waiter);
}

void ImageLoader::Impl::download(const std::shared_ptr<Waiter>& waiter) {
  const QString key = cacheKey(waiter->url);
  Pending& entry = pending[key];
  entry.waiters.push_back(waiter);
  // A later load joins the running transfer with its options unused: a normal load that joins one
  // started with kImageLowPriority does not raise its priority.
  if (entry.task) {
    return;
  }
  DownloadOptions options;
  options.maxBodySize = kMaxImageBytes;
  options.lowPriority = waiter->options & kImageLowPriority;
  std::weak_ptr<Impl> weakSelf = shared_from_this();
  // The entry is written after get() returns, so the callback must come later and not from inside
  // get(), because finishDownload() erases the entry.
  entry.task = downloader.get(waiter->url, options, [weakSelf, key](const DownloadResult& result) {
    if (const auto self = weakSelf.lock()) self->finishDownload(key, result);
  });
}

void ImageLoader::Impl::finishDownload(const QString& key, const DownloadResult& result) {
  const auto found = pending.find(key);
  if (found == pending.end()) return;
  // The group leaves pending before any completion runs. A completion may then load the same
  // address again and start a new transfer, or cancel a sibling, without disturbing the loop
  // below.
  const std::vector<std::shared_ptr<Waiter>> waiters = std::move(found->second.waiters);
  pending.erase(found);
  const QUrl url = waiters.empty() ? QUrl(key) : waiters.front()->url;

  std::optional<Error> error = result.error;
  gfx::Image image;
  if (!error) {
    image = gfx::Image::fromData(result.body, scaleOfAddress(url));
    if (image.isNull()) error = notAnImageError();
  }
  if (error) {
    const bool answered = error->domain == QLatin1String(kResponseErrorDomain);
    // Only response-domain errors mark the address; a dropped connection says nothing about the
    // image, so the next load tries again.
    if (answered) failed.insert(key);
    rt::logWarning(QStringLiteral("image %1: %2").arg(url.toDisplayString(), error->message));
  } else {
    // Lifts the mark of an earlier failure after a successful retry, so plain loads work again.
    failed.erase(key);
    remember(key, image);
    writeToDisk(url, result.body);
  }
  for (const auto& waiter : waiters) {
    waiter->complete(error ? gfx::Image() : image, error, ImageCacheType::None);
  }
}

void ImageLoader::Impl::forget(const Waiter& waiter) {
  const auto found = pending.find(cacheKey(waiter.url));
  if (found == pending.end()) return;
  auto& waiters = found->second.waiters;
  // Matched by identity, since several waiters can share one address.
  std::erase_if(waiters, [&](const auto& each) { return each.get() == &waiter; });
  if (waiters.empty()) {
    if (found->second.task) found->second.task->cancel();
    pending.erase(found);
  }
}

void ImageLoader::Impl::remember(const QString& key, const gfx::Image& image) {
  // The cache owns the copy and deletes it at once if it costs more than the whole limit; callers
  // therefore go on using their own image, not the cached one.
  memory.insert(key, new gfx::Image(image), costOf(image));
}

void ImageLoader::Impl::writeToDisk(const QUrl& url, const QByteArray& bytes) {
  QNetworkCacheMetaData meta;
  meta.setUrl(url);
  meta.setSaveToDisk(true);
  meta.setLastModified(QDateTime::currentDateTimeUtc());
  QIODevice* device = disk.prepare(meta);
  if (!device) return;
  if (device->write(bytes) != bytes.size()) {
    // Besides a stored entry, remove() discards the device that prepare() opened, so a partly
    // written image is never inserted.
    disk.remove(url);
    return;
  }
  disk.insert(device);
}

gfx::Image ImageLoader::memoryCachedImage(const QUrl& url) const {
  const gfx::Image* cached = impl_->memory.object(cacheKey(url));
  return cached ? *cached : gfx::Image();
}

gfx::Image ImageLoader::diskCachedImage(const QUrl& url) const {
  // A pure look: unlike lookUpDisk(), it neither fills the memory cache nor removes an entry that
  // does not decode.
  std::unique_ptr<QIODevice> stored(impl_->disk.data(url));
  return stored ? gfx::Image::fromData(stored->readAll(), scaleOfAddress(url)) : gfx::Image();
}

bool ImageLoader::hasFailed(const QUrl& url) const {
  return impl_->failed.count(cacheKey(url)) > 0;
}

void ImageLoader::clearMemory() {
  impl_->memory.clear();
}

void ImageLoader::clearDisk() {
  impl_->disk.clear();
}

void ImageLoader::setMemoryLimit(qint64 bytes) {
  // Converted to the kibibytes of costOf(): 1 MiB becomes 1024, and anything below 2 KiB, zero
  // included, becomes 1.
  impl_->memory.setMaxCost(static_cast<qsizetype>(std::max<qint64>(1, bytes / 1024)));
}

void ImageLoader::setDiskLimit(qint64 bytes) {
  impl_->disk.setMaximumCacheSize(bytes);
}

int ImageLoader::downloadsInFlight() const {
  return impl_->downloader.downloadsInFlight();
}

}  // namespace net
