/*
 * Fetches whole bodies with GET over one QNetworkAccessManager and reports through a callback
 * unless the download is cancelled. get() builds the request, lists a Task as active and connects
 * the reply; when the reply finishes, Impl::finish() sorts the outcome into an error or a body and
 * hands it to Task::complete(). The redirect and finish handlers hold only weak pointers to the
 * task and the shared state, so it is the active set that keeps a running download alive when the
 * caller drops its handle.
 */
#include "platform/net/downloader.h"

#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <set>

#include "platform/net/plain_request.h"
#include "platform/runtime/dispatch.h"

namespace net {
namespace {

constexpr int kMaxRedirects = 10;

Error requestError(const QString& message) {
  return Error{kInvalidUrl, QLatin1String(kRequestErrorDomain), message};
}

class Task : public DownloadTask {
 public:
  explicit Task(Downloader::Done done) : done_(std::move(done)) {}

  // Disconnecting comes before abort() because abort() emits finished; with the handlers gone,
  // Impl::finish() does not run for a cancelled reply. A second call, or one after completion,
  // finds reply_ null and leaves the network alone.
  void cancel() override {
    finished_ = true;
    done_ = nullptr;
    if (reply_) {
      QNetworkReply* reply = reply_;
      reply_ = nullptr;
      QObject::disconnect(reply, nullptr, nullptr, nullptr);
      reply->abort();
      reply->deleteLater();
    }
  }
  bool isFinished() const override { return finished_; }

  // Runs the callback once, unless cancelled.
  void complete(const DownloadResult& result) {
    if (finished_) return;
    finished_ = true;
    reply_ = nullptr;
    // The callback is moved out before it runs, so it may call cancel() or drop the last handle to
    // the task without destroying the function being executed.
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done(result);
  }

  QNetworkReply* reply_ = nullptr;
  std::shared_ptr<ReplyBody> body = std::make_shared<ReplyBody>();
  std::optional<Error> refusal;  // why the download was aborted by us

 private:
  Downloader::Done done_;
  bool finished_ = false;
};

}  // namespace

struct Downloader::Impl {
  QNetworkAccessManager manager;
  std::set<std::shared_ptr<Task>> active;

  void finish(const std::shared_ptr<Task>& task, QNetworkReply* reply);
};

bool Downloader::isWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() &&
         (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

Downloader::Downloader(QNetworkCookieJar* cookies) : impl_(std::make_shared<Impl>()) {
  if (cookies) {
    impl_->manager.setCookieJar(cookies);
    // The jar is shared, not owned by this manager.
    cookies->setParent(nullptr);
  }
}

Downloader::~Downloader() {
  // Cancelling before the manager goes drops the callbacks, so none can run while the replies are
  // torn down.
  for (const auto& task : impl_->active)
    task->cancel();
  impl_->active.clear();
}

int Downloader::downloadsInFlight() const {
  return static_cast<int>(impl_->active.size());
}

std::shared_ptr<DownloadTask> Downloader::get(const QUrl& url, const DownloadOptions& options,
                                              Done done, const HeaderFields& headers) {
  auto task = std::make_shared<Task>(std::move(done));
  if (!isWebAddress(url)) {
    DownloadResult result;
    result.url = url;
    result.error = requestError(QStringLiteral("Not an http or https address"));
    // Queueing the failure leaves the caller time to cancel(): complete() then finds finished_ set
    // and skips the callback.
    rt::dispatch::main([task, result] { task->complete(result); });
    return task;
  }
  const bool withCookies = impl_->manager.cookieJar() != nullptr;
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  if (!withCookies) {
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  }
  // Under this policy Qt waits at each redirect for redirectAllowed(), which the handler below
  // emits for the addresses it accepts.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::UserVerifiedRedirectPolicy);
  request.setMaximumRedirectsAllowed(kMaxRedirects);
  request.setTransferTimeout(options.timeoutMs);
  capDecodedBody(request, options.maxBodySize);
  request.setPriority(options.lowPriority ? QNetworkRequest::LowPriority
                                          : QNetworkRequest::NormalPriority);
  for (const auto& [name, value] : headers)
    request.setRawHeader(name.toUtf8(), value.toUtf8());

  QNetworkReply* reply = impl_->manager.get(request);
  task->reply_ = reply;
  task->body->maxSize = options.maxBodySize;
  impl_->active.insert(task);
  collectBody(reply, task->body);
  std::weak_ptr<Task> weakTask = task;
  QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, weakTask](const QUrl& to) {
    const auto task = weakTask.lock();
    if (!task) return;
    const bool downgrade = reply->url().scheme().toLower() == QLatin1String("https") &&
                           to.scheme().toLower() == QLatin1String("http");
    if (isWebAddress(to) && !downgrade) {
      emit reply->redirectAllowed();
      return;
    }
    // The reason is stored before abort(), which can emit finished at once and bring finish() to
    // read it.
    task->refusal = requestError(QStringLiteral("Redirect to %1 refused")
                                     .arg(downgrade ? QStringLiteral("an http address")
                                                    : QStringLiteral("a non-web address")));
    reply->abort();
  });
  std::weak_ptr<Impl> weakImpl = impl_;
  QObject::connect(reply, &QNetworkReply::finished, reply, [weakImpl, weakTask, reply] {
    // Locking both for the whole call keeps the manager and the task alive even if the callback
    // destroys the downloader.
    const auto impl = weakImpl.lock();
    const auto task = weakTask.lock();
    if (impl && task) impl->finish(task, reply);
  });
  return task;
}

void Downloader::Impl::finish(const std::shared_ptr<Task>& task, QNetworkReply* reply) {
  // Removed first, so downloadsInFlight() no longer counts this download when the callback asks.
  active.erase(task);
  reply->deleteLater();
  DownloadResult result;
  result.url = reply->url();
  const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  result.status = statusAttribute.isValid() ? statusAttribute.toInt() : 0;
  if (result.status != 0) result.headers = replyHeaders(*reply);
  ReplyBody& body = *task->body;
  finishBody(*reply, body);
  // The order of the checks matters. A refused redirect was aborted here and so also carries a Qt
  // error; tested later, it would show up as a mere transport failure.
  if (task->refusal) {
    result.error = task->refusal;
  } else if (body.tooLarge) {
    result.error = bodyTooLargeError(body.maxSize);
  } else if (result.status == 0 || isTransferError(reply->error(), result.status)) {
    result.error =
        Error{int(reply->error()), QLatin1String(kTransportErrorDomain), reply->errorString()};
  } else if (isCutShort(*reply, result.status, body.data)) {
    result.error = cutShortError();
  } else if (result.status < 200 || result.status > 299) {
    // An answer that ends here keeps its status and headers in the result, while its body is
    // dropped.
    result.error = Error{kBadStatus, QLatin1String(kResponseErrorDomain),
                         QStringLiteral("Status %1").arg(result.status)};
  } else {
    result.body = std::move(body.data);
  }
  body.data.clear();
  task->complete(result);
}

}  // namespace net
