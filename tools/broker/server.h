#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/broker/answer.h"
#include "tools/broker/received_request.h"

namespace broker {

class Store;

struct ServerOptions {
  int port = 0;                // 0: any free port
  bool printRequests = false;  // one line per request on standard output
};

// The local stand-in for the broker's service: an HTTP server on 127.0.0.1, serving on its own
// threads from construction until stop() or destruction. A request gets, in this order, the
// answer scripted for its method and path, the answer of the route table, or 404
// {"error": "not found"}. Every request is logged before it is answered.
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

  std::vector<ReceivedRequest> received() const;
  std::size_t receivedCount() const;
  void clearLog();

  // Runs `change` on the data the routes serve, under the server's lock.
  void withStore(const std::function<void(Store&)>& change);

  // Stops serving; waiting answers are cut short. Also done by the destructor.
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace broker
