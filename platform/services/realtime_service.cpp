/*
 * Keeps one channel per observed database node, signs in to and out of databases over HTTP, and
 * hands network managers to streams. A handle leads through observerChannels_ to a key and through
 * channels_ to the channel, which is dropped when its last observer leaves. Sign-in state is kept
 * per database, with a generation number that tells a late answer from the current attempt. Going
 * offline closes the channels but keeps them registered, so that going online can restart them.
 */
#include "platform/services/realtime_service.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>
#include <variant>

#include "platform/json/mapper.h"
#include "platform/runtime/dispatch.h"
#include "platform/runtime/log.h"
#include "platform/services/realtime_channel.h"
#include "platform/services/realtime_protocol.h"

namespace svc {
namespace {

constexpr int kRequestIdleTimeoutMs = 30 * 1000;
constexpr int kStreamsPerManager = 4;

RealtimeError makeError(int code, QString message) {
  return RealtimeError{code, std::move(message)};
}

QString jsonText(const boost::json::object& object, const char* key) {
  const boost::json::value* value = object.if_contains(key);
  if (!value || !value->is_string()) return {};
  const boost::json::string& text = value->get_string();
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The outcome of a finished sign-in request: the session and the user id, or an error.
std::variant<std::pair<QString, QString>, RealtimeError> readSignIn(QNetworkReply& reply) {
  // The attribute is absent when no HTTP answer arrived, and an invalid variant converts to 0; the
  // reply's own error text then describes what happened.
  const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status == 0) return makeError(kRealtimeNetwork, reply.errorString());
  const auto body = jsonmap::parse(reply.readAll());
  const boost::json::object* answer = body ? body->if_object() : nullptr;
  if (status == 200 && answer) {
    QString session = jsonText(*answer, "session");
    QString uid = jsonText(*answer, "uid");
    if (!session.isEmpty() && !uid.isEmpty()) return std::pair{std::move(session), std::move(uid)};
    return makeError(kRealtimeNetwork, QStringLiteral("the sign-in answer lacks a session"));
  }
  const QString message = answer ? jsonText(*answer, "error") : QString();
  // Only 401 and 403 blame the token; a 500, for example, is reported as kRealtimeNetwork, with
  // the server's "error" text when the body has one.
  const int code = status == 401 || status == 403 ? kRealtimeInvalidToken : kRealtimeNetwork;
  return makeError(code, message.isEmpty()
                             ? QStringLiteral("sign-in refused (status %1)").arg(status)
                             : message);
}

}  // namespace

RealtimeService& RealtimeService::shared() {
  // Never destroyed: network managers must not outlive the application object at exit.
  static RealtimeService* instance = new RealtimeService;
  return *instance;
}

RealtimeService::RealtimeService() : requests_(std::make_unique<QNetworkAccessManager>()) {}

// Databases are told apart by the text of their address, so two addresses that differ in no more
// than a trailing slash have separate channels and sign-ins.
QString RealtimeService::databaseKey(const QUrl& database) {
  return database.toString(QUrl::FullyEncoded);
}

RealtimeHandle RealtimeService::addObserver(const QUrl& database, const QString& path,
                                            RealtimeReference::ValueBlock block) {
  const RealtimeHandle handle = nextHandle_++;
  const ChannelKey key{databaseKey(database), path};
  auto& channel = channels_[key];
  if (!channel) channel = std::make_shared<realtime::Channel>(database, path);
  // Recorded before the channel gets the block, so a removal made while the channel is adding it
  // already finds the handle.
  observerChannels_[handle] = key;
  // Kept alive here: the channel may deliver to a block that removes it from the map.
  const auto keep = channel;
  keep->addObserver(handle, std::move(block));
  return handle;
}

void RealtimeService::removeObserver(RealtimeHandle handle) {
  const auto found = observerChannels_.find(handle);
  if (found == observerChannels_.end()) return;
  // Copied, because erasing the entry destroys the key that found refers to.
  const ChannelKey key = found->second;
  observerChannels_.erase(found);
  const auto channel = channels_.find(key);
  if (channel == channels_.end()) return;
  channel->second->removeObserver(handle);
  if (!channel->second->hasObservers()) {
    // The channel leaves the map before it is closed, so code run by close() that observes the
    // node again gets a fresh channel; this pointer keeps the old one alive meanwhile.
    const auto closing = channel->second;
    channels_.erase(channel);
    closing->close();
  }
}

std::optional<QString> RealtimeService::session(const QUrl& database) const {
  const auto found = signIns_.find(databaseKey(database));
  return found == signIns_.end() ? std::nullopt : found->second.session;
}

void RealtimeService::authenticate(const QUrl& database, const QString& token,
                                   RealtimeReference::AuthCompletion completion) {
  SignIn& signIn = signIns_[databaseKey(database)];
  // Each attempt takes a new number, even one the checks below refuse, and so replaces a sign-in
  // still waiting. With attempts 1 and 2 in flight, answer 1 finds generation 2 and reports
  // kRealtimeCancelled, whichever arrives first.
  const auto generation = ++signIn.generation;
  auto fail = [&completion](RealtimeError error) {
    rt::dispatch::main([completion = std::move(completion), error = std::move(error)] {
      if (completion) completion(error, nullptr);
    });
  };
  if (!realtime::isDatabaseUrl(database)) {
    return fail(makeError(kRealtimeInvalidUrl, QStringLiteral("not an http or https address")));
  }
  if (token.isEmpty()) return fail(makeError(kRealtimeInvalidToken, QStringLiteral("no token")));

  QNetworkRequest request =
      realtime::makeRequest(realtime::authUrl(database), std::nullopt, kRequestIdleTimeoutMs);
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  request.setRawHeader("Accept", "application/json");
  const std::string body =
      boost::json::serialize(boost::json::object{{"token", token.toStdString()}});
  QNetworkReply* reply = requests_->post(request, QByteArray::fromStdString(body));
  QObject::connect(
      reply, &QNetworkReply::finished, reply,
      [this, reply, key = databaseKey(database), generation, completion = std::move(completion)] {
        reply->deleteLater();
        auto outcome = readSignIn(*reply);
        SignIn& current = signIns_[key];
        if (current.generation != generation) {
          if (completion)
            completion(makeError(kRealtimeCancelled, QStringLiteral("replaced by a later sign-in "
                                                                    "or a sign-out")),
                       nullptr);
          return;
        }
        // A failure leaves current.session alone: a session from an earlier sign-in stays in use.
        if (auto* error = std::get_if<RealtimeError>(&outcome)) {
          rt::logWarning(QStringLiteral("realtime: sign-in failed: %1").arg(error->message));
          if (completion) completion(*error, nullptr);
          return;
        }
        auto& [session, uid] = std::get<std::pair<QString, QString>>(outcome);
        // Stored before the completion runs, so session() already gives the new value there.
        current.session = session;
        auto authData = std::make_shared<RealtimeAuthData>();
        authData->uid = uid;
        if (completion) completion(std::nullopt, std::move(authData));
      });
}

void RealtimeService::unauthenticate(const QUrl& database) {
  SignIn& signIn = signIns_[databaseKey(database)];
  // Raised even when there is no session, so that an answer still on its way cannot sign the user
  // in after the sign-out.
  ++signIn.generation;
  // Cleared before the restarts, so session() gives none while they run; the old value is still
  // needed for the sign-out request and to find the channels that used it.
  const std::optional<QString> ended = std::exchange(signIn.session, std::nullopt);
  if (!ended) return;
  sendUnauth(database, *ended);
  restartStreamsReadingWith(database, *ended);
}

void RealtimeService::sendUnauth(const QUrl& database, const QString& session) {
  QNetworkRequest request =
      realtime::makeRequest(realtime::unauthUrl(database), session, kRequestIdleTimeoutMs);
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  QNetworkReply* reply = requests_->post(request, QByteArrayLiteral("{}"));
  // Nothing waits for the answer: the session is gone on this side already.
  QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

void RealtimeService::restartStreamsReadingWith(const QUrl& database, const QString& session) {
  const QString key = databaseKey(database);
  std::vector<std::shared_ptr<realtime::Channel>> affected;
  for (const auto& [channelKey, channel] : channels_) {
    if (channelKey.first == key && channel->session() == session) affected.push_back(channel);
  }
  for (const auto& channel : affected)
    channel->restart();
}

std::vector<std::shared_ptr<realtime::Channel>> RealtimeService::allChannels() const {
  std::vector<std::shared_ptr<realtime::Channel>> all;
  all.reserve(channels_.size());
  for (const auto& entry : channels_)
    all.push_back(entry.second);
  return all;
}

void RealtimeService::goOnline() {
  if (online_) return;
  online_ = true;
  for (const auto& channel : allChannels())
    channel->restart();
}

void RealtimeService::goOffline() {
  if (!online_) return;
  online_ = false;
  for (const auto& channel : allChannels())
    channel->close();
}

int RealtimeService::observerCount() const {
  return int(observerChannels_.size());
}

int RealtimeService::openStreamCount() const {
  int count = 0;
  for (const auto& entry : channels_)
    count += entry.second->isStreaming() ? 1 : 0;
  return count;
}

void RealtimeService::resetForTesting() {
  auto channels = std::exchange(channels_, {});
  for (const auto& entry : channels)
    entry.second->close();
  observerChannels_.clear();
  // The entries stay and their numbers go up: a cleared map would count from 0 again, and a late
  // answer of generation 1 could pass for a new sign-in's generation 1.
  for (auto& [key, signIn] : signIns_) {
    ++signIn.generation;
    signIn.session.reset();
  }
  online_ = true;
  // Idle connections would keep a test's server waiting for requests that never come.
  requests_->clearConnectionCache();
  for (auto& entry : streamManagers_)
    entry.first->clearConnectionCache();
}

QNetworkAccessManager* RealtimeService::acquireStreamManager() {
  // The first manager with room is taken: with counts 4 and 2 the second goes to 3, and with 4 and
  // 4 a third manager is added.
  for (auto& [manager, streams] : streamManagers_) {
    if (streams < kStreamsPerManager) {
      ++streams;
      return manager.get();
    }
  }
  // Starts at 1 for the caller's own stream. Growing the vector moves the owning pointers, not the
  // managers, so pointers handed out earlier stay valid.
  streamManagers_.emplace_back(std::make_unique<QNetworkAccessManager>(), 1);
  return streamManagers_.back().first.get();
}

// To be called once for each acquired stream, or the manager's place stays taken. A manager at 0
// is kept for reuse, and a pointer not in the list changes nothing.
void RealtimeService::releaseStreamManager(QNetworkAccessManager* manager) {
  for (auto& [candidate, streams] : streamManagers_) {
    if (candidate.get() == manager && streams > 0) --streams;
  }
}

}  // namespace svc
