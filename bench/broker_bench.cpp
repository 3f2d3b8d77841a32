// The broker under load, each case against its own baseline in the same run:
//
//   BM_RequestsBesideStreams   median latency of ordinary requests with 2,000 realtime streams
//                              open and hearing a price step every 250 ms, against none open
//                              (ratio = with ÷ without; the goal is at most 2)
//   BM_ListingOrders           median time of listing 100 orders of an account that has 20,000,
//                              against one that has 200 (the goal is at most 2)
//   BM_MemoryAfterRequests     the process's resident memory after a million requests (bodies
//                              and all), against after ten thousand (the goal is at most 1.2)
//
// QV_BENCH_BRIEF=1 runs each case small (200 streams, 5,000 requests in all), as CI does: the
// ratios then show the shape, not the goal.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tools/broker/server.h"
#include "tools/broker/store.h"

namespace {

using Clock = std::chrono::steady_clock;

// Chooses the small sizes when the variable holds anything but an empty string or exactly "0".
// Unset means full size, while even "false" or "00" counts as set, because the text is compared
// and not parsed.
bool brief() {
  const char* value = std::getenv("QV_BENCH_BRIEF");
  return value && *value && std::string(value) != "0";
}

// Keeps fractions of a microsecond, since the target duration counts in double and needs no
// rounding cast.
double microseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::micro>(duration).count();
}

// Takes its values by copy because nth_element reorders them. An even count gives the upper of the
// two middle values: for 4 samples index 2, the third smallest. An empty list gives 0, which the
// benchmarks below take as the sign of a failed series.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// Latency of `count` requests made one after another, each on a connection of its own (the
// broker answers one request per connection).
std::vector<double> timeRequests(int port, const std::string& target, const std::string& token,
                                 int count) {
  httplib::Client http("127.0.0.1", port);
  httplib::Headers headers;
  // An empty token leaves the header out altogether, which is how the product requests are sent.
  if (!token.empty()) headers.emplace("X-Access-Token", token);
  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // The clock runs around the whole call, so connecting counts towards the latency as well as
    // the answer.
    const auto start = Clock::now();
    auto answer = http.Get(target, headers);
    times.push_back(microseconds(Clock::now() - start));
    // One failed or non-200 answer discards the whole series, so a median never mixes good samples
    // with errors. The caller sees it as a median of 0.
    if (!answer || answer->status != 200) return {};
  }
  return times;
}

// Realtime streams held open from this process and read as their events come.
class OpenStreams {
 public:
  // Opens the streams one by one and stops at the first that fails, so fewer than `count` may be
  // open afterwards; callers compare opened() with what they asked for.
  OpenStreams(int port, int count) : epoll_(::epoll_create1(0)) {
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    // The broker runs in this same process, so a stream takes two descriptors, one for each end,
    // with 256 left for everything else: 2,000 streams want 4,256.
    const rlim_t wanted = static_cast<rlim_t>(2 * count + 256);
    // Raises just the soft limit, and not beyond the hard one. Where the hard limit is too low
    // nothing changes, and the loop below ends early when descriptors run out.
    if (limit.rlim_cur < wanted && (limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= wanted)) {
      limit.rlim_cur = wanted;
      ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    for (int i = 0; i < count; ++i) {
      const int socket = connectTo(port);
      if (socket < 0) break;
      // Streams alternate between the two instruments that PriceSteps moves, so both halves have
      // news to receive at each step.
      const std::string request = "GET /realtime/stream?path=products/" +
                                  std::string(i % 2 ? "eur-usd" : "xau-usd") +
                                  " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
      // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
      // SIGPIPE that would end the benchmark. A partial send is treated as a failure too.
      if (::send(socket, request.data(), request.size(), MSG_NOSIGNAL) !=
          static_cast<ssize_t>(request.size())) {
        ::close(socket);
        break;
      }
      epoll_event event{};
      // Level-triggered: bytes that one recv leaves behind are reported again by the next wait, so
      // a single read per event is enough.
      event.events = EPOLLIN;
      event.data.fd = socket;
      ::epoll_ctl(epoll_, EPOLL_CTL_ADD, socket, &event);
      sockets_.push_back(socket);
    }
    // Started in the constructor's body, after the members declared below reader_ (the stop flag
    // and the byte count) have been initialised.
    reader_ = std::thread([this] { read(); });
  }
  ~OpenStreams() {
    stopping_ = true;
    // The reader must have ended before the descriptors are closed, or it could wait on or read
    // from a closed or reused number. The wait's timeout keeps this join short.
    reader_.join();
    for (int socket : sockets_)
      ::close(socket);
    ::close(epoll_);
  }

  int opened() const { return static_cast<int>(sockets_.size()); }
  long long bytesRead() const { return bytes_; }

 private:
  static int connectTo(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socket >= 0 &&
        ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      ::close(socket);
      return -1;
    }
    // A failed ::socket arrives here as well and hands its -1 to the caller, so both kinds of
    // failure look alike.
    return socket;
  }

  // Takes the streams' data off their sockets as it arrives, so that unread events don't pile up
  // in the receive buffers. The content is dropped and just its length is counted.
  void read() {
    epoll_event events[256];
    char buffer[16384];
    while (!stopping_) {
      // The 50 ms timeout lets the loop notice the stop flag when no stream has anything to read.
      // A failed wait returns -1 and simply skips the inner loop.
      const int ready = ::epoll_wait(epoll_, events, 256, 50);
      for (int i = 0; i < ready; ++i) {
        const ssize_t count = ::recv(events[i].data.fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (count > 0) bytes_ += count;
      }
    }
  }

  int epoll_;
  std::vector<int> sockets_;
  std::thread reader_;
  std::atomic<bool> stopping_{false};
  std::atomic<long long> bytes_{0};
};

// Price steps every 250 ms while it lives, as the demo's ticks come every second.
class PriceSteps {
 public:
  // The thread keeps a reference to the server, so the server has to outlive this object.
  explicit PriceSteps(broker::Server& server)
      : thread_([this, &server] {
          double step = 0;
          while (!stopping_) {
            // The sine moves the prices with each step yet keeps them near their base: step 0 pins
            // 1.085 and 2030, step 1 about 1.08508 and 2030.84.
            server.pinPrice("EUR/USD", 1.085 + 0.0001 * std::sin(step));
            server.pinPrice("XAU/USD", 2030 + std::sin(step));
            step += 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
          }
        }) {}
  // May wait out the rest of a 250 ms sleep, as the flag is read once per step.
  ~PriceSteps() {
    stopping_ = true;
    thread_.join();
  }

 private:
  // Declared before the thread, because members are initialised in this order and the thread reads
  // the flag as soon as it starts.
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

void BM_RequestsBesideStreams(benchmark::State& state) {
  const int streams = brief() ? 200 : 2000;
  const int requests = brief() ? 100 : 2000;
  for (auto _ : state) {
    broker::ServerOptions options;
    // All the streams come from the loopback address, so the limit per address has to admit the
    // full number.
    options.maxStreamsPerAddress = static_cast<std::size_t>(streams);
    broker::Server server(options);
    // Runs during both measurements, so the open streams are what differs between them. Being
    // declared after the server, it is destroyed, and its thread joined, first.
    PriceSteps steps(server);
    const std::string target = "/api/v2/products/101";
    const auto started = Clock::now();
    const double without = median(timeRequests(server.port(), target, {}, requests));
    OpenStreams open(server.port(), streams);
    // Connecting and sending don't mean that the broker has registered a stream yet. Waiting for
    // the number really opened, not the number wanted, keeps a shortfall from hanging here; it is
    // reported below.
    while (server.realtimeStreamCount() < static_cast<std::size_t>(open.opened()))
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const double with = median(timeRequests(server.port(), target, {}, requests));
    // The manual time covers both series and the opening of the streams. The result to read is the
    // ratio counter, not this time.
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - started).count());
    if (open.opened() < streams || without <= 0 || with <= 0) {
      state.SkipWithError("could not open every stream or a request failed");
      break;
    }
    state.counters["streams"] = open.opened();
    state.counters["median_none_us"] = without;
    state.counters["median_streams_us"] = with;
    state.counters["ratio"] = with / without;
  }
}
BENCHMARK(BM_RequestsBesideStreams)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// Gives the demo user `count` filled orders in all.
void fillOrders(broker::Server& server, int count) {
  server.withStore([&](broker::Store& store) {
    auto& orders = store.records.orders;
    // The size includes orders the store already holds, so `count` is a total and not an addition;
    // a store with that many or more gets none.
    for (long long i = 0; static_cast<int>(orders.size()) < count; ++i) {
      broker::DemoOrder order;
      order.id = 800000 + i;
      order.user_id = store.user.id;
      // Products cycle through 101 to 107 while sides alternate between 1 and 2: i = 0 gives 101
      // and side 1, i = 7 gives 101 and side 2.
      order.product_id = 101 + i % 7;
      order.side = 1 + static_cast<int>(i % 2);
      order.qty = 1;
      order.filled = 1;
      order.avg_px = 1.08;
      order.status = 2;
      order.last_updated = store.now();
      orders.push_back(order);
    }
  });
}

// Starts a fresh broker for each size, so the two measurements share no state, and takes the token
// straight from the store instead of signing in.
double medianListing(int orders, int requests) {
  broker::Server server;
  fillOrders(server, orders);
  std::string token;
  server.withStore([&](broker::Store& store) { token = store.token; });
  return median(timeRequests(server.port(), "/api/v2/orders?per_page=100", token, requests));
}

void BM_ListingOrders(benchmark::State& state) {
  const int requests = brief() ? 30 : 1000;
  for (auto _ : state) {
    const auto started = Clock::now();
    const double few = medianListing(200, requests);
    const double many = medianListing(20000, requests);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - started).count());
    // A failed series has a median of 0; stopping here also keeps the ratio from dividing by it.
    if (few <= 0 || many <= 0) {
      state.SkipWithError("a listing failed");
      break;
    }
    state.counters["median_of_200_us"] = few;
    state.counters["median_of_20000_us"] = many;
    state.counters["ratio"] = many / few;
  }
}
BENCHMARK(BM_ListingOrders)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// The second field of statm is the resident size in pages, hence the multiplication. If the file
// can't be read the result is 0.
long long residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0;
  long long resident = 0;
  statm >> pages >> resident;
  return resident * ::sysconf(_SC_PAGESIZE);
}

// Requests of every kind the log keeps: reads, a sign-in with a form, a profile with a body of
// a kilobyte, and a path nobody serves.
void sendRequests(int port, const std::string& token, long long count) {
  constexpr int kClients = 4;
  std::vector<std::thread> clients;
  const std::string summary = "summary=" + std::string(1000, 'x');
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      httplib::Client http("127.0.0.1", port);
      const httplib::Headers headers{{"X-Access-Token", token}};
      // Clients stride through the numbers so that each request is sent once: for a count of 10,
      // client 0 takes 0, 4 and 8, client 2 takes 2 and 6. As the stride equals the number of
      // kinds below, a client keeps to one kind, and the kinds overlap because the clients run
      // side by side.
      for (long long i = c; i < count; i += kClients) {
        switch (i % 4) {
          case 0:
            http.Get("/api/v2/products?sub_category=4&page=1&per_page=20");
            break;
          case 1:
            http.Post("/api/v2/users/login", "login=demo&password=demo1234",
                      "application/x-www-form-urlencoded");
            break;
          case 2:
            http.Put("/api/v2/users", headers, summary, "application/x-www-form-urlencoded");
            break;
          default:
            // The number makes the path differ from request to request within one call.
            http.Get("/api/v2/nothing/" + std::to_string(i), headers);
        }
      }
    });
  }
  // The threads hold references to this function's locals and arguments, so it must not return
  // before they end. The caller can then measure memory with no request of this batch under way.
  for (std::thread& client : clients)
    client.join();
}

void BM_MemoryAfterRequests(benchmark::State& state) {
  const long long first = brief() ? 1000 : 10000;
  const long long total = brief() ? 5000 : 1000000;
  for (auto _ : state) {
    broker::Server server;
    std::string token;
    server.withStore([&](broker::Store& store) { token = store.token; });
    const auto started = Clock::now();
    sendRequests(server.port(), token, first);
    const long long after = residentBytes();
    // Continues on the same broker, so whatever it keeps from the first batch is still there. The
    // resident size covers the whole process, clients included.
    sendRequests(server.port(), token, total - first);
    const long long afterAll = residentBytes();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - started).count());
    // Answers aren't checked while sending; this comparison is what shows that none was lost or
    // counted twice.
    if (server.receivedCount() != static_cast<std::size_t>(total)) {
      state.SkipWithError("not every request reached the broker");
      break;
    }
    state.counters["requests"] = static_cast<double>(total);
    state.counters["rss_first_MB"] = static_cast<double>(after) / (1 << 20);
    state.counters["rss_all_MB"] = static_cast<double>(afterAll) / (1 << 20);
    state.counters["ratio"] = static_cast<double>(afterAll) / static_cast<double>(after);
  }
}
BENCHMARK(BM_MemoryAfterRequests)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
