/*
 * Runs a broker server in the test's own process, talks to it over HTTP on the loopback address
 * and checks routing, the request log, scripted answers, demo data and shutdown. Two tests call
 * the path matcher and the form parser directly; the others share a fixture that builds a new
 * server for each test and aims one client at its port. A test prepares the server through
 * `script` or `withStore`, sends requests, then compares the answers with expected values or with
 * what the server logged. Tests with reader threads have to stop the server before they join,
 * because an open stream or a delayed answer ends only then.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <regex>
#include <thread>
#include <vector>

#include "tools/broker/http_server.h"
#include "tools/broker/route.h"
#include "tools/broker/server.h"
#include "tools/broker/store.h"

namespace {

using broker::Answer;

// Needs a result that holds a response, since a failed request leaves nothing to dereference. A
// body that is not JSON, or whose top value is not an object, throws and fails the calling test.
boost::json::object jsonOf(const httplib::Result& result) {
  return boost::json::parse(result->body).as_object();
}

TEST(BrokerRouteTest, PatternsMatchWholeSegments) {
  struct Case {
    const char* pattern;
    const char* path;
    bool matches;
    const char* id;
  };
  // A `:id` segment must hold text and stands for exactly one segment: "products/" leaves it empty
  // and "42/likes" has one segment too many, so neither matches.
  const Case cases[] = {
      {"/api/v2/products", "/api/v2/products", true, ""},
      {"/api/v2/products/:id", "/api/v2/products/42", true, "42"},
      {"/api/v2/products/:id", "/api/v2/products/", false, ""},
      {"/api/v2/products/:id", "/api/v2/products/42/likes", false, ""},
      {"/api/v2/users/:id/followees", "/api/v2/users/7/followees", true, "7"},
      {"/api/v2/products", "/api/v2/product", false, ""},
  };
  for (const auto& c : cases) {
    const auto params = broker::matchPath(c.pattern, c.path);
    EXPECT_EQ(params.has_value(), c.matches) << c.pattern << " " << c.path;
    // An empty expected id means there is nothing to look up; without this guard `at("id")` would
    // throw for the pattern that has no `:id`.
    if (params && *c.id) EXPECT_EQ(params->at("id"), c.id);
  }
}

TEST(BrokerRouteTest, FormTextIsDecoded) {
  // Covers the odd inputs at once: three escaped UTF-8 bytes form one character, "+" is a blank,
  // the empty pair in "&&" is dropped, "c" without "=" gets an empty value, and "%2", which lacks
  // its second digit, stays as written.
  const auto fields = broker::parseFormText("a=1&b=%E4%B8%8A+x&&c&d=%2&e%5B%5D=%2B");
  const broker::Fields expected = {{"a", "1"}, {"b", "上 x"}, {"c", ""}, {"d", "%2"}, {"e[]", "+"}};
  EXPECT_EQ(fields, expected);
}

class BrokerServerTest : public ::testing::Test {
 protected:
  BrokerServerTest() : http("127.0.0.1", server.port()) {}

  // Declared before `http` because members are built in this order: the port must be known when
  // the client is made. Destruction runs the other way, client first.
  broker::Server server;
  httplib::Client http;
};

TEST_F(BrokerServerTest, LogsWhatItReceived) {
  ASSERT_TRUE(server.isRunning());
  // One request carries both a query and a form, which shows that the two are kept apart: `from`
  // is found in the query, `password` in the form.
  auto result = http.Post("/api/v2/users/login?from=app", {{"X-Access-Token", "tok"}},
                          "login=demo&password=wrong%20one", "application/x-www-form-urlencoded");
  ASSERT_TRUE(result);
  const auto log = server.received();
  ASSERT_EQ(log.size(), 1u);
  const auto& request = log.front();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/api/v2/users/login");
  EXPECT_EQ(request.target, "/api/v2/users/login?from=app");
  EXPECT_EQ(request.queryValue("from"), "app");
  EXPECT_EQ(request.formValue("password"), "wrong one");
  // The body is logged as sent, with "%20" still in it, while `formValue` above gives the decoded
  // blank.
  EXPECT_EQ(request.body, "login=demo&password=wrong%20one");
  const auto names = request.headerNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "X-Access-Token"), names.end())
      << "names keep their case";
  // httplib's server can add this entry to a request's headers by itself; the log must list only
  // what the client sent.
  EXPECT_EQ(std::find(names.begin(), names.end(), "REMOTE_ADDR"), names.end());

  server.clearLog();
  EXPECT_EQ(server.receivedCount(), 0u);
}

// RFC 3986 allows "?" inside a query.
TEST_F(BrokerServerTest, AQuestionMarkInsideAQueryValueReachesTheRoutes) {
  auto result =
      http.Get("/api/v2/products/search?q%5Bname_or_symbol_or_en_name_cont%5D=a/b?c&page=1");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  const auto log = server.received();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].path, "/api/v2/products/search");
  // Only the first "?" ends the path. The later one stays in the value, and "%5B" and "%5D" in the
  // key come back as brackets.
  EXPECT_EQ(log[0].queryValue("q[name_or_symbol_or_en_name_cont]"), "a/b?c");
  EXPECT_EQ(log[0].queryValue("page"), "1");
}

TEST_F(BrokerServerTest, ScriptsComeBeforeRoutesAndUnknownPathsAreNotFound) {
  auto versions = http.Get("/api/v2/check_versions?s=ios&version=1.5.0");
  ASSERT_TRUE(versions);
  EXPECT_EQ(versions->status, 200);
  EXPECT_EQ(jsonOf(versions).at("available"), true);
  EXPECT_EQ(jsonOf(versions).at("latest_version"), "1.5.0");

  // The same method and path answered 200 just above, so a 503 now proves that a script is looked
  // up before the route.
  server.script("GET", "/api/v2/check_versions",
                Answer::raw(503, "down", "text/plain").withHeader("Retry-After", "1"));
  auto scripted = http.Get("/api/v2/check_versions");
  EXPECT_EQ(scripted->status, 503);
  EXPECT_EQ(scripted->body, "down");
  EXPECT_EQ(scripted->get_header_value("Retry-After"), "1");
  EXPECT_EQ(scripted->get_header_value("Content-Type"), "text/plain");

  server.clearScripts();
  EXPECT_EQ(http.Get("/api/v2/check_versions")->status, 200);

  for (const char* path : {"/api/v2/nothing", "/"}) {
    auto missing = http.Get(path);
    EXPECT_EQ(missing->status, 404) << path;
    EXPECT_EQ(jsonOf(missing).at("error"), "not found") << path;
  }
  EXPECT_EQ(http.Patch("/api/v2/check_versions", "", "text/plain")->status, 404)
      << "routes are per method";
}

TEST_F(BrokerServerTest, DemoProductsArePagedAndLookedUp) {
  // Replaces the store's clock with a constant, so all requests of the test are answered for the
  // same moment.
  server.withStore([](broker::Store& store) { store.clock = [] { return 1.7e9; }; });
  auto forex = http.Get("/api/v2/products?sub_category=4&page=1&per_page=20&offset=0");
  ASSERT_TRUE(forex);
  const auto products = jsonOf(forex).at("products").as_array();
  ASSERT_EQ(products.size(), 20u);
  EXPECT_EQ(forex->get_header_value("x-page"), "1");
  // 27 products at 20 a page need two pages; the second request below finds the remaining 7.
  EXPECT_EQ(forex->get_header_value("x-total-pages"), "2");
  for (const auto& product : products) {
    const auto& fields = product.as_object();
    EXPECT_EQ(fields.at("sub_category"), 4);
    const double bid = fields.at("bid_price").to_number<double>();
    const double offer = fields.at("offer_price").to_number<double>();
    EXPECT_LT(bid, offer);
  }
  auto second = http.Get("/api/v2/products?sub_category=4&page=2&per_page=20");
  EXPECT_EQ(jsonOf(second).at("products").as_array().size(), 7u);

  const auto id = products.front().as_object().at("id").as_int64();
  auto one = http.Get(("/api/v2/products/" + std::to_string(id)).c_str());
  EXPECT_EQ(jsonOf(one).at("product").as_object().at("id"), id);
  EXPECT_EQ(http.Get("/api/v2/products/999999")->status, 404);
  // "abc" fits the `:id` segment but is no number, and gets the same answer as a number that no
  // product has.
  EXPECT_EQ(http.Get("/api/v2/products/abc")->status, 404);
}

TEST_F(BrokerServerTest, DemoLoginHandsOutTheTokenTheAccountWants) {
  std::string user;
  std::string password;
  // Copies the credentials out of the store, so the test holds for whatever the demo account is
  // called. They go into the form unescaped below, which suits only values without "&", "+" or
  // "%".
  server.withStore([&](broker::Store& store) {
    user = store.user.name;
    password = store.user.password;
  });
  EXPECT_EQ(http.Post("/api/v2/users/login", "login=" + user + "&password=nope",
                      "application/x-www-form-urlencoded")
                ->status,
            422);
  auto login = http.Post("/api/v2/users/login", "login=" + user + "&password=" + password,
                         "application/x-www-form-urlencoded");
  ASSERT_EQ(login->status, 201);
  const std::string token =
      std::string(jsonOf(login).at("user").as_object().at("authentication_token").as_string());
  EXPECT_FALSE(token.empty());

  // The same route without and with the token: first 401, then 200, which shows that the token
  // from the login is the one the account routes accept.
  EXPECT_EQ(http.Get("/api/v2/accounts")->status, 401);
  auto account = http.Get("/api/v2/accounts", {{"X-Access-Token", token}});
  ASSERT_EQ(account->status, 200);
  EXPECT_TRUE(jsonOf(account).contains("wilddog_token"));
}

// Numbers as a real service writes them: plain decimals, prices in the product's decimals.
TEST_F(BrokerServerTest, NumbersAreWrittenAsDecimalsInTheProductsPrecision) {
  server.withStore([](broker::Store& store) { store.clock = [] { return 1.7e9; }; });
  // Looks for a digit on both sides of the "e", so "3.8E4" is found and ordinary words are not.
  // Boost.JSON's own serializer writes doubles in that form, which is why the bodies need this
  // check.
  const std::regex exponent(R"(\d[eE][-+]?\d)");
  auto products = http.Get("/api/v2/products?page=1&per_page=50");
  ASSERT_TRUE(products);
  EXPECT_FALSE(std::regex_search(products->body, exponent)) << products->body;
  // Matches only the beginning of the number, leaving the digits after 38 free to vary.
  EXPECT_NE(products->body.find("\"current_price\":38"), std::string::npos)
      << "the Dow's price as a plain number: " << products->body;
  EXPECT_FALSE(std::regex_search(server.realtimeJson("products/us30"), exponent));

  struct Case {
    const char* code;
    int precision;
  };
  for (const Case& c : {Case{"XAU/USD", 2}, Case{"EUR/USD", 5}, Case{"US30", 1}}) {
    SCOPED_TRACE(c.code);
    auto candles = http.Get(std::string("/api/v2/products/chart?mode=1day&code=") + c.code);
    ASSERT_TRUE(candles);
    ASSERT_EQ(candles->status, 200) << candles->body;
    EXPECT_FALSE(std::regex_search(candles->body, exponent));
    // Group 3 holds the digits after the point. It is unmatched for a whole number and then has
    // length 0, which passes any precision; 1.08512 gives 5, the limit for EUR/USD.
    const std::regex price(R"re("(openPrice|closePrice|upPrice|lowPrice)":-?\d+(\.(\d+))?)re");
    int prices = 0;
    for (auto it = std::sregex_iterator(candles->body.begin(), candles->body.end(), price);
         it != std::sregex_iterator(); ++it, ++prices) {
      EXPECT_LE((*it)[3].length(), c.precision) << (*it)[0];
    }
    // Counting guards against a pattern that matches nothing and lets the loop pass: 60 candles
    // with four prices each make 240.
    EXPECT_EQ(prices, 60 * 4);
  }
}

TEST_F(BrokerServerTest, APortThatIsTakenIsAnError) {
  broker::ServerOptions sameAddress;
  sameAddress.port = server.port();
  // Built while the first server still holds the port. The failure shows in `isRunning`, not as an
  // exception from the constructor.
  broker::Server second(sameAddress);
  EXPECT_FALSE(second.isRunning());
  EXPECT_TRUE(server.isRunning());
  EXPECT_EQ(http.Get("/api/v2/check_versions")->status, 200) << "the first one still serves";
}

// Every open event stream holds a connection; more of them than any fixed pool of threads
// would serve are served, and plain requests still get through.
TEST_F(BrokerServerTest, ServesAsManyStreamsAsAreOpenedAndPlainRequestsBesideThem) {
  constexpr int kStreams = 60;
  std::mutex mutex;
  std::condition_variable started;
  int streaming = 0;
  std::vector<std::thread> readers;
  for (int i = 0; i < kStreams; ++i) {
    readers.emplace_back([&, i] {
      // Each reader needs a client of its own, because an open stream occupies its connection
      // until the server ends it.
      httplib::Client client("127.0.0.1", server.port());
      bool counted = false;
      client.Get("/realtime/stream?path=products/node-" + std::to_string(i),
                 [&](const char*, std::size_t) {
                   // The receiver runs again for every further chunk; the flag counts a stream
                   // once, at its first data.
                   if (!counted) {
                     counted = true;
                     std::lock_guard lock(mutex);
                     ++streaming;
                     started.notify_all();
                   }
                   return true;  // read until the server ends the stream
                 });
    });
  }
  {
    // The predicate also covers streams that began before this wait, whose notifications nobody
    // heard. The time limit turns a stream that is never served into a failure instead of a hang.
    std::unique_lock lock(mutex);
    EXPECT_TRUE(
        started.wait_for(lock, std::chrono::seconds(20), [&] { return streaming == kStreams; }))
        << streaming << " of " << kStreams << " streams served";
  }
  EXPECT_EQ(server.realtimeStreamCount(), std::size_t(kStreams));
  auto plain = http.Get("/api/v2/check_versions");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->status, 200);
  // Must come before the joins: the readers return from `Get` only when the server ends their
  // streams. The joins in turn keep the mutex and the counter alive until no thread uses them.
  server.stop();
  for (std::thread& reader : readers)
    reader.join();
}

TEST_F(BrokerServerTest, StoppingCutsAWaitingAnswerShort) {
  // The delay is far longer than a test may run, so the join below can finish only if `stop`
  // interrupts the wait.
  server.script("GET", "/slow", Answer::empty(200).after(3600));
  std::thread waiting([this] { http.Get("/slow"); });
  // Waits until the request is in the log. Stopping earlier could end the server before the
  // request arrived, and no waiting answer would have been cut short.
  while (server.receivedCount() == 0)
    std::this_thread::yield();
  server.stop();
  waiting.join();
  EXPECT_FALSE(server.isRunning());
}

}  // namespace
