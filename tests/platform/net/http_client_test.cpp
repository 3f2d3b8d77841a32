/*
 * Exercises net::HttpClient, mostly against a scripted broker on a loopback port, and looks at
 * both ends of an exchange. A test scripts an answer for a method and path, sends through the
 * fixture, which waits for the callback, and then compares the request the broker logged with the
 * Outcome the caller got. onlyReceived empties the broker's log, so a test with several requests
 * reads each one before it sends the next. Requests that can't be built, or that find no server,
 * are checked for the error they report and for failing only after send has returned.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <string>

#include "http_fixture.h"
#include "platform/net/activity_indicator.h"
#include "platform/runtime/event_loop.h"
#include "platform/runtime/log.h"
#include "tools/broker/gzip_body.h"

namespace {

using broker::Answer;
using net::Method;
using nettest::HttpFixture;
using nettest::Outcome;

// Headers the HTTP engine writes itself when the caller set none: the connection's own, like
// any platform HTTP stack's.
const QSet<QString> kTransportHeaders = {
    "host",       "connection",     "accept-encoding", "accept-language",
    "user-agent", "content-length", "content-type"};

std::string text(const net::Body& body, const char* key) {
  if (!body || !body->is_object() || !body->as_object().contains(key)) return "<none>";
  return std::string(body->as_object().at(key).as_string());
}

class HttpClientTest : public HttpFixture {};

TEST_F(HttpClientTest, HeadersAreResetBetweenRequests) {
  server.script("GET", "/api/v2/accounts", Answer::json(200, boost::json::object{}));
  // Only the first request brings a token, so a header left over from it would show up in the
  // second.
  send(Method::Get, "/api/v2/accounts", nullptr, {{"X-Access-Token", "t0k3n"}});
  send(Method::Get, "/api/v2/accounts");
  const auto both = server.received();
  ASSERT_EQ(both.size(), 2u);

  EXPECT_EQ(both[0].header("X-Access-Token"), "t0k3n");
  EXPECT_EQ(both[0].header("Accept"), "application/json");
  EXPECT_FALSE(both[1].header("X-Access-Token").has_value());
  EXPECT_EQ(both[1].header("Accept"), "application/json");
  // What is left must be "Accept" or a header the engine writes itself. Names are lowered first
  // because the set holds lower-case names and QSet compares exactly.
  for (const auto& name : both[1].headerNames()) {
    const QString lower = QString::fromStdString(name).toLower();
    EXPECT_TRUE(lower == "accept" || kTransportHeaders.contains(lower)) << name;
  }
  // The client's own list holds only what was set on it; the headers the engine adds on the way
  // out don't appear here.
  EXPECT_EQ(client.headers(), (net::HeaderFields{{"Accept", "application/json"}}));
  client.clearAllHeaders();
  EXPECT_TRUE(client.headers().empty());
}

TEST_F(HttpClientTest, CallerHeadersWinOverTheTransportsOwn) {
  server.script("GET", "/h", Answer::json(200, boost::json::object{}));
  // The fixture has already set "Accept" when the caller's "accept" arrives. One header with the
  // later value must result, so names are matched without regard to case.
  send(Method::Get, "/h", nullptr,
       {{"User-Agent", "QV/1.5.0"}, {"Accept-Language", "zh-Hans"}, {"accept", "text/json"}});
  const auto request = onlyReceived();
  EXPECT_EQ(request.header("User-Agent"), "QV/1.5.0");
  EXPECT_EQ(request.header("Accept-Language"), "zh-Hans");
  EXPECT_EQ(request.header("Accept"), "text/json") << "a header set twice keeps the last value";
}

TEST_F(HttpClientTest, AHeaderWithALineBreakIsRefusedAndNotLogged) {
  rt::LogCapture log;
  // Sent as it is, this value would end its line and start a second header. The fixture sets
  // headers only when it sends, so an empty list afterwards shows that the value wasn't stored.
  // The log may name the header but not quote its value.
  client.setHeader("X-Note", "a\r\nX-Evil: 1");
  EXPECT_TRUE(client.headers().empty());
  EXPECT_TRUE(log.contains("X-Note"));
  EXPECT_FALSE(log.contains("X-Evil"));
}

TEST_F(HttpClientTest, ParametersTravelInTheQueryForGetAndDelete) {
  server.script("GET", "/api/v2/products", Answer::json(200, boost::json::object{}));
  server.script("DELETE", "/api/v2/likes/7", Answer::json(200, boost::json::object{}));
  server.script("GET", "/api/v2/search", Answer::json(200, boost::json::object{}));

  const net::Params paging{{"per_page", 20}, {"page", 1}, {"offset", 0}};
  send(Method::Get, "/api/v2/products", &paging);
  EXPECT_EQ(onlyReceived().rawQuery, "offset=0&page=1&per_page=20");

  // "?" stays unescaped in a query too (see FormEncodeTest), but the broker's HTTP library
  // refuses a request target with a second "?".
  const net::Params nested{{"q", "a/b c"},
                           {"name", "张三"},
                           {"user", QVariantMap{{"city", "上海"}}},
                           {"ids", QVariantList{1, 2}}};
  send(Method::Get, "/api/v2/search", &nested);
  const auto search = onlyReceived();
  EXPECT_EQ(search.rawQuery,
            "ids%5B%5D=1&ids%5B%5D=2&name=%E5%BC%A0%E4%B8%89&q=a/b%20c&user%5Bcity%5D=%E4%B8%8A%E6%"
            "B5%B7");
  // The broker decodes the query again, so this checks the round trip: escaped brackets and UTF-8
  // come back as the name and text that were passed in.
  EXPECT_EQ(search.queryValue("user[city]"), "上海");
  EXPECT_TRUE(search.body.empty());

  const net::Params kind{{"kind", "product"}};
  // The path brings its own question mark, so the parameters are joined to it with "&". They
  // follow the existing pair as a block: "kind" is not sorted in front of "scope".
  send(Method::Delete, "/api/v2/likes/7?scope=all", &kind);
  const auto removal = onlyReceived();
  EXPECT_EQ(removal.method, "DELETE");
  EXPECT_EQ(removal.rawQuery, "scope=all&kind=product") << "appended after an existing query";

  send(Method::Get, "/api/v2/products", nullptr);
  EXPECT_EQ(onlyReceived().target, "/api/v2/products") << "no parameters, no question mark";
}

TEST_F(HttpClientTest, ParametersTravelAsAFormBodyForPostPutAndPatch) {
  for (const char* verb : {"POST", "PUT", "PATCH"}) {
    server.script(verb, "/api/v2/users/login", Answer::json(201, boost::json::object{}));
  }
  const net::Params login{{"login", "demo"}, {"password", "p&ss word?/"}};
  send(Method::Post, "/api/v2/users/login", &login);
  const auto post = onlyReceived();
  // The body uses the same encoding as a query: "&" becomes %26 and a space %20, not "+", while
  // "?" and "/" stay.
  EXPECT_EQ(post.body, "login=demo&password=p%26ss%20word?/");
  EXPECT_EQ(post.header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(post.formValue("password"), "p&ss word?/");
  EXPECT_EQ(post.target, "/api/v2/users/login");

  send(Method::Put, "/api/v2/users/login", nullptr);
  const auto put = onlyReceived();
  EXPECT_EQ(put.method, "PUT");
  EXPECT_TRUE(put.body.empty());
  EXPECT_EQ(put.header("Content-Type"), "application/x-www-form-urlencoded")
      << "an empty form is still a form";

  // The caller's type changes the header only; the body is still form-encoded, as the last check
  // shows.
  send(Method::Patch, "/api/v2/users/login", &login, {{"Content-Type", "text/plain"}});
  const auto patch = onlyReceived();
  EXPECT_EQ(patch.method, "PATCH");
  EXPECT_EQ(patch.header("Content-Type"), "text/plain") << "a caller's type is kept";
  EXPECT_EQ(patch.body, "login=demo&password=p%26ss%20word?/");
}

TEST_F(HttpClientTest, PathsResolveAgainstTheBaseUrl) {
  for (const char* path : {"/", "/api/v2/users/messages"}) {
    server.script("GET", path, Answer::json(200, boost::json::object{}));
  }
  EXPECT_TRUE(send(Method::Get, "").succeeded);
  EXPECT_EQ(onlyReceived().target, "/") << "the empty path is the base URL";
  EXPECT_TRUE(send(Method::Get, "api/v2/users/messages").succeeded);
  EXPECT_EQ(onlyReceived().path, "/api/v2/users/messages");

  // The base path counts as a directory although it has no slash at the end. Plain URL resolution
  // would drop the last segment and turn "v2/x" into /v2/x; here it becomes /base/v2/x. A leading
  // slash still starts at the host's root, and a complete URL with the ftp scheme gives an invalid
  // URL.
  client.setBaseUrl(QUrl("https://api.example.com/base"));
  EXPECT_EQ(client.resolve("v2/x"), QUrl("https://api.example.com/base/v2/x"));
  EXPECT_EQ(client.resolve("/v2/x"), QUrl("https://api.example.com/v2/x"));
  EXPECT_EQ(client.resolve(""), QUrl("https://api.example.com/base/"));
  EXPECT_FALSE(client.resolve("ftp://example.com/x").isValid());
}

// One scripted answer with the result the caller must see. errorCode is compared only in rows that
// fail, so the successful ones carry 0.
struct OutcomeCase {
  const char* what;
  Answer answer;
  bool succeeded;
  int status;
  const char* bodyError;  // the "error" text of an object body; "<none>" when there is none
  bool arrayBody;
  int errorCode;  // when it fails
};

TEST_F(HttpClientTest, StatusContentTypeAndBodyDecideTheOutcome) {
  // The rows also fix which check wins. The status comes first: a 500 with HTML is kBadStatus, not
  // kUnacceptableContentType. With a 200 the content type is judged next, and broken JSON matters
  // only when the type is acceptable. A failing status doesn't discard the body: the JSON of a 401
  // is still parsed and handed over with the error. The byte 0xFC is not valid UTF-8 where it
  // stands, yet that body parses and the byte comes through unchanged.
  const OutcomeCase cases[] = {
      {"200 JSON object", Answer::json(200, boost::json::object{{"error", "none"}}), true, 200,
       "none", false, 0},
      {"200 JSON array", Answer::json(200, boost::json::array{1, 2, 3}), true, 200, "<none>", true,
       0},
      {"204 empty", Answer::empty(204), true, 204, "<none>", false, 0},
      {"401 JSON", Answer::error(401, "登录失效"), false, 401, "登录失效", false, net::kBadStatus},
      {"401 JSON with a challenge",
       Answer::error(401, "登录失效").withHeader("WWW-Authenticate", "Token realm=\"Application\""),
       false, 401, "登录失效", false, net::kBadStatus},
      {"500 HTML", Answer::raw(500, "<h1>error</h1>", "text/html"), false, 500, "<none>", false,
       net::kBadStatus},
      {"200 HTML", Answer::raw(200, "<p>hi</p>", "text/html"), false, 200, "<none>", false,
       net::kUnacceptableContentType},
      {"200 broken JSON", Answer::raw(200, "{\"a\":", "application/json"), false, 200, "<none>",
       false, net::kInvalidJson},
      {"200 JSON with a Latin-1 byte in a text",
       Answer::raw(200, "{\"error\": \"Z\xfcrich\"}", "application/json"), true, 200, "Z\xfcrich",
       false, 0},
      {"302 is not followed", Answer::empty(302).withHeader("Location", "/api/v2/elsewhere"), false,
       302, "<none>", false, net::kBadStatus},
  };
  for (const auto& c : cases) {
    server.script("GET", "/api/v2/outcome", c.answer);
    const Outcome outcome = send(Method::Get, "/api/v2/outcome");
    // One request for each row: a retry after the 500, a second try after the 401 challenge or a
    // followed redirect would raise the count. The log is cleared straight after, so the next row
    // starts from zero.
    EXPECT_EQ(server.receivedCount(), 1u) << c.what;
    server.clearLog();
    EXPECT_FALSE(outcome.calledBeforeSendReturned) << c.what;
    EXPECT_TRUE(outcome.onMainThread) << c.what;
    EXPECT_EQ(outcome.succeeded, c.succeeded) << c.what;
    EXPECT_EQ(outcome.status, c.status) << c.what;
    EXPECT_TRUE(outcome.headers.has_value()) << c.what;
    EXPECT_EQ(text(outcome.body, "error"), c.bodyError) << c.what;
    EXPECT_EQ(outcome.body && outcome.body->is_array(), c.arrayBody) << c.what;
    if (!c.succeeded) {
      EXPECT_EQ(outcome.error.code, c.errorCode) << c.what;
      // An answer that arrived and was turned down has this domain; requests that got no answer or
      // were never sent use other domains, checked in later tests.
      EXPECT_EQ(outcome.error.domain, QLatin1String(net::kResponseErrorDomain)) << c.what;
    }
  }
}

TEST_F(HttpClientTest, ResponseHeaderFieldsAreHandedOver) {
  server.script("GET", "/api/v2/list",
                Answer::json(200, boost::json::object{})
                    .withHeader("x-page", "2")
                    .withHeader("X-Total-Pages", "5"));
  const Outcome outcome = send(Method::Get, "/api/v2/list");
  ASSERT_TRUE(outcome.succeeded);
  // Both lookups use a different case from the one the broker was given, as header names are
  // case-insensitive in HTTP.
  EXPECT_EQ(net::headerValue(*outcome.headers, "X-Page"), "2");
  EXPECT_EQ(net::headerValue(*outcome.headers, "x-total-pages"), "5");
}

TEST_F(HttpClientTest, AnOversizedBodyFailsInsteadOfBeingHeld) {
  // Each body is an empty JSON array padded with spaces, so it is valid JSON and only its size can
  // make it fail: 409602 and 204802 bytes against a cap of 262144.
  client.setMaxBodySize(256 * 1024);
  const std::string big = "[" + std::string(400 * 1024, ' ') + "]";
  const std::string fits = "[" + std::string(200 * 1024, ' ') + "]";
  server.script("GET", "/big", Answer::raw(200, big, "application/json"));
  server.script("GET", "/big-chunked", Answer::raw(200, big, "application/json").inChunks());
  server.script("GET", "/fits-chunked", Answer::raw(200, fits, "application/json").inChunks());

  // A chunked answer announces no total length, so passing the cap can be noticed only while bytes
  // arrive. The status is known by then and still reported, but no part of the body is handed
  // over.
  for (const char* path : {"/big", "/big-chunked"}) {
    const Outcome outcome = send(Method::Get, path);
    EXPECT_FALSE(outcome.succeeded) << path;
    EXPECT_EQ(outcome.error.code, net::kBodyTooLarge) << path;
    EXPECT_EQ(outcome.status, 200) << path;
    EXPECT_FALSE(outcome.body) << path;
  }
  const Outcome fitting = send(Method::Get, "/fits-chunked");
  EXPECT_TRUE(fitting.succeeded);
  EXPECT_TRUE(fitting.body && fitting.body->is_array());
}

// JSON lists compress far better than 40 to 1; past 10 MiB Qt's own bomb check used to fail them
// ("Decompression failed") although the client's cap is larger. Compressed or not, one cap.
TEST_F(HttpClientTest, ACompressedBodyIsHeldToTheSameCapAsAPlainOne) {
  std::string orders = "{\"orders\":[";
  while (orders.size() < 12 * 1024 * 1024)
    orders += R"({"id":700001,"side_name":"买入","status_name":"已成交","qty":1000},)";
  // Each item ends with a comma; the last comma is overwritten by the closing bracket, since JSON
  // allows no trailing comma.
  orders.back() = ']';
  orders += "}";
  // With its two brackets this text is two bytes over the default cap, but a run of spaces
  // compresses to a tiny fraction of that. The request can fail with kBodyTooLarge only if the
  // decoded bytes are counted.
  const std::string tooLarge = "[" + std::string(net::HttpClient::kDefaultMaxBodySize, ' ') + "]";
  server.script("GET", "/api/v2/orders",
                Answer::raw(200, broker::gzip(orders), "application/json")
                    .withHeader("Content-Encoding", "gzip"));
  server.script("GET", "/too-large",
                Answer::raw(200, broker::gzip(tooLarge), "application/json")
                    .withHeader("Content-Encoding", "gzip"));

  const Outcome listed = send(Method::Get, "/api/v2/orders");
  EXPECT_TRUE(listed.succeeded) << listed.error.message.toStdString();
  ASSERT_TRUE(listed.body && listed.body->is_object());
  // An item takes 72 bytes in UTF-8, so 12 MiB hold about 174,700 of them; a list cut short by
  // much would fall below this bound.
  EXPECT_GT(listed.body->as_object().at("orders").as_array().size(), 100000u);

  const Outcome bomb = send(Method::Get, "/too-large");
  EXPECT_FALSE(bomb.succeeded);
  EXPECT_EQ(bomb.error.code, net::kBodyTooLarge) << bomb.error.message.toStdString();
}

TEST_F(HttpClientTest, NoServerGivesStatusZeroAndNoHeaderFields) {
  int closedPort = 0;
  {
    // The broker lives only to obtain a port number. It must be gone before the request is sent,
    // or the connection would be accepted.
    broker::Server gone;
    closedPort = gone.port();
  }
  client.setBaseUrl(QUrl(QString("http://127.0.0.1:%1").arg(closedPort)));
  const Outcome outcome = send(Method::Get, "/api/v2/check_versions");
  EXPECT_TRUE(outcome.done);
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_FALSE(outcome.calledBeforeSendReturned);
  // An Outcome starts with status -1, so 0 shows that the failure callback really passed it. With
  // no response there are no header fields either, which is different from an empty list.
  EXPECT_EQ(outcome.status, 0);
  EXPECT_FALSE(outcome.headers.has_value());
  EXPECT_FALSE(outcome.body);
  EXPECT_EQ(outcome.error.domain, QLatin1String(net::kTransportErrorDomain));
}

TEST_F(HttpClientTest, MultipartPutCarriesTextPartsThenTheFile) {
  server.script("PUT", "/api/v2/users/avatar", Answer::json(200, boost::json::object{}));
  // The length is given because the data contains zero bytes: without it QByteArray would stop
  // after the first four. The line break and dashes inside look like the start of a delimiter line
  // and must reach the broker unchanged.
  const QByteArray jpeg("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\r\n--", 16);
  const net::Params params{{"note", "头像"}};
  const Outcome outcome =
      sendMultipart(Method::Put, "/api/v2/users/avatar", &params,
                    {jpeg, "avatar", "avatar.jpg", "avatar/jpeg"}, {{"X-Access-Token", "t0k3n"}});
  EXPECT_TRUE(outcome.succeeded);
  const auto request = onlyReceived();
  EXPECT_EQ(request.method, "PUT");
  EXPECT_EQ(request.header("X-Access-Token"), "t0k3n");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. A
  // missing header becomes an empty string and fails it.
  EXPECT_EQ(request.header("Content-Type").value_or("").rfind("multipart/form-data; boundary=", 0),
            0u);
  ASSERT_EQ(request.parts.size(), 2u);
  EXPECT_EQ(request.parts[0].name, "note");
  EXPECT_EQ(request.parts[0].bytes, "头像");
  EXPECT_EQ(request.parts[1].name, "avatar");
  EXPECT_EQ(request.parts[1].filename, "avatar.jpg");
  EXPECT_EQ(request.parts[1].contentType, "avatar/jpeg");
  EXPECT_EQ(request.parts[1].bytes, jpeg.toStdString());
}

TEST_F(HttpClientTest, ARequestThatCannotBeBuiltFailsLaterWithoutBeingSent) {
  // Three requests that are wrong before anything is sent: a file part with no content type, a
  // file on a GET, and a relative path on a client that has no base URL.
  const Outcome noType =
      sendMultipart(Method::Post, "/api/v2/upload", nullptr, {"x", "avatar", "a.jpg", ""});
  const Outcome getWithFile =
      sendMultipart(Method::Get, "/api/v2/upload", nullptr, {"x", "avatar", "a.jpg", "image/jpeg"});
  // The fixture's client already has a base URL, so this case needs its own. The fixture's waiting
  // helper is private and works for its own send calls, so the Outcome is filled in by hand here.
  net::HttpClient unbound;
  Outcome noBase;
  unbound.send(
      Method::Get, "/api/v2/x", nullptr, nullptr,
      [&](int status, const net::HeaderFields* headers, net::Body, const net::Error& error) {
        noBase.done = true;
        noBase.status = status;
        noBase.error = error;
        EXPECT_EQ(headers, nullptr);
      });
  // The hand-written callback doesn't set calledBeforeSendReturned, which stays false in the loop
  // below; this line makes that check for the third case.
  EXPECT_FALSE(noBase.done) << "never synchronous";
  ASSERT_TRUE(rt::runUntil([&] { return noBase.done; }));

  const std::pair<Outcome, int> failures[] = {{noType, net::kInvalidFilePart},
                                              {getWithFile, net::kMethodWithoutBody},
                                              {noBase, net::kInvalidUrl}};
  for (const auto& [outcome, code] : failures) {
    EXPECT_FALSE(outcome.succeeded) << code;
    EXPECT_FALSE(outcome.calledBeforeSendReturned) << code;
    EXPECT_EQ(outcome.status, 0) << code;
    EXPECT_FALSE(outcome.headers.has_value()) << code;
    EXPECT_EQ(outcome.error.code, code);
    EXPECT_EQ(outcome.error.domain, QLatin1String(net::kRequestErrorDomain)) << code;
  }
  EXPECT_EQ(server.receivedCount(), 0u);
}

TEST_F(HttpClientTest, ARequestWithoutCallbacksIsStillSent) {
  server.script("POST", "/api/v2/accounts/online", Answer::json(201, boost::json::object{}));
  // With no callback to wait for, the number of requests in flight is polled until it falls back
  // to zero.
  client.send(Method::Post, "/api/v2/accounts/online", nullptr, nullptr, nullptr);
  EXPECT_TRUE(rt::runUntil([&] { return client.requestsInFlight() == 0; }));
  EXPECT_EQ(server.receivedCount(), 1u);
}

TEST_F(HttpClientTest, TheActivityIndicatorShowsWhileRequestsRun) {
  // This is the process-wide indicator that the client reports to, so whatever is changed on it
  // here has to be put back at the end.
  auto& indicator = net::ActivityIndicator::shared();
  indicator.setEnabled(true);
  std::vector<bool> shown;
  indicator.setVisibilityHandler([&](bool visible) { shown.push_back(visible); });
  server.script("GET", "/slow", Answer::json(200, boost::json::object{}).after(0.2));

  bool done = false;
  client.send(
      Method::Get, "/slow", nullptr, [&](int, const net::HeaderFields&, net::Body) { done = true; },
      nullptr);
  // The count goes up inside send, before the event loop has run.
  EXPECT_EQ(indicator.activityCount(), 1);
  EXPECT_TRUE(indicator.isVisible());
  ASSERT_TRUE(rt::runUntil([&] { return done; }));
  EXPECT_EQ(indicator.activityCount(), 0);
  EXPECT_EQ(shown, (std::vector<bool>{true, false}));
  // The indicator outlives this test and the handler refers to the local vector, so activity in a
  // later test would write to a destroyed object.
  indicator.setVisibilityHandler(nullptr);
  indicator.setEnabled(false);
}

TEST_F(HttpClientTest, AFailureIsLoggedWithoutHeaderValuesOrBodies) {
  server.script("POST", "/api/v2/orders", Answer::raw(500, "boom", "text/plain"));
  rt::LogCapture log;
  const net::Params order{{"password", "hunter2"}};
  send(Method::Post, "/api/v2/orders", &order, {{"X-Access-Token", "s3cr3t-token"}});
  // One failure gives one line. Method, path and status must be in it, while the token and the
  // password sent above must not.
  ASSERT_EQ(log.lines().size(), 1);
  const QString line = log.lines().front();
  EXPECT_TRUE(line.contains("POST")) << line.toStdString();
  EXPECT_TRUE(line.contains("/api/v2/orders")) << line.toStdString();
  EXPECT_TRUE(line.contains("500")) << line.toStdString();
  EXPECT_FALSE(line.contains("s3cr3t-token"));
  EXPECT_FALSE(line.contains("hunter2"));
}

}  // namespace
