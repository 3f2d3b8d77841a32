#include "tools/broker/realtime_hub.h"

#include <algorithm>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <chrono>
#include <cmath>
#include <random>

#include "tools/broker/json_text.h"

namespace broker {
namespace {

// A reader that falls this far behind is cut off rather than buffered without end.
constexpr std::size_t kMaxPendingEvents = 10000;

std::string randomHex(int length) {
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string text;
  for (int i = 0; i < length; ++i)
    text.push_back("0123456789abcdef"[digit(device)]);
  return text;
}

bool startsWith(const std::vector<std::string>& keys, const std::vector<std::string>& prefix) {
  return prefix.size() <= keys.size() && std::equal(prefix.begin(), prefix.end(), keys.begin());
}

}  // namespace

struct RealtimeHub::Stream {
  std::vector<std::string> keys;
  std::optional<std::string> session;
  std::deque<std::string> pending;
  bool dropped = false;
};

RealtimeHub::RealtimeHub(double keepAliveSeconds)
    : keepAliveSeconds_(std::isfinite(keepAliveSeconds) && keepAliveSeconds > 0.01
                            ? std::min(keepAliveSeconds, 3600.0)
                            : 15.0) {}

void RealtimeHub::registerToken(const std::string& token, const std::string& uid) {
  std::lock_guard lock(mutex_);
  tokens_[token] = uid;
}

std::string RealtimeHub::issueToken(const std::string& uid) {
  std::string token = "wd-" + randomHex(24);
  registerToken(token, uid);
  return token;
}

std::optional<RealtimeHub::Session> RealtimeHub::signIn(const std::string& token) {
  std::lock_guard lock(mutex_);
  const auto found = tokens_.find(token);
  if (token.empty() || found == tokens_.end()) return std::nullopt;
  Session session{randomHex(32), found->second};
  sessions_[session.id] = session.uid;
  return session;
}

std::optional<std::string> RealtimeHub::uidOfSession(const std::string& session) const {
  std::lock_guard lock(mutex_);
  const auto found = sessions_.find(session);
  if (found == sessions_.end()) return std::nullopt;
  return found->second;
}

void RealtimeHub::signOut(const std::string& session) {
  {
    std::lock_guard lock(mutex_);
    sessions_.erase(session);
    for (const auto& stream : streams_) {
      if (stream->session == session) stream->dropped = true;
    }
  }
  changed_.notify_all();
}

bool RealtimeHub::mayRead(const std::vector<std::string>& keys,
                          const std::optional<std::string>& uid) {
  if (keys.empty()) return false;
  if (keys[0] == "accounts" || keys[0] == "orders") {
    return keys.size() >= 2 && uid && keys[1] == *uid;
  }
  return true;
}

std::string RealtimeHub::putEvent(const std::string& path, const boost::json::value& data) {
  return "event: put\ndata: " + jsonText(boost::json::object{{"path", path}, {"data", data}}) +
         "\n\n";
}

void RealtimeHub::set(const std::string& path, boost::json::value value) {
  const std::vector<std::string> keys = splitRealtimePath(path);
  {
    std::lock_guard lock(mutex_);
    // Each stream hears of the change at the deepest node that both it and the change cover.
    struct Affected {
      Stream* stream;
      std::vector<std::string> at;
      boost::json::value before;
    };
    std::vector<Affected> affected;
    for (const auto& stream : streams_) {
      if (startsWith(keys, stream->keys)) {
        affected.push_back({stream.get(), keys, tree_.get(keys)});
      } else if (startsWith(stream->keys, keys)) {
        affected.push_back({stream.get(), stream->keys, tree_.get(stream->keys)});
      }
    }
    tree_.set(keys, std::move(value));
    for (Affected& change : affected) {
      boost::json::value after = tree_.get(change.at);
      if (after == change.before) continue;
      Stream& stream = *change.stream;
      stream.pending.push_back(
          putEvent("/" + joinRealtimePath(change.at, stream.keys.size()), after));
      if (stream.pending.size() > kMaxPendingEvents) stream.dropped = true;
    }
  }
  changed_.notify_all();
}

boost::json::value RealtimeHub::get(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return tree_.get(splitRealtimePath(path));
}

std::shared_ptr<RealtimeHub::Stream> RealtimeHub::openStream(const std::string& path,
                                                             std::optional<std::string> session) {
  auto stream = std::make_shared<Stream>();
  stream->keys = splitRealtimePath(path);
  stream->session = std::move(session);
  std::lock_guard lock(mutex_);
  stream->pending.push_back(putEvent("/", tree_.get(stream->keys)));
  streams_.push_back(stream);
  return stream;
}

RealtimeHub::Next RealtimeHub::next(Stream& stream, std::string& text) {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, std::chrono::duration<double>(keepAliveSeconds_),
                    [&] { return stopping_ || stream.dropped || !stream.pending.empty(); });
  text.clear();
  if (stopping_) return Next::Stopped;
  if (stream.dropped) return Next::Dropped;
  if (stream.pending.empty()) {
    text = ":\n\n";
    return Next::KeepAlive;
  }
  for (const std::string& event : stream.pending)
    text += event;
  stream.pending.clear();
  return Next::Events;
}

void RealtimeHub::closeStream(const std::shared_ptr<Stream>& stream) {
  std::lock_guard lock(mutex_);
  std::erase(streams_, stream);
}

std::size_t RealtimeHub::streamCount() const {
  std::lock_guard lock(mutex_);
  return streams_.size();
}

void RealtimeHub::dropStreams() {
  {
    std::lock_guard lock(mutex_);
    for (const auto& stream : streams_)
      stream->dropped = true;
  }
  changed_.notify_all();
}

void RealtimeHub::setRefusing(bool refusing) {
  std::lock_guard lock(mutex_);
  refusing_ = refusing;
}

bool RealtimeHub::refusing() const {
  std::lock_guard lock(mutex_);
  return refusing_;
}

bool RealtimeHub::stopping() const {
  std::lock_guard lock(mutex_);
  return stopping_;
}

void RealtimeHub::shutdown() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
}

}  // namespace broker
