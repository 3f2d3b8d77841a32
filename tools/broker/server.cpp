/*
 * Runs the broker's HTTP server and joins it to the store and the realtime hub. Each request is
 * logged in serve, then answered by the hub if its path is a realtime one without a script, or
 * else by a script or the route table. logMutex guards the log and dataMutex the scripts and the
 * store, so route handlers run one at a time. The store reaches the hub through callbacks that the
 * constructor sets before it starts to listen.
 */
#include "tools/broker/server.h"

#include <boost/json/value.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>

#include "tools/broker/http_server.h"
#include "tools/broker/json_text.h"
#include "tools/broker/realtime_demo.h"
#include "tools/broker/realtime_http.h"
#include "tools/broker/route.h"
#include "tools/broker/store.h"

namespace broker {
namespace {

// A realtime stream as the HTTP server sends it.
class RealtimeEvents final : public EventSource {
 public:
  RealtimeEvents(RealtimeHub& hub, std::shared_ptr<RealtimeHub::Stream> stream)
      : hub_(hub), stream_(std::move(stream)) {}

  void start(std::function<void()> wake) override { hub_.watch(*stream_, std::move(wake)); }
  // Translates the hub's states into the HTTP server's. Events and keep-alives are both just text
  // to send, while a dropped stream is cut and a stopped one ends in order.
  Next take(std::string& text) override {
    switch (hub_.poll(*stream_, text)) {
      case RealtimeHub::Next::Events:
      case RealtimeHub::Next::KeepAlive:
        return Next::Text;
      case RealtimeHub::Next::Idle:
        return Next::Nothing;
      case RealtimeHub::Next::Dropped:
        return Next::Cut;
      case RealtimeHub::Next::Stopped:
        return Next::Ended;
    }
    // Reached only if poll returns a value outside its enum; the stream is then cut.
    return Next::Cut;
  }
  // In an event stream a line that starts with a colon is a comment, which clients ignore, so this
  // keeps the connection busy without delivering an event.
  std::string keepAlive() const override { return ":\n\n"; }
  void close() override { hub_.closeStream(stream_); }

 private:
  // The hub must outlive this object. Impl declares realtime before http, so the HTTP server is
  // destroyed first.
  RealtimeHub& hub_;
  std::shared_ptr<RealtimeHub::Stream> stream_;
};

// Must give the same number when a request enters the log and when it leaves, or loggedSize drifts
// and, being unsigned, could wrap around. Headers are not counted.
std::size_t loggedBytes(const ReceivedRequest& request) {
  std::size_t bytes = request.body.size() + request.target.size();
  for (const ReceivedPart& part : request.parts)
    bytes += part.bytes.size();
  return bytes;
}

}  // namespace

struct Server::Impl {
  explicit Impl(const ServerOptions& options);

  HttpReply serve(ReceivedRequest& received);
  void log(const ReceivedRequest& received);
  Answer answerFor(const ReceivedRequest& received);
  bool isScripted(const ReceivedRequest& received);

  const ServerOptions options;
  // Stays -1 until the constructor has stored what listen returned; isRunning takes only a
  // positive port as served.
  int port = -1;

  mutable std::mutex logMutex;
  std::deque<ReceivedRequest> logged;
  std::size_t loggedSize = 0;  // bytes of the bodies kept
  std::size_t receivedCount = 0;

  // Not recursive: code that runs under it, such as a route handler, a withStore change or
  // storeChanged, must not call script, clearScripts, withStore, pinPrice or releasePrice, or it
  // deadlocks.
  std::mutex dataMutex;  // scripts and store
  std::map<std::pair<std::string, std::string>, Answer> scripts;
  Store store = Store::demo();
  std::function<void(const Store&)> storeChanged;
  std::unique_ptr<RealtimeHub> realtime;
  // Last: stopped and destroyed first, so no handler runs on what goes after it.
  std::unique_ptr<HttpServer> http;
};

Server::Impl::Impl(const ServerOptions& serverOptions)
    : options(serverOptions),
      realtime(
          std::make_unique<RealtimeHub>(options.realtimeKeepAlive, options.maxStreamsPerAddress)) {
  HttpServerOptions httpOptions;
  httpOptions.maxBodyBytes = options.maxBodyBytes;
  httpOptions.keepAliveSeconds = options.realtimeKeepAlive;
  // The handler keeps a pointer to this Impl, which therefore must stay at one address; Server
  // holds it by unique_ptr. No request arrives before Server's constructor calls listen.
  http = std::make_unique<HttpServer>(
      httpOptions, [this](ReceivedRequest& received) { return serve(received); });
}

HttpReply Server::Impl::serve(ReceivedRequest& received) {
  log(received);
  HttpReply reply;
  // A script wins over the realtime endpoints too, which is why it is checked before the hub is
  // asked. Requests the hub answers never reach storeChanged.
  if (isRealtimePath(received.path) && !isScripted(received)) {
    RealtimeReply realtimeReply = answerRealtime(*realtime, received);
    reply.answer = std::move(realtimeReply.answer);
    // With a stream the reply stays open and RealtimeEvents supplies its text; without one, as for
    // a refusal, the answer is sent as it stands.
    if (realtimeReply.stream) {
      reply.answer.contentType = "text/event-stream";
      reply.answer.withHeader("Cache-Control", "no-cache");
      reply.events = std::make_shared<RealtimeEvents>(*realtime, std::move(realtimeReply.stream));
    }
  } else {
    reply.answer = answerFor(received);
  }
  if (options.printRequests) {
    std::printf("%s %s -> %d\n", received.method.c_str(), received.target.c_str(),
                reply.answer.status);
    // Output to a pipe or file is buffered in blocks, so without the flush the lines would show up
    // late.
    std::fflush(stdout);
  }
  return reply;
}

// Keeps the request, letting the oldest go while the log holds more requests or bytes than it
// may.
void Server::Impl::log(const ReceivedRequest& received) {
  std::lock_guard lock(logMutex);
  ++receivedCount;
  logged.push_back(received);
  loggedSize += loggedBytes(received);
  // The newest request always stays, even if it alone exceeds logBytes or logRequests is 0. With a
  // limit of 1000 requests, the 1001st pushes out the first.
  while (logged.size() > 1 &&
         (logged.size() > options.logRequests || loggedSize > options.logBytes)) {
    loggedSize -= loggedBytes(logged.front());
    logged.pop_front();
  }
}

Answer Server::Impl::answerFor(const ReceivedRequest& received) {
  std::lock_guard lock(dataMutex);
  // A scripted answer returns before any handler runs, so it neither changes the store nor calls
  // storeChanged.
  const auto scripted = scripts.find({received.method, received.path});
  if (scripted != scripts.end()) return scripted->second;
  // The first route in table order that fits both method and path wins, so a specific pattern must
  // stand before a general one. A path known only under another method falls through to 404.
  for (const Route& route : routeTable()) {
    if (route.method != received.method) continue;
    if (auto params = matchPath(route.pattern, received.path)) {
      Answer answer = route.handler(received, *params, store);
      // The answer's status is not looked at, so storeChanged also runs after a handler that
      // refused the request.
      if (storeChanged && received.method != "GET" && received.method != "OPTIONS")
        storeChanged(store);
      return answer;
    }
  }
  return Answer::notFound();
}

bool Server::Impl::isScripted(const ReceivedRequest& received) {
  std::lock_guard lock(dataMutex);
  return scripts.contains({received.method, received.path});
}

Server::Server(ServerOptions options) : impl_(std::make_unique<Impl>(options)) {
  Impl& impl = *impl_;
  impl.storeChanged = options.storeChanged;
  // Comes before the tokens are registered and the demo data published, because it may replace the
  // accounts both are taken from.
  if (options.prepareStore) options.prepareStore(impl.store);
  impl.store.publish = [hub = impl.realtime.get()](const std::string& path,
                                                   const boost::json::value& value) {
    hub->set(path, value);
  };
  impl.store.renewRealtimeToken = [hub = impl.realtime.get()](const std::string& uid) {
    return hub->renewToken(uid);
  };
  // The hub has to know the token each account already carries, or a client could not sign in with
  // it.
  for (const SignIn& signIn : impl.store.signIns())
    impl.realtime->registerToken(signIn.account.wilddog_token, std::to_string(signIn.user.id));
  publishDemoRealtime(*this);
  // Listening starts last, so the first client already finds the tokens and the published data.
  const int port = impl.http->listen(options.port);
  // Requests may already be running on other threads, hence the lock. The port is set first
  // because baseUrl() reads it. A failed listen leaves the store's base URL alone.
  withStore([&](Store& store) {
    impl.port = port;
    if (port > 0) store.baseUrl = baseUrl();
  });
}

Server::~Server() {
  stop();
}

bool Server::isRunning() const {
  return impl_->port > 0 && impl_->http->isRunning();
}

int Server::port() const {
  return impl_->port;
}

std::string Server::baseUrl() const {
  return "http://127.0.0.1:" + std::to_string(impl_->port);
}

void Server::script(const std::string& method, const std::string& path, Answer answer) {
  std::lock_guard lock(impl_->dataMutex);
  impl_->scripts[{method, path}] = std::move(answer);
}

void Server::clearScripts() {
  std::lock_guard lock(impl_->dataMutex);
  impl_->scripts.clear();
}

std::vector<ReceivedRequest> Server::received() const {
  std::lock_guard lock(impl_->logMutex);
  return {impl_->logged.begin(), impl_->logged.end()};
}

std::size_t Server::receivedCount() const {
  std::lock_guard lock(impl_->logMutex);
  return impl_->receivedCount;
}

void Server::clearLog() {
  std::lock_guard lock(impl_->logMutex);
  impl_->logged.clear();
  impl_->loggedSize = 0;
  impl_->receivedCount = 0;
}

void Server::withStore(const std::function<void(Store&)>& change) {
  std::lock_guard lock(impl_->dataMutex);
  change(impl_->store);
  // Called whatever the change did, so even pinPrice with an unknown symbol leads to a call.
  if (impl_->storeChanged) impl_->storeChanged(impl_->store);
}

bool Server::pinPrice(const std::string& symbol, double price) {
  bool known = false;
  withStore([&](Store& store) {
    const DemoProduct* product = store.findProductBySymbol(symbol);
    // A NaN or infinite price is refused like an unknown symbol, with false and no pin.
    known = product && std::isfinite(price);
    if (!known) return;
    store.pinnedPrices[product->id] = price;
    // Must follow the pin, so that the prices written out already include it.
    publishMarket(store);
  });
  return known;
}

void Server::releasePrice(const std::string& symbol) {
  withStore([&](Store& store) {
    const DemoProduct* product = store.findProductBySymbol(symbol);
    // erase returns 0 when the product had no pin; then the price has not changed and nothing is
    // published.
    if (!product || !store.pinnedPrices.erase(product->id)) return;
    publishMarket(store);
  });
}

void Server::realtimeSet(const std::string& path, const boost::json::value& value) {
  // Goes straight to the hub without dataMutex, so it may be called from within withStore. The
  // store itself is not changed.
  impl_->realtime->set(path, value);
}

std::string Server::realtimeJson(const std::string& path) const {
  return jsonText(impl_->realtime->get(path));
}

std::string Server::issueRealtimeToken(const std::string& uid) {
  return impl_->realtime->issueToken(uid);
}

void Server::dropStreams() {
  impl_->realtime->dropStreams();
}

void Server::refuseRealtime(bool refuse) {
  impl_->realtime->setRefusing(refuse);
}

std::size_t Server::realtimeStreamCount() const {
  return impl_->realtime->streamCount();
}

void Server::stop() {
  // The hub shuts down before the HTTP server that carries its streams. The destructor calls
  // stop() again after an explicit stop, so both calls must bear repeating.
  impl_->realtime->shutdown();
  impl_->http->stop();
}

}  // namespace broker
