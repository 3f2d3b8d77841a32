/*
 * Holds one long-running HTTP request open for an alias and turns the server-sent events read from
 * it into calls of the deliver callback. follow() leads to connect(), whose reply signals drive
 * readEvents() and streamEnded(); a failure in either goes through retryLater(), which drops the
 * stream and sets a timer that calls connect() again. The attempt number ties these steps
 * together: it moves on whenever a stream is opened or dropped, so a signal or a reading loop that
 * belongs to an earlier stream can tell that it is out of date.
 */
#include "platform/services/push_relay.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>
#include <algorithm>
#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>

#include "platform/net/plain_request.h"
#include "platform/runtime/log.h"
#include "platform/runtime/timer.h"
#include "platform/services/realtime_event_stream.h"

namespace svc {
namespace {

// The relay sends a keep-alive comment every 15 s; a stream silent for longer is dead.
constexpr int kStreamIdleTimeoutMs = 45 * 1000;
constexpr double kFirstRetryDelay = 0.5;
constexpr double kMaxRetryDelay = 30;
// A notification is small; a larger event is not one.
constexpr qsizetype kMaxEventSize = 256 * 1024;

// The payload a "put" event carries, or nothing.
std::optional<boost::json::object> payloadOf(const QByteArray& data) {
  // With an error code passed in, malformed JSON is reported through `error` instead of an
  // exception.
  boost::system::error_code error;
  const boost::json::value event =
      boost::json::parse(std::string_view(data.constData(), std::size_t(data.size())), error);
  if (error || !event.is_object()) return std::nullopt;
  // For {"path": "/", "data": {"payload": {"type": "x"}}} the answer is {"type": "x"}. A null
  // "data", or a payload that is a string, gives nothing.
  const auto* put = event.get_object().if_contains("data");
  if (!put || !put->is_object()) return std::nullopt;
  const auto* payload = put->get_object().if_contains("payload");
  if (!payload || !payload->is_object()) return std::nullopt;
  return payload->get_object();
}

}  // namespace

// What belongs to one connection. connect() makes a new one each time, so half an event from a
// broken stream is never joined to the next stream, and every reconnection skips its own first
// "put".
struct PushRelay::Stream {
  realtime::EventStreamParser parser{kMaxEventSize};
  bool checked = false;  // the status and type were looked at
  bool skipped = false;  // the first event, what was kept before, went by
};

PushRelay::PushRelay(Deliver deliver)
    : deliver_(std::move(deliver)), self_(std::make_shared<PushRelay*>(this)) {}

PushRelay::~PushRelay() {
  *self_ = nullptr;
  stop();
}

void PushRelay::follow(const QString& relayUrl, const QString& alias, const QString& token) {
  // The same three values count as unchanged only while a stream or a retry exists. After
  // connect() has turned down an address there is neither, so a repeated call tries again.
  if (relayUrl == relayUrl_ && alias == alias_ && token == token_ && (reply_ || retry_)) return;
  stop();
  relayUrl_ = relayUrl;
  alias_ = alias;
  token_ = token;
  failures_ = 0;
  if (!alias_.isEmpty()) connect();
}

void PushRelay::stop() {
  // The timer has to go as well as the stream, or it would call connect() later with the alias
  // already cleared.
  if (retry_) {
    retry_->invalidate();
    retry_.reset();
  }
  dropStream();
  alias_.clear();
  token_.clear();
}

void PushRelay::connect() {
  QUrl url(relayUrl_);
  // One trailing slash is cut first, so the paths "/relay" and "/relay/" both lead to
  // "/relay/push/<alias>".
  url.setPath(url.path().chopped(url.path().endsWith(u'/') ? 1 : 0) + QStringLiteral("/push/") +
              QString::fromLatin1(QUrl::toPercentEncoding(alias_)));
  if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https")) {
    rt::logWarning(QStringLiteral("push: the relay address is not an http or https address"));
    return;
  }
  if (!manager_) manager_ = std::make_unique<QNetworkAccessManager>();
  QNetworkRequest request = net::plainRequest(url, kStreamIdleTimeoutMs);
  request.setRawHeader("Accept", "text/event-stream");
  request.setRawHeader("Cache-Control", "no-cache");
  if (!token_.isEmpty()) request.setRawHeader("X-Access-Token", token_.toUtf8());
  reply_ = manager_->get(request);
  stream_ = std::make_unique<Stream>();
  const auto attempt = ++attempt_;
  // Wraps a member function so that it runs only while the relay exists and this attempt is still
  // the current one.
  const auto whenCurrent = [weak = std::weak_ptr(self_), attempt](void (PushRelay::*step)()) {
    return [weak, attempt, step] {
      const auto self = weak.lock();
      if (self && *self && (*self)->attempt_ == attempt) ((**self).*step)();
    };
  };
  QObject::connect(reply_, &QNetworkReply::readyRead, reply_, whenCurrent(&PushRelay::readEvents));
  QObject::connect(reply_, &QNetworkReply::finished, reply_, whenCurrent(&PushRelay::streamEnded));
}

void PushRelay::readEvents() {
  if (!reply_) return;
  if (!stream_->checked) {
    stream_->checked = true;
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString type = reply_->header(QNetworkRequest::ContentTypeHeader).toString();
    if (status != 200 || !type.startsWith(QLatin1String("text/event-stream"))) {
      retryLater(QStringLiteral("the relay answered status %1").arg(status));
      return;
    }
  }
  std::vector<realtime::ServerSentEvent> events;
  if (!stream_->parser.feed(reply_->readAll(), events)) {
    retryLater(QStringLiteral("an event is larger than a notification may be"));
    return;
  }
  const auto attempt = attempt_;
  for (const realtime::ServerSentEvent& event : events) {
    if (event.type != "put") continue;
    // The back-off is reset by the first "put", not by status 200, so a stream that opens and dies
    // before any event still lengthens the next delay.
    if (!std::exchange(stream_->skipped, true)) {
      failures_ = 0;  // this stream works
      continue;
    }
    const auto payload = payloadOf(event.data);
    if (!payload) {
      rt::logWarning(QStringLiteral("push: skipped a relayed notification that is no payload"));
      continue;
    }
    deliver_(*payload);
    // Delivering may follow another alias or stop the relay.
    if (attempt_ != attempt || !reply_) return;
  }
}

void PushRelay::streamEnded() {
  if (!reply_) return;
  // Events may still be buffered when the reply finishes. Reading them can drop the stream, hence
  // the second look at reply_.
  if (reply_->bytesAvailable() > 0) readEvents();
  if (!reply_) return;
  retryLater(reply_->error() == QNetworkReply::NoError
                 ? QStringLiteral("the relay ended the stream")
                 : reply_->errorString());
}

void PushRelay::dropStream() {
  ++attempt_;
  stream_.reset();
  if (!reply_) return;
  // reply_ is cleared before abort(), which can emit finished() at once. The reply is deleted
  // later because the call may come from one of its own signals.
  QNetworkReply* reply = std::exchange(reply_, nullptr);
  // The attempt number has moved on, so the signals abort() sends are ignored.
  reply->abort();
  reply->deleteLater();
}

void PushRelay::retryLater(const QString& reason) {
  rt::logInfo(QStringLiteral("push: relay stream closed: %1").arg(reason));
  dropStream();
  if (alias_.isEmpty() || retry_) return;
  double delay = kFirstRetryDelay;
  // With failures_ at 0, 1 and 2 the delay is 0.5, 1 and 2 s; at 6 the doubling reaches 32 and is
  // cut to 30 s.
  for (int i = 0; i < std::min(failures_, 16) && delay < kMaxRetryDelay; ++i)
    delay *= 2;
  ++failures_;
  retry_ = rt::Timer::scheduled(std::min(delay, kMaxRetryDelay), false,
                                [weak = std::weak_ptr(self_)](rt::Timer&) {
                                  // retry_ is cleared before connect() because retryLater()
                                  // schedules nothing while it is set.
                                  const auto self = weak.lock();
                                  if (!self || !*self) return;
                                  (*self)->retry_.reset();
                                  (*self)->connect();
                                });
}

}  // namespace svc
