#include "tools/broker/server.h"

#include <httplib.h>

#include <boost/json/value.hpp>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "tools/broker/http_server.h"
#include "tools/broker/json_text.h"
#include "tools/broker/realtime_demo.h"
#include "tools/broker/realtime_http.h"
#include "tools/broker/route.h"
#include "tools/broker/store.h"

namespace broker {
namespace {

constexpr std::size_t kChunkSize = 64 * 1024;

// Serves each connection on a thread: an idle one when there is one, else a new one, up to
// `limit`; connections beyond that wait for a thread to come free. An open event stream holds
// its thread for as long as it lasts, so a small fixed pool would leave later streams and plain
// requests waiting.
class ConnectionThreads final : public httplib::TaskQueue {
 public:
  explicit ConnectionThreads(std::size_t limit) : limit_(std::max<std::size_t>(limit, 1)) {}
  ~ConnectionThreads() override { shutdown(); }

  void enqueue(std::function<void()> task) override {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    if (tasks_.size() > idle_ && threads_.size() < limit_) {
      threads_.emplace_back([this] { work(); });
    } else {
      wake_.notify_one();
    }
  }

  // Lets the threads finish what is queued, then joins them.
  void shutdown() override {
    std::vector<std::thread> threads;
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      threads.swap(threads_);
    }
    wake_.notify_all();
    for (std::thread& thread : threads)
      thread.join();
  }

 private:
  void work() {
    for (;;) {
      std::function<void()> task;
      {
        std::unique_lock lock(mutex_);
        ++idle_;
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        --idle_;
        if (tasks_.empty()) return;
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      task();
    }
  }

  const std::size_t limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  std::vector<std::thread> threads_;
  std::size_t idle_ = 0;
  bool stopping_ = false;
};

// Only SO_REUSEADDR (a restarted broker may bind while old connections linger): the library's
// default adds SO_REUSEPORT, with which a second broker could listen on a port that is taken
// and the kernel would split the requests between the two.
void setListenOptions(socket_t socket) {
  int yes = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

// Fields the HTTP library adds to the request's headers itself; the client never sent them.
bool isAddedByLibrary(const std::string& name) {
  return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
         name == "LOCAL_PORT";
}

ReceivedRequest describe(const httplib::Request& request) {
  ReceivedRequest received;
  received.method = request.method;
  received.path = request.path;
  received.target = request.target;
  const std::size_t question = request.target.find('?');
  if (question != std::string::npos) {
    received.rawQuery = request.target.substr(question + 1);
    received.query = parseFormText(received.rawQuery);
  }
  for (const auto& [name, value] : request.headers) {
    if (!isAddedByLibrary(name)) received.headers.emplace_back(name, value);
  }
  return received;
}

void readBody(const httplib::Request& request, const httplib::ContentReader& reader,
              ReceivedRequest& received) {
  if (request.is_multipart_form_data()) {
    reader(
        [&](const httplib::MultipartFormData& part) {
          received.parts.push_back({part.name, part.filename, part.content_type, {}});
          return true;
        },
        [&](const char* data, std::size_t length) {
          if (!received.parts.empty()) received.parts.back().bytes.append(data, length);
          return true;
        });
  } else {
    reader([&](const char* data, std::size_t length) {
      received.body.append(data, length);
      return true;
    });
  }
}

bool isFormBody(const ReceivedRequest& received) {
  const std::string type = received.header("Content-Type").value_or("");
  const std::string mime = type.substr(0, type.find(';'));
  return equalsIgnoringCase(mime, "application/x-www-form-urlencoded");
}

void write(const Answer& answer, httplib::Response& response) {
  response.status = answer.status;
  for (const auto& [name, value] : answer.headers)
    response.set_header(name, value);
  if (answer.chunked) {
    response.set_chunked_content_provider(
        answer.contentType.empty() ? "application/octet-stream" : answer.contentType.c_str(),
        [body = answer.body, sent = std::size_t(0)](std::size_t, httplib::DataSink& sink) mutable {
          if (sent >= body.size()) {
            sink.done();
            return true;
          }
          const std::size_t length = std::min(kChunkSize, body.size() - sent);
          const bool written = sink.write(body.data() + sent, length);
          sent += length;
          return written;
        });
  } else if (!answer.contentType.empty()) {
    response.set_content(answer.body, answer.contentType.c_str());
  } else {
    response.body = answer.body;
  }
}

// Sends the stream's events as they come; a dropped stream cuts the connection.
void writeStream(RealtimeHub& hub, std::shared_ptr<RealtimeHub::Stream> stream,
                 httplib::Response& response) {
  response.status = 200;
  response.set_header("Cache-Control", "no-cache");
  response.set_chunked_content_provider(
      "text/event-stream",
      [&hub, stream](std::size_t, httplib::DataSink& sink) {
        std::string text;
        switch (hub.next(*stream, text)) {
          case RealtimeHub::Next::Events:
          case RealtimeHub::Next::KeepAlive:
            return sink.write(text.data(), text.size());
          case RealtimeHub::Next::Dropped:
            return false;
          case RealtimeHub::Next::Stopped:
            sink.done();
            return true;
        }
        return false;
      },
      [&hub, stream](bool) { hub.closeStream(stream); });
}

}  // namespace

struct Server::Impl {
  HttpServer http;
  std::thread thread;
  int port = -1;
  bool printRequests = false;

  mutable std::mutex logMutex;
  std::vector<ReceivedRequest> log;

  std::mutex dataMutex;  // scripts and store
  std::map<std::pair<std::string, std::string>, Answer> scripts;
  Store store = Store::demo();
  std::function<void(const Store&)> storeChanged;
  std::unique_ptr<RealtimeHub> realtime;

  std::mutex stopMutex;
  std::condition_variable stopSignal;
  bool stopping = false;

  void serve(const httplib::Request& request, httplib::Response& response,
             const httplib::ContentReader* reader);
  Answer answerFor(const ReceivedRequest& received);
  bool isScripted(const ReceivedRequest& received);
  void waitUnlessStopping(double seconds);
};

void Server::Impl::serve(const httplib::Request& request, httplib::Response& response,
                         const httplib::ContentReader* reader) {
  ReceivedRequest received = describe(request);
  if (reader) {
    readBody(request, *reader, received);
  } else {
    received.body = request.body;
  }
  if (isFormBody(received)) received.form = parseFormText(received.body);
  {
    std::lock_guard lock(logMutex);
    log.push_back(received);
  }
  if (isRealtimePath(received.path) && !isScripted(received)) {
    RealtimeReply reply = answerRealtime(*realtime, received);
    if (printRequests) {
      std::printf("%s %s -> %d\n", received.method.c_str(), received.target.c_str(),
                  reply.answer.status);
      std::fflush(stdout);
    }
    if (reply.stream) {
      writeStream(*realtime, std::move(reply.stream), response);
    } else {
      write(reply.answer, response);
    }
    return;
  }
  const Answer answer = answerFor(received);
  if (printRequests) {
    std::printf("%s %s -> %d\n", received.method.c_str(), received.target.c_str(), answer.status);
    std::fflush(stdout);
  }
  waitUnlessStopping(answer.delay);
  write(answer, response);
}

Answer Server::Impl::answerFor(const ReceivedRequest& received) {
  std::lock_guard lock(dataMutex);
  const auto scripted = scripts.find({received.method, received.path});
  if (scripted != scripts.end()) return scripted->second;
  for (const Route& route : routeTable()) {
    if (route.method != received.method) continue;
    if (auto params = matchPath(route.pattern, received.path)) {
      Answer answer = route.handler(received, *params, store);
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

void Server::Impl::waitUnlessStopping(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return;
  std::unique_lock lock(stopMutex);
  stopSignal.wait_for(lock, std::chrono::duration<double>(std::min(seconds, 3600.0)),
                      [this] { return stopping; });
}

Server::Server(ServerOptions options) : impl_(std::make_unique<Impl>()) {
  Impl& impl = *impl_;
  impl.printRequests = options.printRequests;
  impl.storeChanged = std::move(options.storeChanged);
  if (options.prepareStore) options.prepareStore(impl.store);
  impl.realtime = std::make_unique<RealtimeHub>(options.realtimeKeepAlive);
  impl.store.publish = [hub = impl.realtime.get()](const std::string& path,
                                                   const boost::json::value& value) {
    hub->set(path, value);
  };
  for (const SignIn& signIn : impl.store.signIns())
    impl.realtime->registerToken(signIn.account.wilddog_token, std::to_string(signIn.user.id));
  publishDemoRealtime(*this);
  impl.http.new_task_queue = [limit = options.maxConnections] {
    return new ConnectionThreads(limit);
  };
  impl.http.set_socket_options(setListenOptions);
  // One request per connection: a stop never waits for an idle keep-alive connection.
  impl.http.set_keep_alive_max_count(1);
  // Events on a stream go out as they happen, not when the client acknowledges the last one.
  impl.http.set_tcp_nodelay(true);
  impl.http.set_exception_handler(
      [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        write(Answer::error(500, "internal error"), response);
      });

  auto plain = [&impl](const httplib::Request& request, httplib::Response& response) {
    impl.serve(request, response, nullptr);
  };
  auto withBody = [&impl](const httplib::Request& request, httplib::Response& response,
                          const httplib::ContentReader& reader) {
    impl.serve(request, response, &reader);
  };
  const std::string any = ".*";
  impl.http.Get(any, plain);
  impl.http.Options(any, plain);
  impl.http.Delete(any, plain);
  impl.http.Post(any, withBody);
  impl.http.Put(any, withBody);
  impl.http.Patch(any, withBody);
  impl.http.Delete(any, withBody);

  if (options.port > 0) {
    if (impl.http.bind_to_port("127.0.0.1", options.port)) impl.port = options.port;
  } else {
    impl.port = impl.http.bind_to_any_port("127.0.0.1");
  }
  if (impl.port <= 0) {
    impl.port = -1;
    return;
  }
  impl.store.baseUrl = baseUrl();
  impl.thread = std::thread([&impl] { impl.http.listen_after_bind(); });
  // stop() only reaches a server whose accept loop has begun.
  for (int i = 0; i < 5000 && !impl.http.is_running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

Server::~Server() {
  stop();
}

bool Server::isRunning() const {
  return impl_->port > 0 && impl_->http.is_running();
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
  return impl_->log;
}

std::size_t Server::receivedCount() const {
  std::lock_guard lock(impl_->logMutex);
  return impl_->log.size();
}

void Server::clearLog() {
  std::lock_guard lock(impl_->logMutex);
  impl_->log.clear();
}

void Server::withStore(const std::function<void(Store&)>& change) {
  std::lock_guard lock(impl_->dataMutex);
  change(impl_->store);
  if (impl_->storeChanged) impl_->storeChanged(impl_->store);
}

bool Server::pinPrice(const std::string& symbol, double price) {
  bool known = false;
  withStore([&](Store& store) {
    const DemoProduct* product = store.findProductBySymbol(symbol);
    known = product && std::isfinite(price);
    if (!known) return;
    store.pinnedPrices[product->id] = price;
    publishMarket(store);
  });
  return known;
}

void Server::releasePrice(const std::string& symbol) {
  withStore([&](Store& store) {
    const DemoProduct* product = store.findProductBySymbol(symbol);
    if (!product || !store.pinnedPrices.erase(product->id)) return;
    publishMarket(store);
  });
}

void Server::realtimeSet(const std::string& path, const boost::json::value& value) {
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
  {
    std::lock_guard lock(impl_->stopMutex);
    impl_->stopping = true;
  }
  impl_->stopSignal.notify_all();
  impl_->realtime->shutdown();
  impl_->http.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

}  // namespace broker
