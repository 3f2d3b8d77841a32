#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "tools/broker/answer.h"
#include "tools/broker/received_request.h"

namespace broker {

// A body that goes on after its head, sent in chunks as it comes: the events of a realtime
// stream, or a long answer sent in pieces.
class EventSource {
 public:
  enum class Next {
    Text,     // `text` holds what to send now
    Nothing,  // nothing yet: wait for a wake
    Ended,    // the body is complete: end the answer
    Cut,      // drop the connection without ending the answer
  };

  virtual ~EventSource() = default;
  // Called once, before the first take(). `wake` asks for take() again: any thread may call it,
  // any number of times, until close().
  virtual void start(std::function<void()> wake) = 0;
  virtual Next take(std::string& text) = 0;
  // What to send after a quiet spell, so that the peer and the road between see it alive; an
  // empty text sends nothing.
  virtual std::string keepAlive() const = 0;
  // The connection is gone or the server stops; called once.
  virtual void close() = 0;
};

// What the server's owner answers a request with: `answer`, or, when `events` is set, the head
// of `answer` (status, headers, content type) followed by the events as a chunked body.
struct HttpReply {
  Answer answer;
  std::shared_ptr<EventSource> events;
};

struct HttpServerOptions {
  // A request body larger than this is refused with 413 before it is read.
  std::size_t maxBodyBytes = 8 * 1024 * 1024;
  // Seconds of silence on an event stream before its keep-alive text goes out.
  double keepAliveSeconds = 15;
  // Threads that run the handler; the network waits on one thread of its own.
  int workers = 4;
};

// The broker's HTTP/1.1 server on 127.0.0.1, event-driven (Boost.Beast on Boost.Asio): one
// thread waits on every connection, so an open event stream costs a socket and a few buffers,
// never a thread, and plain requests are answered beside any number of streams.
// - One request per connection: every answer says "Connection: close" and the connection ends
//   with it, so a stop never waits for a client.
// - The handler runs on a worker thread with the request read whole (its body at most
//   `maxBodyBytes`; a longer one, declared or sent, gets 413 {"error": ...} and is not kept).
//   An answer's `delay` is waited out on a timer, not on a thread.
// - Answers of a compressible type (text, JSON, JavaScript, XML, SVG; never event streams) are
//   sent gzip-compressed to a client that accepts gzip, unless they name an encoding already.
// - A request that is not HTTP gets 400; a head not complete within 30 seconds ends the
//   connection.
// - The listen backlog is the system's largest; connections beyond the process's descriptors
//   wait in it.
class HttpServer {
 public:
  using Handler = std::function<HttpReply(ReceivedRequest& request)>;

  HttpServer(HttpServerOptions options, Handler handler);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Listens on 127.0.0.1:`port` (0: a free port the system picks) and serves from now on. The
  // port; -1 when it is taken. Only SO_REUSEADDR is set, so a port in use stays refused.
  int listen(int port);
  bool isRunning() const;
  // Closes every connection, waiting answers and streams included, and returns when no thread
  // of the server runs any more. Also done by the destructor.
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace broker
