/*
 * Serves HTTP on the loopback address, with one network thread running an io_context and a pool of
 * workers running the handler. A connection reads its request, posts it to the pool and gets a
 * Prepared answer posted back, which it writes whole or as chunks pulled from an EventSource.
 * Pending operations hold a shared_ptr to their connection while the server keeps only weak ones,
 * so a connection lives as long as something waits on it. Stopping closes the connections, joins
 * the workers and only then lets the network thread run out of work.
 */
#include "tools/broker/http_server.h"

#include <algorithm>
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/chunk_encode.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <chrono>
#include <optional>
#include <set>
#include <thread>

#include "tools/broker/gzip_body.h"

namespace broker {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// Set once before the request is read, so the body has to arrive within it as well as the head.
constexpr auto kHeadTimeout = std::chrono::seconds(30);
// Renewed for each chunk of a stream: it limits one stuck write, not the length of the whole
// answer.
constexpr auto kWriteTimeout = std::chrono::seconds(60);
// How long a connection answered before its request was read whole goes on being read (and
// what comes thrown away), so that the client, still sending, gets to read the answer.
constexpr auto kLingerTime = std::chrono::seconds(5);
constexpr auto kAcceptRetry = std::chrono::milliseconds(50);
constexpr std::size_t kHeadLimit = 64 * 1024;
constexpr std::size_t kChunkSize = 64 * 1024;

// The casts matter: std::tolower is undefined for a negative char, which a header byte above 127
// can be.
bool containsIgnoringCase(std::string_view text, std::string_view part) {
  return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         }) != text.end();
}

// Parameters are cut off before comparing, so "application/json; charset=utf-8" counts as
// "application/json".
bool isCompressible(const std::string& contentType) {
  const std::string mime = contentType.substr(0, contentType.find(';'));
  if (mime.rfind("text/", 0) == 0) return mime != "text/event-stream";
  return mime == "application/json" || mime == "application/javascript" ||
         mime == "application/xml" || mime == "application/xhtml+xml" || mime == "image/svg+xml";
}

bool hasHeader(const Answer& answer, std::string_view name) {
  return std::any_of(answer.headers.begin(), answer.headers.end(),
                     [&](const auto& header) { return equalsIgnoringCase(header.first, name); });
}

// insert() keeps repeated headers apart, as several Set-Cookie lines need. The content type is set
// after them with set(), so a non-empty one replaces any Content-Type among the headers.
template <class Body>
void setHead(http::response<Body>& response, const Answer& answer) {
  response.version(11);
  response.result(static_cast<unsigned>(answer.status));
  for (const auto& [name, value] : answer.headers)
    response.insert(name, value);
  if (!answer.contentType.empty()) response.set(http::field::content_type, answer.contentType);
  response.keep_alive(false);
}

// A long answer sent in pieces.
class TextChunks final : public EventSource {
 public:
  explicit TextChunks(std::string text) : text_(std::move(text)) {}

  void start(std::function<void()> wake) override { wake(); }
  // Cuts the next piece of at most kChunkSize: a text of 150000 bytes goes out as 65536, 65536 and
  // 18928, and the fourth call says Ended. An empty text ends at the first call.
  Next take(std::string& text) override {
    if (sent_ >= text_.size()) return Next::Ended;
    const std::size_t length = std::min(kChunkSize, text_.size() - sent_);
    text.assign(text_, sent_, length);
    sent_ += length;
    return Next::Text;
  }
  std::string keepAlive() const override { return {}; }
  void close() override {}

 private:
  std::string text_;
  std::size_t sent_ = 0;
};

// An answer made ready to go on the wire, off the network thread.
struct Prepared {
  // prepare() fills either `whole`, or `head` together with `events`. The pointers keep a message
  // at one address while Prepared moves between threads, which the writes and the serializer rely
  // on since they refer to it.
  std::shared_ptr<http::response<http::string_body>> whole;
  std::shared_ptr<http::response<http::empty_body>> head;  // of a chunked body
  std::shared_ptr<EventSource> events;
  double delay = 0;
};

// 1xx, 204 and 304 answers carry no body (RFC 9110), whatever was scripted for them.
bool mayHaveBody(int status) {
  return status >= 200 && status != 204 && status != 304;
}

// Runs on a worker for handled requests, so that compressing a large body does not hold up the
// other connections. answerEarly() calls it on the network thread, with gzip off.
Prepared prepare(HttpReply reply, bool acceptsGzip) {
  Answer& answer = reply.answer;
  if (!mayHaveBody(answer.status)) {
    answer.body.clear();
    answer.chunked = false;
    // These events were never started and no connection will own them, so they are closed here.
    if (reply.events) reply.events->close();
    reply.events = nullptr;
  }
  Prepared prepared;
  // NaN would pass through clamp, hence the test for finite first. A delay of -2 becomes 0 and one
  // of 9000 becomes 3600, an hour at most.
  prepared.delay = std::isfinite(answer.delay) ? std::clamp(answer.delay, 0.0, 3600.0) : 0;
  // Compression comes before the split into whole and chunked: a chunked answer is compressed once
  // as a whole and TextChunks then cuts the compressed bytes.
  if (!reply.events && acceptsGzip && !answer.body.empty() && isCompressible(answer.contentType) &&
      !hasHeader(answer, "Content-Encoding")) {
    answer.body = gzip(answer.body);
    answer.headers.emplace_back("Content-Encoding", "gzip");
  }
  if (reply.events || answer.chunked) {
    prepared.head = std::make_shared<http::response<http::empty_body>>();
    setHead(*prepared.head, answer);
    prepared.head->chunked(true);
    prepared.events =
        reply.events ? std::move(reply.events) : std::make_shared<TextChunks>(answer.body);
  } else {
    prepared.whole = std::make_shared<http::response<http::string_body>>();
    setHead(*prepared.whole, answer);
    prepared.whole->body() = std::move(answer.body);
    // Sets Content-Length from the body, so it has to follow the move of the final, perhaps
    // compressed, body.
    prepared.whole->prepare_payload();
  }
  return prepared;
}

}  // namespace

class Connection;

// Everything the threads share. It is held by shared_ptr because the network thread, the
// connections and the queued callbacks each keep it alive on their own.
struct ServerCore : std::enable_shared_from_this<ServerCore> {
  ServerCore(HttpServerOptions serverOptions, HttpServer::Handler requestHandler)
      : options(serverOptions),
        handler(std::move(requestHandler)),
        workers(static_cast<std::size_t>(std::max(options.workers, 1))) {}

  void accept();
  void closeAll();

  HttpServerOptions options;
  HttpServer::Handler handler;
  // Declared before the acceptor and the retry timer, which are built on it and have to be
  // destroyed first.
  asio::io_context io{1};
  // Keeps io.run() from returning while no operation is pending, for instance when the only open
  // request is still with a worker.
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> keepRunning;
  tcp::acceptor acceptor{io};
  asio::steady_timer acceptRetry{io};
  asio::thread_pool workers;
  std::thread network;
  std::atomic<bool> running{false};
  std::mutex stopMutex;
  // Touched on the network thread only.
  std::set<std::weak_ptr<Connection>, std::owner_less<std::weak_ptr<Connection>>> connections;
  // Once true, a late accept is dropped instead of becoming a connection that nobody would close.
  bool closing = false;
};

// One client connection, from its request to the end of its answer. Everything here runs on
// the network thread; the handler runs on a worker and hands its answer back.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(tcp::socket socket, std::shared_ptr<ServerCore> server)
      : stream_(std::move(socket)), server_(std::move(server)), timer_(server_->io) {}

  // Separate from the constructor because shared_from_this() works only once a shared_ptr owns the
  // object. If the peer is already gone, its address stays empty and the read reports the error.
  void start() {
    beast::error_code ignored;
    // Small event chunks go out at once instead of waiting to be joined with later data.
    stream_.socket().set_option(tcp::no_delay(true), ignored);
    const auto remote = stream_.socket().remote_endpoint(ignored);
    if (!ignored) remoteAddress_ = remote.address().to_string();
    parser_.emplace();
    parser_->header_limit(kHeadLimit);
    parser_->body_limit(server_->options.maxBodyBytes);
    stream_.expires_after(kHeadTimeout);
    http::async_read(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code error, std::size_t) { self->onRead(error); });
  }

  // Can be called from several paths; closed_ lets only the first through, so events_ is closed
  // once. Callbacks still queued run afterwards and have to cope with a closed connection, which
  // is why many of them test closed_ first.
  void close() {
    if (closed_) return;
    closed_ = true;
    timer_.cancel();
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.close();
    if (events_) events_->close();
  }

 private:
  // Limits exceeded and malformed requests get an answer. A peer that left or took too long gets
  // none, since nobody is expected to read it.
  void onRead(beast::error_code error) {
    if (closed_) return;
    stream_.expires_never();
    if (error == http::error::body_limit) {
      answerEarly(Answer::error(413, "request body too large"));
    } else if (error == http::error::header_limit) {
      answerEarly(Answer::error(431, "request head too large"));
    } else if (error == http::error::end_of_stream || error == beast::error::timeout ||
               error == asio::error::operation_aborted || error == asio::error::eof ||
               error == asio::error::connection_reset) {
      close();
    } else if (error) {
      answerEarly(Answer::error(400, "bad request"));
    } else {
      dispatch();
    }
  }

  // Hands the request to a worker. The parser gives up its message here, and the callback's
  // shared_ptr keeps the connection alive until the answer is back.
  void dispatch() {
    auto message = parser_->release();
    Fields headers;
    for (const auto& field : message)
      headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    const bool acceptsGzip =
        containsIgnoringCase(message[http::field::accept_encoding], std::string_view("gzip"));
    auto request =
        receivedRequest(std::string(message.method_string()), std::string(message.target()),
                        std::move(headers), std::move(message.body()), remoteAddress_);
    if (!request) {
      answerEarly(Answer::error(400, "bad request body"));
      return;
    }
    asio::post(server_->workers, [self = shared_from_this(), request = std::move(*request),
                                  acceptsGzip]() mutable {
      Prepared prepared;
      // An exception from the handler or from gzip must not leave the worker's task. It becomes a
      // 500, prepared with gzip off so that compression cannot fail a second time.
      try {
        prepared = prepare(self->server_->handler(request), acceptsGzip);
      } catch (...) {
        prepared = prepare(HttpReply{Answer::error(500, "internal error"), nullptr}, false);
      }
      // Back to the network thread, the only one that may touch the connection's state.
      asio::post(self->server_->io, [self, prepared = std::move(prepared)]() mutable {
        self->answer(std::move(prepared));
      });
    });
  }

  // The client may have left while the handler worked. The events are then closed directly,
  // because close() has already run and knew nothing of them.
  void answer(Prepared prepared) {
    if (closed_) {
      if (prepared.events) prepared.events->close();
      return;
    }
    prepared_ = std::move(prepared);
    if (prepared_.delay > 0) {
      timer_.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(prepared_.delay)));
      // close() cancels the timer, which arrives here as an error, so a closed connection sends
      // nothing.
      timer_.async_wait([self = shared_from_this()](beast::error_code error) {
        if (!error) self->send();
      });
    } else {
      send();
    }
  }

  // A whole answer is written in one go and the connection closed. For a chunked one only the head
  // goes out here, and the events start once it is written.
  void send() {
    if (closed_) return;
    stream_.expires_after(kWriteTimeout);
    if (prepared_.whole) {
      http::async_write(
          stream_, *prepared_.whole,
          [self = shared_from_this()](beast::error_code, std::size_t) { self->close(); });
      return;
    }
    // A member rather than a local, because the asynchronous write still uses it after send() has
    // returned.
    serializer_.emplace(*prepared_.head);
    http::async_write_header(stream_, *serializer_,
                             [self = shared_from_this()](beast::error_code error, std::size_t) {
                               self->stream_.expires_never();
                               if (error) return self->close();
                               self->startEvents();
                             });
  }

  void startEvents() {
    if (closed_) return;
    events_ = std::move(prepared_.events);
    // The source keeps the wake callback and the connection keeps the source; a shared_ptr here
    // would close that circle and neither would be freed.
    std::weak_ptr<Connection> weak = weak_from_this();
    asio::io_context& io = server_->io;
    auto wakeQueued = wakeQueued_;
    events_->start([weak, &io, wakeQueued] {
      // Many wakes collapse into one queued pump(): while one is waiting to run, further wakes
      // return at once.
      if (wakeQueued->exchange(true)) return;
      asio::post(io, [weak, wakeQueued] {
        // Cleared before pump(), so that a wake arriving while take() runs queues another round
        // instead of being lost.
        wakeQueued->store(false);
        if (const auto self = weak.lock()) self->pump();
      });
    });
    watchPeer();
    pump();
  }

  // A stream's client sends nothing more; its end (or an error) ends the stream at once, not
  // when a later event finds the connection gone.
  void watchPeer() {
    // Reads from the socket itself, past the stream's deadlines, so a client that stays silent is
    // not timed out. What arrives is thrown away.
    stream_.socket().async_read_some(
        asio::buffer(discarded_),
        [self = shared_from_this()](beast::error_code error, std::size_t) {
          if (error) return self->close();
          self->watchPeer();
        });
  }

  // Sends what the events have; when they have nothing, waits for a wake or a quiet spell.
  void pump() {
    // One write at a time: interleaved writes would garble the chunks. A wake ignored here is not
    // lost, since the finished write calls pump() again.
    if (closed_ || writing_) return;
    std::string text;
    switch (events_->take(text)) {
      case EventSource::Next::Text:
        return writeChunk(std::move(text));
      case EventSource::Next::Nothing:
        return waitQuietly();
      case EventSource::Next::Ended:
        return endEvents();
      case EventSource::Next::Cut:
        return close();
    }
  }

  // Arms the timer for one quiet spell. With keepAliveSeconds zero, negative or not finite there
  // is no timer, and the stream moves on by wakes alone. Setting a new expiry cancels the wait
  // before it, so only one is pending.
  void waitQuietly() {
    const double seconds = server_->options.keepAliveSeconds;
    if (!std::isfinite(seconds) || seconds <= 0) return;
    timer_.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(std::min(seconds, 3600.0))));
    timer_.async_wait([self = shared_from_this()](beast::error_code error) {
      // Cancelling does not recall a callback that is already queued; it arrives without an error,
      // so the flags are tested too.
      if (error || self->closed_ || self->writing_) return;
      std::string text;
      // Asks for real events once more before falling back on the keep-alive text. If that text is
      // empty, the next quiet spell begins.
      const EventSource::Next next = self->events_->take(text);
      if (next == EventSource::Next::Nothing) {
        text = self->events_->keepAlive();
        if (text.empty()) return self->waitQuietly();
        return self->writeChunk(std::move(text));
      }
      if (next == EventSource::Next::Text) return self->writeChunk(std::move(text));
      if (next == EventSource::Next::Ended) return self->endEvents();
      self->close();
    });
  }

  void writeChunk(std::string text) {
    // A chunk of length zero marks the end of a chunked body, so an empty text must not be
    // written.
    if (text.empty()) return pump();
    timer_.cancel();
    writing_ = true;
    // The write refers to these bytes until it completes, so they live in the connection and not
    // in a local.
    chunk_ = std::move(text);
    stream_.expires_after(kWriteTimeout);
    asio::async_write(stream_, http::make_chunk(asio::buffer(chunk_)),
                      [self = shared_from_this()](beast::error_code error, std::size_t) {
                        self->writing_ = false;
                        self->stream_.expires_never();
                        if (error) return self->close();
                        self->pump();
                      });
  }

  // Writes the closing zero-length chunk that tells the client the body is complete; a Cut closes
  // without it. writing_ stays true from here on, so a late wake cannot write after the end.
  void endEvents() {
    timer_.cancel();
    writing_ = true;
    stream_.expires_after(kWriteTimeout);
    asio::async_write(
        stream_, http::make_chunk_last(),
        [self = shared_from_this()](beast::error_code, std::size_t) { self->close(); });
  }

  // Answers before the request was read whole, then reads on for a while and throws away what
  // comes, so that a client still sending its request reads the answer instead of a reset.
  void answerEarly(Answer answer) {
    prepared_ = prepare(HttpReply{std::move(answer), nullptr}, false);
    stream_.expires_after(kWriteTimeout);
    http::async_write(stream_, *prepared_.whole,
                      [self = shared_from_this()](beast::error_code error, std::size_t) {
                        if (error) return self->close();
                        beast::error_code ignored;
                        // Only the sending side is shut: the client sees the answer end while its
                        // own data can still be received.
                        self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
                        // Set once and not renewed in discard(), so a client that keeps sending is
                        // cut off after five seconds in all.
                        self->stream_.expires_after(kLingerTime);
                        self->discard();
                      });
  }

  void discard() {
    if (closed_) return;
    stream_.async_read_some(asio::buffer(discarded_),
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                              if (error) return self->close();
                              self->discard();
                            });
  }

  beast::tcp_stream stream_;
  std::shared_ptr<ServerCore> server_;
  asio::steady_timer timer_;  // an answer's delay, then the quiet spells of an event stream
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::string remoteAddress_;
  Prepared prepared_;
  std::optional<http::response_serializer<http::empty_body>> serializer_;
  std::shared_ptr<EventSource> events_;
  // Shared with the wake callback, which may outlive the connection.
  std::shared_ptr<std::atomic<bool>> wakeQueued_ = std::make_shared<std::atomic<bool>>(false);
  std::string chunk_;
  // Used by watchPeer() on a stream and by discard() after an early answer; a connection takes one
  // of these paths, never both.
  std::array<char, 16 * 1024> discarded_{};
  bool writing_ = false;
  bool closed_ = false;
};

void ServerCore::accept() {
  acceptor.async_accept([self = shared_from_this()](beast::error_code error, tcp::socket socket) {
    if (self->closing || error == asio::error::operation_aborted) return;
    if (error) {
      // Out of descriptors, most likely: the connection waits in the backlog meanwhile.
      self->acceptRetry.expires_after(kAcceptRetry);
      self->acceptRetry.async_wait([self](beast::error_code waited) {
        if (!waited) self->accept();
      });
      return;
    }
    auto connection = std::make_shared<Connection>(std::move(socket), self);
    // Ended connections leave expired entries behind; sweeping them at each accept keeps the set
    // from growing without end.
    for (auto it = self->connections.begin(); it != self->connections.end();) {
      it = it->expired() ? self->connections.erase(it) : std::next(it);
    }
    self->connections.insert(connection);
    connection->start();
    self->accept();
  });
}

// Runs on the network thread, twice in a stop: the second run finds the acceptor closed and the
// set empty.
void ServerCore::closeAll() {
  closing = true;
  beast::error_code ignored;
  acceptor.close(ignored);
  acceptRetry.cancel();
  for (const auto& weak : connections) {
    if (const auto connection = weak.lock()) connection->close();
  }
  connections.clear();
}

struct HttpServer::Impl {
  std::shared_ptr<ServerCore> core;
};

HttpServer::HttpServer(HttpServerOptions options, Handler handler)
    : impl_(
          std::make_unique<Impl>(Impl{std::make_shared<ServerCore>(options, std::move(handler))})) {
}

HttpServer::~HttpServer() {
  stop();
}

int HttpServer::listen(int port) {
  ServerCore& impl = *impl_->core;
  if (impl.running || port < 0 || port > 65535) return -1;
  beast::error_code error;
  const tcp::endpoint endpoint(asio::ip::make_address_v4("127.0.0.1"),
                               static_cast<unsigned short>(port));
  impl.acceptor.open(endpoint.protocol(), error);
  // Only SO_REUSEADDR (a restarted broker may bind while old connections linger); with
  // SO_REUSEPORT a second broker could share the port and take half the requests.
  if (!error) impl.acceptor.set_option(tcp::acceptor::reuse_address(true), error);
  if (!error) impl.acceptor.bind(endpoint, error);
  if (!error) impl.acceptor.listen(asio::socket_base::max_listen_connections, error);
  if (error) {
    beast::error_code ignored;
    impl.acceptor.close(ignored);
    return -1;
  }
  // With port 0 the system chose the number, so it is asked for after binding.
  const int bound = impl.acceptor.local_endpoint(error).port();
  // The guard and the first accept are in place before the thread starts, so io.run() has work
  // from the beginning.
  impl.keepRunning.emplace(impl.io.get_executor());
  impl.running = true;
  impl.accept();
  impl.network = std::thread([core = impl_->core] { core->io.run(); });
  return bound;
}

bool HttpServer::isRunning() const {
  return impl_->core->running;
}

// The mutex makes a second caller wait; it then finds the thread joined and returns. A handler
// must not call this, as it waits for the handlers to finish.
void HttpServer::stop() {
  ServerCore& impl = *impl_->core;
  std::lock_guard lock(impl.stopMutex);
  if (!impl.network.joinable()) return;
  impl.running = false;
  asio::post(impl.io, [server = impl_->core] { server->closeAll(); });
  // The handlers finish (none waits for long: delays are timers); what they answer finds its
  // connection closed.
  impl.workers.join();
  // The guard is dropped only after the workers are joined, because their last answers are posted
  // to io and need it running. run() then returns once the cancelled operations have completed.
  asio::post(impl.io, [server = impl_->core] {
    server->closeAll();
    server->keepRunning.reset();
  });
  impl.network.join();
}

}  // namespace broker
