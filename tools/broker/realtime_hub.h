#pragma once

#include <boost/json/value.hpp>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/broker/realtime_tree.h"

namespace broker {

// The broker's realtime database: the data tree, the custom tokens the broker issued, the
// sessions signed in with them, and the event streams that read nodes. A stream's reader takes
// its events with poll() when woken (watch()), or waits for them in next(). Thread-safe.
class RealtimeHub {
 public:
  struct Stream;

  enum class Next {
    Events,     // `text` holds events to send
    KeepAlive,  // nothing happened for a while: `text` holds a comment
    Dropped,    // the stream was cut: close the connection
    Stopped,    // the server stops: end the answer
    Idle,       // (poll only) nothing yet
  };

  // `streamsPerAddress`: how many streams one client address may hold open at once.
  explicit RealtimeHub(double keepAliveSeconds,
                       std::size_t streamsPerAddress = std::numeric_limits<std::size_t>::max());

  // Tokens and sessions.
  void registerToken(const std::string& token, const std::string& uid);
  std::string issueToken(const std::string& uid);
  struct Session {
    std::string id;
    std::string uid;
  };
  std::optional<Session> signIn(const std::string& token);
  std::optional<std::string> uidOfSession(const std::string& session) const;
  // Forgets the session and cuts the streams that read with it.
  void signOut(const std::string& session);
  // Forgets every token and session of `uid`, cutting the streams that read with them, and
  // issues a new token for it.
  std::string renewToken(const std::string& uid);

  // Who may read a node: the nodes below "accounts/<uid>" and "orders/<uid>" only their own
  // user, the root nobody, everything else anyone.
  static bool mayRead(const std::vector<std::string>& keys, const std::optional<std::string>& uid);

  // Data. Every stream whose node or one of its parents or children changed hears of it.
  void set(const std::string& path, boost::json::value value);
  boost::json::value get(const std::string& path) const;

  // Streams. A new stream starts with the node's whole value. Nothing when `address` holds as
  // many streams as it may already.
  std::shared_ptr<Stream> openStream(const std::string& path, std::optional<std::string> session,
                                     const std::string& address = {});
  // `wake` runs (on the thread that changed something, under no lock of the hub's) whenever
  // poll() may have more for the stream; at once when it has something already.
  void watch(Stream& stream, std::function<void()> wake);
  // What the stream has now, without waiting: Events, Dropped, Stopped or Idle.
  Next poll(Stream& stream, std::string& text);
  // Waits for the stream's next events, a keep-alive after a quiet spell, or its end.
  Next next(Stream& stream, std::string& text);
  void closeStream(const std::shared_ptr<Stream>& stream);
  std::size_t streamCount() const;

  void dropStreams();
  void setRefusing(bool refusing);
  bool refusing() const;
  bool stopping() const;
  // Ends every stream and refuses new ones.
  void shutdown();

 private:
  static std::string putEvent(const std::string& path, const boost::json::value& data);
  Next takeLocked(Stream& stream, std::string& text);
  // The wakes of the streams `affected` picks; run them after the lock is let go.
  template <class Affected>
  std::vector<std::function<void()>> wakesOf(Affected affected);
  void run(const std::vector<std::function<void()>>& wakes);

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  double keepAliveSeconds_;
  std::size_t streamsPerAddress_;
  RealtimeTree tree_;
  std::map<std::string, std::string> tokens_;    // token → uid
  std::map<std::string, std::string> sessions_;  // session → uid
  std::vector<std::shared_ptr<Stream>> streams_;
  bool refusing_ = false;
  bool stopping_ = false;
};

}  // namespace broker
