/*
 * Keeps an event stream open for one database path, folds each "put" into the value held so far
 * and hands the whole resulting snapshot to the observers. Adding an observer opens the stream;
 * reply signals then lead through checkResponse() and readEvents() to applyPut() and
 * deliverToAll(). Failures meet in failAndRetry(), which drops the stream and schedules a new
 * connect() with back-off. The callbacks hold weak pointers to the channel, so it must be owned by
 * a shared_ptr, and they compare attempt numbers to ignore streams already dropped.
 */
#include "platform/services/realtime_channel.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <algorithm>
#include <boost/json/value.hpp>

#include "platform/runtime/dispatch.h"
#include "platform/runtime/log.h"
#include "platform/runtime/timer.h"
#include "platform/services/realtime_protocol.h"
#include "platform/services/realtime_service.h"
#include "platform/services/realtime_tree.h"

namespace svc::realtime {
namespace {

// The database sends a keep-alive comment every 15 s; a stream silent for longer is dead.
constexpr int kStreamIdleTimeoutMs = 45 * 1000;
// The back-off stops doubling long before the delay could overflow.
constexpr int kMaxDoublings = 16;

QString describe(const QString& path) {
  return path.isEmpty() ? QStringLiteral("/") : path;
}

}  // namespace

// key_ is computed from the member path_, since the parameter has been moved from by then; path_
// must therefore stay declared before key_.
Channel::Channel(QUrl database, QString path)
    : database_(std::move(database)), path_(std::move(path)), key_(lastKey(path_)) {}

Channel::~Channel() {
  close();
}

void Channel::addObserver(RealtimeHandle handle, RealtimeReference::ValueBlock block) {
  // An existing handle gets the new block and waits for a value again. If the stream is not live
  // yet, its first "put" serves the observer through deliverToAll().
  observers_.insert_or_assign(handle, Observer{std::move(block), true});
  if (live_) {
    rt::dispatch::main([weak = weak_from_this(), handle] {
      if (auto self = weak.lock()) self->deliverFirstValue(handle);
    });
  }
  open();
}

// Answers whether the handle was registered. The stream stays open even when the last observer
// goes; closing it is left to the caller.
bool Channel::removeObserver(RealtimeHandle handle) {
  return observers_.erase(handle) > 0;
}

void Channel::open() {
  // A pending retry counts as open, so adding an observer does not cut the back-off short.
  if (reply_ || retry_) return;
  connect();
}

void Channel::restart() {
  close();
  failures_ = 0;
  connect();
}

// Observers stay registered, which is what lets restart() connect again for them.
void Channel::close() {
  if (retry_) {
    retry_->invalidate();
    retry_.reset();
  }
  dropStream();
}

void Channel::dropStream() {
  // Advanced even when there is no reply, so a loop in readEvents() notices that an observer
  // closed or restarted the channel.
  ++attempt_;
  live_ = false;
  parser_.reset();
  session_.reset();
  if (!reply_) return;
  QNetworkReply* reply = std::exchange(reply_, nullptr);
  RealtimeService::shared().releaseStreamManager(std::exchange(manager_, nullptr));
  // The attempt number has moved on, so the signals abort() sends are ignored.
  reply->abort();
  reply->deleteLater();
}

void Channel::connect() {
  auto& service = RealtimeService::shared();
  // Without observers or while offline nothing is opened and no retry is set; a later open() or
  // restart() has to try again.
  if (reply_ || observers_.empty() || !service.isOnline()) return;
  if (!isDatabaseUrl(database_)) {
    if (!reportedInvalidUrl_) {
      rt::logWarning(QStringLiteral("realtime: cannot observe %1: the database address is not an "
                                    "http or https address")
                         .arg(describe(path_)));
      reportedInvalidUrl_ = true;
    }
    return;
  }
  session_ = service.session(database_);
  manager_ = service.acquireStreamManager();
  QNetworkRequest request =
      makeRequest(streamUrl(database_, path_), session_, kStreamIdleTimeoutMs);
  request.setRawHeader("Accept", "text/event-stream");
  request.setRawHeader("Cache-Control", "no-cache");
  reply_ = manager_->get(request);
  const auto attempt = ++attempt_;
  responseChecked_ = false;
  // Each "put" is applied to the value before it, so a new stream starts from an empty one and
  // keeps nothing of the old stream.
  value_ = {};

  // The locked pointer also keeps the channel alive until the step returns.
  auto whenCurrent = [weak = weak_from_this(), attempt](void (Channel::*step)()) {
    return [weak, attempt, step] {
      auto self = weak.lock();
      if (self && self->attempt_ == attempt) ((*self).*step)();
    };
  };
  QObject::connect(reply_, &QNetworkReply::metaDataChanged, reply_,
                   whenCurrent(&Channel::checkResponse));
  QObject::connect(reply_, &QNetworkReply::readyRead, reply_, whenCurrent(&Channel::readEvents));
  QObject::connect(reply_, &QNetworkReply::finished, reply_, whenCurrent(&Channel::streamEnded));
}

void Channel::checkResponse() {
  // Three signal handlers come through here, and the flag lets the first one decide. After a
  // refusal reply_ is null, which is how readEvents() and streamEnded() know to stop.
  if (responseChecked_ || !reply_) return;
  responseChecked_ = true;
  const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QString type = reply_->header(QNetworkRequest::ContentTypeHeader).toString();
  if (status != 200) {
    failAndRetry(QStringLiteral("the database answered status %1").arg(status));
  } else if (!type.startsWith(QLatin1String("text/event-stream"))) {
    failAndRetry(QStringLiteral("the answer is not an event stream"));
  }
}

void Channel::readEvents() {
  checkResponse();
  if (!reply_) return;
  auto self = shared_from_this();  // observers may remove the last observer of this channel
  const auto attempt = attempt_;
  std::vector<ServerSentEvent> events;
  if (!parser_.feed(reply_->readAll(), events)) {
    failAndRetry(QStringLiteral("an event is larger than the stream allows"));
    return;
  }
  for (const ServerSentEvent& event : events) {
    handleEvent(event);
    // An observer or a "cancel" event may have ended this stream; the events left in the batch
    // belong to it and must not touch the state of a newer one.
    if (attempt_ != attempt) return;
  }
}

void Channel::streamEnded() {
  checkResponse();
  if (!reply_) return;
  if (reply_->bytesAvailable() > 0) readEvents();
  if (!reply_) return;
  const QString reason = reply_->error() == QNetworkReply::NoError
                             ? QStringLiteral("the database ended the stream")
                             : reply_->errorString();
  failAndRetry(reason);
}

void Channel::handleEvent(const ServerSentEvent& event) {
  if (event.type == "put") {
    applyPut(event.data);
  } else if (event.type == "cancel" || event.type == "auth_revoked") {
    // Dropping the stream also lets go of the session, so the retry asks the service for the
    // session afresh.
    failAndRetry(
        QStringLiteral("the database withdrew the stream (%1)").arg(QString::fromUtf8(event.type)));
  }
  // Other event types (keep-alive) carry nothing for observers.
}

void Channel::applyPut(const QByteArray& data) {
  auto value = realtime::applyStreamedPut(value_, data, childRecordReading_->read);
  // A malformed event leaves value_ as it was and the stream open.
  if (!value) {
    rt::logWarning(
        QStringLiteral("realtime: skipped a malformed event on %1").arg(describe(path_)));
    return;
  }
  value_ = std::move(*value);
  // Only an applied "put" resets the back-off; a stream that opens and closes without one keeps
  // lengthening the delay.
  failures_ = 0;  // this stream works
  live_ = true;
  deliverToAll();
}

RealtimeSnapshot Channel::snapshot() const {
  // The text form is used when the value has one, otherwise the parsed document.
  const RealtimeSnapshot snapshot = value_.text ? RealtimeSnapshot::withText(key_, value_.text)
                                                : RealtimeSnapshot(key_, value_.document);
  return snapshot.withChildRecordReading(childRecordReading_);
}

void Channel::deliverToAll() {
  const RealtimeSnapshot snapshot = this->snapshot();
  std::vector<RealtimeHandle> handles;
  handles.reserve(observers_.size());
  // Handles are collected first because a block may add or remove observers, which would upset a
  // loop over the map. Clearing awaitingValue here keeps a queued deliverFirstValue() from sending
  // the same value twice.
  for (auto& [handle, observer] : observers_) {
    observer.awaitingValue = false;
    handles.push_back(handle);
  }
  for (const RealtimeHandle handle : handles) {
    const auto found = observers_.find(handle);
    if (found == observers_.end()) continue;  // removed by an earlier observer
    const auto block = found->second.block;   // the observer may remove itself while it runs
    if (block) block(snapshot);
  }
}

void Channel::deliverFirstValue(RealtimeHandle handle) {
  const auto found = observers_.find(handle);
  // Between queueing and running, the observer may have been removed or served by a "put", or the
  // stream dropped. In the last case it goes on waiting and the next stream's first "put" reaches
  // it.
  if (found == observers_.end() || !found->second.awaitingValue || !live_) return;
  found->second.awaitingValue = false;
  const auto block = found->second.block;
  if (block) block(snapshot());
}

void Channel::failAndRetry(const QString& reason) {
  rt::logInfo(QStringLiteral("realtime: stream of %1 closed: %2").arg(describe(path_), reason));
  dropStream();
  scheduleRetry();
}

void Channel::scheduleRetry() {
  if (retry_ || observers_.empty() || !RealtimeService::shared().isOnline()) return;
  double delay = kFirstRetryDelay;
  // With failures_ at 3 the delay is eight times kFirstRetryDelay, unless kMaxRetryDelay cuts it.
  for (int i = 0; i < std::min(failures_, kMaxDoublings) && delay < kMaxRetryDelay; ++i)
    delay *= 2;
  delay = std::min(delay, kMaxRetryDelay);
  ++failures_;
  retry_ = rt::Timer::scheduled(delay, false, [weak = weak_from_this()](rt::Timer&) {
    auto self = weak.lock();
    if (!self) return;
    // Cleared before connect(), since scheduleRetry() and open() do nothing while retry_ is set.
    self->retry_.reset();
    self->connect();
  });
}

}  // namespace svc::realtime
