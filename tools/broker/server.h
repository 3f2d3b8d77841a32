#pragma once

#include <boost/json/fwd.hpp>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/broker/answer.h"
#include "tools/broker/received_request.h"

namespace broker {

class Store;

struct ServerOptions {
  int port = 0;                   // 0: any free port
  bool printRequests = false;     // one line per request on standard output
  double realtimeKeepAlive = 15;  // seconds between keep-alive comments on idle event streams
  // Event streams one client address may hold open at once; more are answered 429.
  std::size_t maxStreamsPerAddress = 100;
  // A request body larger than this is answered 413 and never read whole.
  std::size_t maxBodyBytes = 8 * 1024 * 1024;
  // The request log keeps the latest requests up to both of these: so many, and so many bytes of
  // bodies and parts.
  std::size_t logRequests = 1000;
  std::size_t logBytes = 32 * 1024 * 1024;
  // Runs on the demo data before anything is served or published: the demo program restores
  // its saved data here.
  std::function<void(Store&)> prepareStore;
  // Runs under the server's lock after anything that may have changed the store: a request
  // other than GET, OPTIONS or a realtime one, withStore, a pinned or released price.
  std::function<void(const Store&)> storeChanged;
};

// The local stand-in for the broker's service: an HTTP server on 127.0.0.1 (http_server.h),
// serving on its own threads from construction until stop() or destruction. A port that is
// taken is not served: isRunning() answers false. A request gets, in this order, the
// answer scripted for its method and path, the answer of the route table, or 404
// {"error": "not found"}. Every request is logged before it is answered; the log keeps the
// latest ones (ServerOptions).
class Server {
 public:
  explicit Server(ServerOptions options = ServerOptions());
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  bool isRunning() const;
  int port() const;
  std::string baseUrl() const;  // http://127.0.0.1:<port>

  // Answers every later `method` request for exactly `path` (no query) with `answer`.
  void script(const std::string& method, const std::string& path, Answer answer);
  void clearScripts();

  // The latest requests, oldest first.
  std::vector<ReceivedRequest> received() const;
  // Requests received since the start or the last clearLog(), the ones the log let go included.
  std::size_t receivedCount() const;
  void clearLog();

  // Runs `change` on the data the routes serve, under the server's lock.
  void withStore(const std::function<void(Store&)>& change);

  // Holds the price of the product with `symbol` at `price` (its bid and offer half the spread
  // either side) until released, whether its market is open or not. Either way a price step
  // follows at once: working orders are matched and every tick and account node rewritten.
  // False for an unknown symbol.
  bool pinPrice(const std::string& symbol, double price);
  void releasePrice(const std::string& symbol);

  // The realtime database (realtime_http.h has its endpoints). It starts with the demo data:
  // products/<symbol>, accounts/<user id> and orders/<user id> of the demo's accounts; orders
  // and price steps rewrite them (trading.h, realtime_demo.h).
  // Writes `value` at `path` ("accounts/7"); null or {} deletes the node. Every stream reading
  // the node, a parent or a child hears of the change.
  void realtimeSet(const std::string& path, const boost::json::value& value);
  // The value at `path` as JSON text ("null" when the node does not exist).
  std::string realtimeJson(const std::string& path) const;
  // A new custom token that signs in as `uid`. Each demo account's "wilddog_token" is one.
  std::string issueRealtimeToken(const std::string& uid);
  // Cuts every open event stream, as a network failure would.
  void dropStreams();
  // While on, sign-ins and new streams are answered 503.
  void refuseRealtime(bool refuse);
  std::size_t realtimeStreamCount() const;

  // Stops serving; waiting answers are cut short. Also done by the destructor.
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace broker
