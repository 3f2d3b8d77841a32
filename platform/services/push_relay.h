#pragma once

#include <QString>
#include <boost/json/fwd.hpp>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace rt {
class Timer;
}

namespace svc {

// Listens for the remote notifications sent to one alias, where the local push network keeps
// them (the broker stand-in): GET <relay>/push/<alias> as an event stream, with the alias's
// access token in "X-Access-Token".
//
// - The stream starts with the last notification kept (a "put" event) and then carries one
//   "put" per new notification; its data is {"path": …, "data": {"payload": {…}}}. The first is
//   what was there before the stream opened and is not delivered; every later payload object
//   goes to `deliver`.
// - A stream that is refused, ends or fails is opened again after a back-off that doubles from
//   0.5 s up to 30 s, and starts over once a stream has opened; following another alias or
//   stopping drops the stream and any retry.
// - Tokens are never logged. Main thread only.
class PushRelay {
 public:
  using Deliver = std::function<void(const boost::json::object& payload)>;

  explicit PushRelay(Deliver deliver);
  ~PushRelay();
  PushRelay(const PushRelay&) = delete;
  PushRelay& operator=(const PushRelay&) = delete;

  // Follows `alias` at `relayUrl` (an http or https address) with `token`; the same three again
  // change nothing.
  void follow(const QString& relayUrl, const QString& alias, const QString& token);
  void stop();

  bool isFollowing() const { return !alias_.isEmpty(); }
  bool isStreaming() const { return reply_ != nullptr; }

 private:
  struct Stream;

  void connect();
  void readEvents();
  void streamEnded();
  void dropStream();
  void retryLater(const QString& reason);

  Deliver deliver_;
  QString relayUrl_;
  QString alias_;
  QString token_;
  std::unique_ptr<QNetworkAccessManager> manager_;
  QNetworkReply* reply_ = nullptr;
  std::unique_ptr<Stream> stream_;
  unsigned long long attempt_ = 0;  // callbacks of an older stream are ignored
  int failures_ = 0;
  std::shared_ptr<rt::Timer> retry_;
  // Lets the network callbacks tell whether the relay still exists.
  std::shared_ptr<PushRelay*> self_;
};

}  // namespace svc
