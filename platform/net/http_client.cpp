/*
 * Sends requests to addresses resolved against a base and answers through a success or a failure
 * callback. send() and sendMultipart() resolve the path, encode the parameters and pass a
 * PendingRequest to Impl::start(), which starts the transfer, lists the reply as active and raises
 * the activity count; Impl::finish() undoes both and decides which callback runs. A request that
 * cannot be started goes through failWithoutRequest() instead. Headers, body limit and deadline
 * belong to the client and are read when a request starts.
 */
#include "platform/net/http_client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <cmath>
#include <set>
#include <utility>

#include "platform/net/activity_indicator.h"
#include "platform/net/form_encoding.h"
#include "platform/net/multipart.h"
#include "platform/net/plain_request.h"
#include "platform/net/response_rules.h"
#include "platform/runtime/dispatch.h"
#include "platform/runtime/log.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/timer.h"

namespace net {
namespace {

// The platform's URL-loading default; the client sets no time-out of its own.
constexpr int kTransferTimeoutMs = 60 * 1000;

// Decides where send() puts parameters: form text in the body for these three, the URL's query for
// GET and DELETE. sendMultipart() refuses a method that answers false here.
bool hasBody(Method method) {
  return method == Method::Post || method == Method::Put || method == Method::Patch;
}

// A CR or LF would end the header line early and make the rest of the value read as another
// header.
bool isUnsafeHeaderText(const QString& text) {
  for (const QChar c : text) {
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 0) return true;
  }
  return false;
}

// The query is already percent-encoded, so it is joined and set in encoded form: a=1 on the URL
// and b=%26 here give a=1&b=%26. Decoding on the way would turn %26 into a separator.
QUrl withQuery(QUrl url, const QByteArray& query) {
  const QString encoded = QString::fromLatin1(query);
  url.setQuery(
      url.hasQuery() ? url.query(QUrl::FullyEncoded) + QLatin1Char('&') + encoded : encoded,
      QUrl::StrictMode);
  return url;
}

// Qt reads a chunk size it cannot parse ("zz", 2^64 - 1) as the last chunk and reports no
// error: the body then ends, empty, before it began. A sound empty body comes with a
// Content-Length of 0 (or a status without a body), so an empty chunked body of a status that
// carries one is taken for a damaged transfer.
bool isDamagedChunkedBody(const QNetworkReply& reply, int status, const QByteArray& body) {
  if (!body.isEmpty() || status < 200 || status > 299 || status == 204 || status == 205)
    return false;
  const QByteArray codings = reply.rawHeader("Transfer-Encoding").trimmed().toLower();
  return codings == "chunked" || codings.endsWith(", chunked") || codings.endsWith(",chunked");
}

// What one request needs until its reply finishes. The finished handler owns it; the handler of
// the deadline timer it holds has only a weak pointer back, so the two do not keep each other
// alive.
struct PendingRequest {
  QByteArray method;
  SuccessFn success;
  FailureFn failure;
  std::shared_ptr<ReplyBody> body = std::make_shared<ReplyBody>();
  bool pastDeadline = false;
  std::shared_ptr<rt::Timer> deadline;
};

Error transferError(int code, QString message) {
  return Error{code, QLatin1String(kTransportErrorDomain), std::move(message)};
}

void logFailure(const QByteArray& method, const QString& path, int status, const Error& error) {
  // Only what identifies the request: header values and bodies may hold credentials.
  rt::logWarning(QStringLiteral("%1 %2 failed (status %3): %4")
                     .arg(QString::fromLatin1(method), path.isEmpty() ? QStringLiteral("/") : path)
                     .arg(status)
                     .arg(error.message));
}

}  // namespace

struct HttpClient::Impl {
  QNetworkAccessManager manager;
  QUrl baseUrl;
  HeaderFields headers;
  qint64 maxBodySize = kDefaultMaxBodySize;
  double requestDeadline = kDefaultRequestDeadline;
  // Replies started and not yet finished. Each entry stands for one increment of the shared
  // activity count, so whoever removes an entry must also decrement the count.
  std::set<QNetworkReply*> active;

  QNetworkRequest makeRequest(const QUrl& url) const;
  void start(Method method, QNetworkRequest request, const QByteArray& body,
             std::shared_ptr<PendingRequest> pending);
  void finish(QNetworkReply* reply, PendingRequest& pending);
  void failWithoutRequest(const QByteArray& method, const QString& path, Error error,
                          FailureFn failure);
};

// Takes the client's headers and limit as they are now; later changes reach only later requests.
// setRawHeader() replaces, so a client header wins over one of the same name from plainRequest().
QNetworkRequest HttpClient::Impl::makeRequest(const QUrl& url) const {
  QNetworkRequest request = plainRequest(url, kTransferTimeoutMs);
  capDecodedBody(request, maxBodySize);
  for (const auto& [name, value] : headers)
    request.setRawHeader(name.toUtf8(), value.toUtf8());
  return request;
}

void HttpClient::Impl::start(Method method, QNetworkRequest request, const QByteArray& body,
                             std::shared_ptr<PendingRequest> pending) {
  QNetworkReply* reply = nullptr;
  switch (method) {
    case Method::Get:
      reply = manager.get(request);
      break;
    case Method::Post:
      reply = manager.post(request, body);
      break;
    case Method::Put:
      reply = manager.put(request, body);
      break;
    case Method::Delete:
      reply = manager.deleteResource(request);
      break;
    case Method::Patch:
      reply = manager.sendCustomRequest(request, "PATCH", body);
      break;
  }
  active.insert(reply);
  ActivityIndicator::shared().incrementActivityCount();
  pending->body->maxSize = maxBodySize;
  collectBody(reply, pending->body);
  if (requestDeadline > 0) {
    // The transfer time-out counts idle time only; a server that trickles bytes is cut off here.
    pending->deadline = rt::Timer::scheduled(
        requestDeadline, false, [reply, weak = std::weak_ptr<PendingRequest>(pending)](rt::Timer&) {
          const auto pending = weak.lock();
          if (!pending) return;
          // The flag goes up before abort(), which can emit finished at once and run finish()
          // inside this call.
          pending->pastDeadline = true;
          reply->abort();
        });
  }
  // The manager reports from the event loop, so callbacks never run inside send().
  QObject::connect(reply, &QNetworkReply::finished, reply,
                   [this, reply, pending] { finish(reply, *pending); });
}

// Tests the outcomes in a fixed order, and the first that applies makes the report: deadline,
// broken transfer, size limit, short or damaged body, then the verdict on a whole answer. The
// deadline leads because its abort also leaves an error on the reply. Broken, short and damaged
// transfers are reported with status 0 and no headers.
void HttpClient::Impl::finish(QNetworkReply* reply, PendingRequest& pending) {
  // A reply no longer listed has been dealt with; going on would lower the activity count twice.
  if (active.erase(reply) == 0) return;
  ActivityIndicator::shared().decrementActivityCount();
  reply->deleteLater();
  if (pending.deadline) pending.deadline->invalidate();

  const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const int status = statusAttribute.isValid() ? statusAttribute.toInt() : 0;
  const QString path = reply->url().path();
  ReplyBody& body = *pending.body;

  // A transfer that broke off is no answer, whatever status line came before the break.
  auto failTransfer = [&](const Error& error) {
    logFailure(pending.method, path, 0, error);
    if (pending.failure) pending.failure(0, nullptr, nullptr, error);
  };
  if (pending.pastDeadline) {
    failTransfer(transferError(
        QNetworkReply::TimeoutError,
        QStringLiteral("The request did not finish within %1 s").arg(requestDeadline)));
    return;
  }
  // A body over the limit passes by here, so that it is reported as such even when the reply also
  // carries an error. Qt sets error() for statuses such as 404 too, so error() alone cannot tell
  // an answer from a break.
  if (!body.tooLarge && (status == 0 || isTransferError(reply->error(), status))) {
    failTransfer(transferError(int(reply->error()), reply->errorString()));
    return;
  }

  const HeaderFields fields = replyHeaders(*reply);
  // The failure callback gets a pointer to the local `fields`, good only until the callback
  // returns.
  auto fail = [&](const Error& error, Body parsed) {
    logFailure(pending.method, path, status, error);
    if (pending.failure) pending.failure(status, &fields, std::move(parsed), error);
  };
  finishBody(*reply, body);
  if (body.tooLarge) {
    fail(bodyTooLargeError(body.maxSize), nullptr);
    return;
  }
  if (isCutShort(*reply, status, body.data)) {
    failTransfer(cutShortError());
    return;
  }
  if (isDamagedChunkedBody(*reply, status, body.data)) {
    failTransfer(transferError(QNetworkReply::ProtocolFailure,
                               QStringLiteral("The chunked body ended before it began")));
    return;
  }
  ResponseVerdict verdict = judgeResponse(status, fields, body.data);
  body.data = QByteArray();  // the text's memory goes before the callbacks run
  if (!verdict.success) {
    fail(verdict.error, std::move(verdict.body));
    return;
  }
  if (pending.success) pending.success(status, fields, std::move(verdict.body));
}

// Queued rather than called here, so the failure arrives after send() has returned, as with a real
// transfer. The lambda holds no pointer to the client and does not need it to live on.
void HttpClient::Impl::failWithoutRequest(const QByteArray& method, const QString& path,
                                          Error error, FailureFn failure) {
  logFailure(method, path, 0, error);
  rt::dispatch::main([failure = std::move(failure), error = std::move(error)] {
    if (failure) failure(0, nullptr, nullptr, error);
  });
}

HttpClient& HttpClient::shared() {
  // Kept for the whole run; never destroyed after the application object.
  static HttpClient* client = [] {
    auto* created = new HttpClient;
    created->setRequestDeadline(rt::settings().requestDeadline);
    return created;
  }();
  return *client;
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
  impl_->manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

HttpClient::~HttpClient() {
  // Requests still running end without calling back into a client that is gone.
  for (QNetworkReply* reply : impl_->active) {
    // Disconnected first: abort() emits finished, and finish() would erase from the set this loop
    // walks. The count it would have lowered is lowered here instead.
    QObject::disconnect(reply, nullptr, nullptr, nullptr);
    reply->abort();
    ActivityIndicator::shared().decrementActivityCount();
  }
  impl_->active.clear();
}

void HttpClient::setBaseUrl(QUrl baseUrl) {
  // A base with a path must end in "/" so that relative paths resolve below it.
  if (!baseUrl.path().isEmpty() && !baseUrl.path().endsWith(QLatin1Char('/'))) {
    // Without the slash, users against /v1 would replace the last segment and give /users.
    baseUrl.setPath(baseUrl.path() + QLatin1Char('/'));
  }
  impl_->baseUrl = std::move(baseUrl);
}

QUrl HttpClient::baseUrl() const {
  return impl_->baseUrl;
}

// Treats the path as a URL reference: against /v1/, users gives /v1/users, /users drops the base
// path, and a full address replaces the base. An empty path is let through although QUrl calls it
// invalid, and gives the base itself. Callers recognise failure by the invalid QUrl.
QUrl HttpClient::resolve(const QString& path) const {
  const QUrl reference(path, QUrl::StrictMode);
  if (!reference.isValid() && !path.isEmpty()) return QUrl();
  QUrl url = impl_->baseUrl.resolved(reference);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    return QUrl();
  }
  return url;
}

void HttpClient::clearAllHeaders() {
  impl_->headers.clear();
}

void HttpClient::setHeader(const QString& name, const QString& value) {
  if (name.isEmpty() || isUnsafeHeaderText(name) || isUnsafeHeaderText(value)) {
    rt::logWarning(QStringLiteral("header \"%1\" refused: line break or NUL in it")
                       .arg(isUnsafeHeaderText(name) ? QStringLiteral("?") : name));
    return;
  }
  // Header names are equal whatever their case, so content-type set after Content-Type must
  // replace it, not stand beside it.
  for (auto it = impl_->headers.begin(); it != impl_->headers.end();) {
    it = it->first.compare(name, Qt::CaseInsensitive) == 0 ? impl_->headers.erase(it) : ++it;
  }
  impl_->headers[name] = value;
}

HeaderFields HttpClient::headers() const {
  return impl_->headers;
}

void HttpClient::send(Method method, const QString& path, const Params* params, SuccessFn success,
                      FailureFn failure) {
  QUrl url = resolve(path);
  if (!url.isValid()) {
    impl_->failWithoutRequest(methodName(method), path,
                              Error{kInvalidUrl, QLatin1String(kRequestErrorDomain),
                                    QStringLiteral("The path does not give an http(s) address")},
                              std::move(failure));
    return;
  }
  QByteArray body;
  QNetworkRequest request;
  if (hasBody(method)) {
    body = params ? formEncode(*params) : QByteArray();
    request = impl_->makeRequest(url);
    if (!headerValue(impl_->headers, QStringLiteral("Content-Type"))) {
      request.setRawHeader("Content-Type", "application/x-www-form-urlencoded");
    }
  } else {
    if (params) {
      const QByteArray query = formEncode(*params);
      // Parameters that flatten to nothing, such as an empty list, leave the URL as it is, without
      // a trailing "?".
      if (!query.isEmpty()) url = withQuery(url, query);
    }
    request = impl_->makeRequest(url);
  }
  auto pending = std::make_shared<PendingRequest>();
  pending->method = methodName(method);
  pending->success = std::move(success);
  pending->failure = std::move(failure);
  impl_->start(method, std::move(request), body, std::move(pending));
}

void HttpClient::sendMultipart(Method method, const QString& path, const Params* params,
                               FilePart file, SuccessFn success, FailureFn failure) {
  if (!hasBody(method)) {
    impl_->failWithoutRequest(methodName(method), path,
                              Error{kMethodWithoutBody, QLatin1String(kRequestErrorDomain),
                                    QStringLiteral("A multipart body needs POST, PUT or PATCH")},
                              std::move(failure));
    return;
  }
  const QUrl url = resolve(path);
  if (!url.isValid()) {
    impl_->failWithoutRequest(methodName(method), path,
                              Error{kInvalidUrl, QLatin1String(kRequestErrorDomain),
                                    QStringLiteral("The path does not give an http(s) address")},
                              std::move(failure));
    return;
  }
  Error error;
  // The body is built only after the method and the URL have passed, so no work goes into a
  // request that cannot be sent; a failure here is reported with the builder's own error.
  auto multipart = buildMultipartBody(params, file, makeMultipartBoundary(), &error);
  if (!multipart) {
    impl_->failWithoutRequest(methodName(method), path, std::move(error), std::move(failure));
    return;
  }
  QNetworkRequest request = impl_->makeRequest(url);
  // Set after makeRequest() so that it replaces a Content-Type among the client's headers: the
  // receiver needs the boundary in it to split the body.
  request.setRawHeader("Content-Type", multipart->contentType);
  auto pending = std::make_shared<PendingRequest>();
  pending->method = methodName(method);
  pending->success = std::move(success);
  pending->failure = std::move(failure);
  impl_->start(method, std::move(request), multipart->bytes, std::move(pending));
}

void HttpClient::setMaxBodySize(qint64 bytes) {
  impl_->maxBodySize = bytes > 0 ? bytes : 0;
}

qint64 HttpClient::maxBodySize() const {
  return impl_->maxBodySize;
}

void HttpClient::setRequestDeadline(double seconds) {
  // NaN, infinity, zero and negative values become 0, which start() takes as no deadline.
  impl_->requestDeadline = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

double HttpClient::requestDeadline() const {
  return impl_->requestDeadline;
}

int HttpClient::requestsInFlight() const {
  return int(impl_->active.size());
}

}  // namespace net
