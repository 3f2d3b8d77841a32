/*
 * Keeps a JSON tree and pushes its changes to the streams that read around them. set compares
 * values before and after a write, queues put events on the affected streams and wakes their
 * readers; poll and next drain those queues through takeLocked. One mutex guards the tree, tokens,
 * sessions and streams, and wake callbacks are copied under it but run after it is released. A
 * reader opens a stream, then uses watch with poll or blocks in next, and finally calls
 * closeStream, because a dropped stream stays listed until then.
 */
#include "tools/broker/realtime_hub.h"

#include <algorithm>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <chrono>
#include <cmath>

#include "tools/broker/json_text.h"
#include "tools/broker/random_token.h"

namespace broker {
namespace {

// A reader that falls this far behind is cut off rather than buffered without end.
constexpr std::size_t kMaxPendingEvents = 10000;

// The size test must come first: std::equal reads as many elements of keys as prefix has. An empty
// prefix matches everything.
bool startsWith(const std::vector<std::string>& keys, const std::vector<std::string>& prefix) {
  return prefix.size() <= keys.size() && std::equal(prefix.begin(), prefix.end(), keys.begin());
}

}  // namespace

// One reader's state, guarded by the hub's mutex once the stream is listed. pending holds
// formatted events not yet taken, and dropped is never set back to false.
struct RealtimeHub::Stream {
  std::vector<std::string> keys;
  std::optional<std::string> session;
  std::string address;
  std::deque<std::string> pending;
  std::function<void()> wake;
  bool dropped = false;
};

// A keep-alive that is NaN, infinite or at most 0.01 becomes 15 seconds, and a long one is capped
// at an hour: 0 gives 15, 7200 gives 3600.
RealtimeHub::RealtimeHub(double keepAliveSeconds, std::size_t streamsPerAddress)
    : keepAliveSeconds_(std::isfinite(keepAliveSeconds) && keepAliveSeconds > 0.01
                            ? std::min(keepAliveSeconds, 3600.0)
                            : 15.0),
      streamsPerAddress_(streamsPerAddress) {}

// The caller holds mutex_. `affected` is asked about every stream, even one without a wake,
// because callers also use it to mark streams dropped. A copied wake may still run after
// closeStream has cleared the original.
template <class Affected>
std::vector<std::function<void()>> RealtimeHub::wakesOf(Affected affected) {
  std::vector<std::function<void()>> wakes;
  for (const auto& stream : streams_) {
    if (affected(*stream) && stream->wake) wakes.push_back(stream->wake);
  }
  return wakes;
}

// Call without mutex_: a wake may call poll, which locks it. All blocked readers share one
// condition variable, so all are notified and each checks its own stream.
void RealtimeHub::run(const std::vector<std::function<void()>>& wakes) {
  changed_.notify_all();
  for (const auto& wake : wakes)
    wake();
}

void RealtimeHub::registerToken(const std::string& token, const std::string& uid) {
  std::lock_guard lock(mutex_);
  tokens_[token] = uid;
}

std::string RealtimeHub::issueToken(const std::string& uid) {
  std::string token = randomRealtimeToken();
  registerToken(token, uid);
  return token;
}

std::optional<RealtimeHub::Session> RealtimeHub::signIn(const std::string& token) {
  std::lock_guard lock(mutex_);
  const auto found = tokens_.find(token);
  // A token is not used up by signing in, so each call with it makes another session. An empty
  // token is refused even if registered.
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
  std::vector<std::function<void()>> wakes;
  {
    std::lock_guard lock(mutex_);
    sessions_.erase(session);
    wakes = wakesOf([&](Stream& stream) {
      // An anonymous stream has no session and never matches. Streams dropped earlier are picked
      // too and merely woken again.
      if (stream.session == session) stream.dropped = true;
      return stream.dropped;
    });
  }
  run(wakes);
}

std::string RealtimeHub::renewToken(const std::string& uid) {
  std::string token = randomRealtimeToken();
  std::vector<std::function<void()>> wakes;
  {
    std::lock_guard lock(mutex_);
    std::erase_if(tokens_, [&](const auto& entry) { return entry.second == uid; });
    tokens_[token] = uid;
    // This must run before the sessions are erased: a stream knows only its session id, and the
    // uid behind it is found through sessions_.
    wakes = wakesOf([&](Stream& stream) {
      const auto session = stream.session ? sessions_.find(*stream.session) : sessions_.end();
      if (session != sessions_.end() && session->second == uid) stream.dropped = true;
      return stream.dropped;
    });
    std::erase_if(sessions_, [&](const auto& entry) { return entry.second == uid; });
  }
  run(wakes);
  return token;
}

bool RealtimeHub::mayRead(const std::vector<std::string>& keys,
                          const std::optional<std::string>& uid) {
  if (keys.empty()) return false;
  if (keys[0] == "accounts" || keys[0] == "orders") {
    // "accounts/7" is readable with uid "7", but "accounts" alone is refused to everybody, since
    // its value would include every user's node.
    return keys.size() >= 2 && uid && keys[1] == *uid;
  }
  return true;
}

std::string RealtimeHub::putEvent(const std::string& path, const boost::json::value& data) {
  // The blank line is what ends an event in the event-stream format.
  return "event: put\ndata: " + jsonText(boost::json::object{{"path", path}, {"data", data}}) +
         "\n\n";
}

void RealtimeHub::set(const std::string& path, boost::json::value value) {
  const std::vector<std::string> keys = splitRealtimePath(path);
  std::vector<std::function<void()>> wakes;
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
      // A change below the stream's node is reported at the changed path: a stream on "products"
      // hears of "products/eur-usd" as "/eur-usd". A change at or above the node is reported as
      // "/" with the node's whole new value. The old values are copied now because the write below
      // destroys them.
      if (startsWith(keys, stream->keys)) {
        affected.push_back({stream.get(), keys, tree_.get(keys)});
      } else if (startsWith(stream->keys, keys)) {
        affected.push_back({stream.get(), stream->keys, tree_.get(stream->keys)});
      }
    }
    tree_.set(keys, std::move(value));
    for (Affected& change : affected) {
      boost::json::value after = tree_.get(change.at);
      // Rewriting a parent often leaves a given child as it was; that child's streams get no
      // event.
      if (after == change.before) continue;
      Stream& stream = *change.stream;
      stream.pending.push_back(
          putEvent("/" + joinRealtimePath(change.at, stream.keys.size()), after));
      // The reader is woken after this too, so it learns of the cut from its next take.
      if (stream.pending.size() > kMaxPendingEvents) stream.dropped = true;
      if (stream.wake) wakes.push_back(stream.wake);
    }
  }
  run(wakes);
}

boost::json::value RealtimeHub::get(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return tree_.get(splitRealtimePath(path));
}

std::shared_ptr<RealtimeHub::Stream> RealtimeHub::openStream(const std::string& path,
                                                             std::optional<std::string> session,
                                                             const std::string& address) {
  auto stream = std::make_shared<Stream>();
  stream->keys = splitRealtimePath(path);
  stream->session = std::move(session);
  stream->address = address;
  std::lock_guard lock(mutex_);
  // Counting and adding happen under one lock, so two simultaneous opens cannot both take an
  // address's last place. With a limit of 2, the third open returns null.
  const auto sameAddress = std::count_if(
      streams_.begin(), streams_.end(), [&](const auto& each) { return each->address == address; });
  if (static_cast<std::size_t>(sameAddress) >= streamsPerAddress_) return nullptr;
  // The first event is queued under the same lock that lists the stream, so no change can fall
  // between the starting value and the later events.
  stream->pending.push_back(putEvent("/", tree_.get(stream->keys)));
  streams_.push_back(stream);
  return stream;
}

void RealtimeHub::watch(Stream& stream, std::function<void()> wake) {
  bool ready = false;
  {
    std::lock_guard lock(mutex_);
    stream.wake = wake;
    // Readiness is read under the lock that stores the wake, so a change either shows here or
    // calls the new wake. The call itself waits until the lock is released.
    ready = stopping_ || stream.dropped || !stream.pending.empty();
  }
  if (ready && wake) wake();
}

RealtimeHub::Next RealtimeHub::poll(Stream& stream, std::string& text) {
  std::lock_guard lock(mutex_);
  return takeLocked(stream, text);
}

RealtimeHub::Next RealtimeHub::next(Stream& stream, std::string& text) {
  std::unique_lock lock(mutex_);
  // The condition filters out wakeups meant for other streams. After a quiet period takeLocked
  // returns Idle, which becomes a comment line that event-stream clients ignore.
  changed_.wait_for(lock, std::chrono::duration<double>(keepAliveSeconds_),
                    [&] { return stopping_ || stream.dropped || !stream.pending.empty(); });
  const Next taken = takeLocked(stream, text);
  if (taken != Next::Idle) return taken;
  text = ":\n\n";
  return Next::KeepAlive;
}

RealtimeHub::Next RealtimeHub::takeLocked(Stream& stream, std::string& text) {
  text.clear();
  // The caller holds mutex_. Stopping and dropping are tested before the queue, so events still
  // pending at that point are not delivered.
  if (stopping_) return Next::Stopped;
  if (stream.dropped) return Next::Dropped;
  if (stream.pending.empty()) return Next::Idle;
  for (const std::string& event : stream.pending)
    text += event;
  stream.pending.clear();
  return Next::Events;
}

void RealtimeHub::closeStream(const std::shared_ptr<Stream>& stream) {
  std::lock_guard lock(mutex_);
  stream->wake = nullptr;
  // Removing the stream from the list is what frees its place in the address's count.
  std::erase(streams_, stream);
}

std::size_t RealtimeHub::streamCount() const {
  std::lock_guard lock(mutex_);
  return streams_.size();
}

void RealtimeHub::dropStreams() {
  std::vector<std::function<void()>> wakes;
  {
    std::lock_guard lock(mutex_);
    // The assignment is intended: it marks the stream and its value, true, picks the stream for
    // waking.
    wakes = wakesOf([](Stream& stream) { return stream.dropped = true; });
  }
  run(wakes);
}

void RealtimeHub::setRefusing(bool refusing) {
  std::lock_guard lock(mutex_);
  // The hub only stores this flag; the HTTP handlers consult it before signing in or opening a
  // stream. Streams already open carry on.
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
  std::vector<std::function<void()>> wakes;
  {
    std::lock_guard lock(mutex_);
    // Nothing resets this. A stream opened afterwards would get Stopped on its first take.
    stopping_ = true;
    wakes = wakesOf([](Stream&) { return true; });
  }
  run(wakes);
}

}  // namespace broker
