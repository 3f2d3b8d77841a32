/*
 * Runs the realtime client against a broker in the same process, over real connections. A
 * reference names a node; observing it opens a stream, whose events are merged into a local value
 * that is handed whole to the node's observers. Signing in exchanges a token for a session that
 * later streams carry, and lost or refused streams are tried again after a growing delay. The
 * service is shared, so the fixture resets it around each test, while each test has a broker of
 * its own. Tests about delays take over the clock, so waiting for a reconnection means advancing
 * it.
 */
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>
#include <memory>
#include <vector>

#include "platform/runtime/clock.h"
#include "platform/runtime/event_loop.h"
#include "platform/runtime/log.h"
#include "platform/services/realtime_reference.h"
#include "platform/services/realtime_service.h"
#include "tools/broker/answer.h"
#include "tools/broker/server.h"

namespace {

using svc::RealtimeReference;
using svc::RealtimeService;
using svc::RealtimeSnapshot;

boost::json::value json(const char* text) {
  return boost::json::parse(text);
}

// The values one observer was handed, in order.
struct Seen {
  // Copies, so earlier entries stay as they were when later events change the node.
  std::vector<boost::json::value> values;
  std::vector<QString> keys;

  // The returned block points at this object, so a Seen must stay where it is, and alive, for as
  // long as the block may be called.
  RealtimeReference::ValueBlock block() {
    return [this](const RealtimeSnapshot& snapshot) {
      values.push_back(*snapshot.valueInExportFormat());
      keys.push_back(snapshot.key());
    };
  }
};

// `done` is separate from the other two so that "not answered yet" can be told from an answer. A
// success fills `data`, a refusal `error`.
struct AuthOutcome {
  bool done = false;
  std::optional<svc::RealtimeError> error;
  std::shared_ptr<const svc::RealtimeAuthData> data;

  RealtimeReference::AuthCompletion completion() {
    return [this](const std::optional<svc::RealtimeError>& e,
                  std::shared_ptr<const svc::RealtimeAuthData> d) {
      done = true;
      error = e;
      data = std::move(d);
    };
  }
};

broker::ServerOptions quickKeepAlive() {
  broker::ServerOptions options;
  options.realtimeKeepAlive = 0.05;  // the broker notices closed streams quickly
  return options;
}

// The broker is constructed before the constructor's body resets the service, and the destructor's
// body resets it again while the broker still runs.
class RealtimeClientTest : public ::testing::Test {
 protected:
  RealtimeClientTest() : server(quickKeepAlive()) { service().resetForTesting(); }
  ~RealtimeClientTest() override { service().resetForTesting(); }

  static RealtimeService& service() { return RealtimeService::shared(); }

  // Makes a separate reference on each call, even for the same path, which the test about removing
  // observers relies on. An empty path names the root.
  std::shared_ptr<RealtimeReference> ref(const QString& path) const {
    return RealtimeReference::withUrl(QString::fromStdString(server.baseUrl()) + "/" + path);
  }

  // The count is the total since the Seen was made, not the number of new values.
  static bool waitFor(const Seen& seen, std::size_t count) {
    return rt::runUntil([&] { return seen.values.size() >= count; }, 10);
  }

  // Counts connection attempts as the broker saw them, refused ones included, and leaves out
  // sign-in and sign-out requests. openStreamCount would miss an attempt that has already been
  // closed again.
  std::vector<broker::ReceivedRequest> streamRequests() const {
    std::vector<broker::ReceivedRequest> found;
    for (const auto& request : server.received()) {
      if (request.path == "/realtime/stream") found.push_back(request);
    }
    return found;
  }

  broker::Server server;
};

TEST_F(RealtimeClientTest, ObserverGetsTheCurrentValueThenEveryChangeAtOrAboveOrBelowTheNode) {
  server.realtimeSet("products/eur-usd", json(R"({"price":1.1,"t":1})"));
  Seen seen;
  // The reference is a temporary that goes away after this statement; the observation has to live
  // on without it.
  ref("products/eur-usd")->observeValue(seen.block());
  EXPECT_TRUE(seen.values.empty()) << "never inside observeValue";

  ASSERT_TRUE(waitFor(seen, 1));
  EXPECT_EQ(seen.values[0], json(R"({"price":1.1,"t":1})"));
  EXPECT_EQ(seen.keys[0], "eur-usd");

  // Only the price is written, yet the observer gets the whole node with "t" still in it.
  server.realtimeSet("products/eur-usd/price", json("1.2"));
  ASSERT_TRUE(waitFor(seen, 2));
  EXPECT_EQ(seen.values[1], json(R"({"price":1.2,"t":1})"));

  server.realtimeSet("products/gbp-usd", json(R"({"price":1.3})"));  // a sibling: nothing
  // Written one level above, this replaces the node entirely, so "t" is gone from the third value.
  // That this is the third value also shows that the sibling's change was not delivered.
  server.realtimeSet("products", json(R"({"eur-usd":{"price":1.4}})"));
  ASSERT_TRUE(waitFor(seen, 3));
  EXPECT_EQ(seen.values[2], json(R"({"price":1.4})"));

  // Writing null deletes the node, and the observer is told with a null value.
  server.realtimeSet("products/eur-usd", json("null"));
  ASSERT_TRUE(waitFor(seen, 4));
  EXPECT_TRUE(seen.values[3].is_null());
  EXPECT_EQ(seen.values.size(), 4u);
}

TEST_F(RealtimeClientTest, AnAbsentNodeIsDeliveredAsNull) {
  Seen seen;
  ref("products/none")->observeValue(seen.block());
  ASSERT_TRUE(waitFor(seen, 1));
  EXPECT_TRUE(seen.values[0].is_null());
}

TEST_F(RealtimeClientTest, ALaterObserverOfALiveNodeGetsItsValueWithoutANewStream) {
  server.realtimeSet("products/x", json(R"({"price":1})"));
  Seen first;
  Seen second;
  auto reference = ref("products/x");
  reference->observeValue(first.block());
  ASSERT_TRUE(waitFor(first, 1));
  // Forgets the first observer's stream request, so any request found below would belong to the
  // second.
  server.clearLog();

  reference->observeValue(second.block());
  ASSERT_TRUE(waitFor(second, 1));
  // Comes from the value the client already holds for the live node.
  EXPECT_EQ(second.values[0], json(R"({"price":1})"));
  EXPECT_TRUE(streamRequests().empty());
  EXPECT_EQ(service().openStreamCount(), 1);

  server.realtimeSet("products/x/price", json("2"));
  ASSERT_TRUE(waitFor(second, 2));
  ASSERT_TRUE(waitFor(first, 2));
  // Exactly two: the second observer's arrival did not hand the first one its value again.
  EXPECT_EQ(first.values.size(), 2u);
}

TEST_F(RealtimeClientTest, RemoveAllObserversRemovesOnlyThoseOfThatReference) {
  server.realtimeSet("products/x", json(R"({"price":1})"));
  // Two references to the same node, so removal has to go by reference and not by path.
  auto a = ref("products/x");
  auto b = ref("products/x");
  Seen seenA1;
  Seen seenA2;
  Seen seenB;
  a->observeValue(seenA1.block());
  a->observeValue(seenA2.block());
  b->observeValue(seenB.block());
  ASSERT_TRUE(waitFor(seenA1, 1) && waitFor(seenA2, 1) && waitFor(seenB, 1));
  EXPECT_EQ(service().observerCount(), 3);

  a->removeAllObservers();
  EXPECT_EQ(service().observerCount(), 1);
  server.realtimeSet("products/x/price", json("2"));
  // Once `seenB` has the change it has been handed out, so the unchanged counts of the other two
  // mean they were really skipped.
  ASSERT_TRUE(waitFor(seenB, 2));
  EXPECT_EQ(seenA1.values.size(), 1u);
  EXPECT_EQ(seenA2.values.size(), 1u);

  b->removeAllObservers();
  EXPECT_EQ(service().observerCount(), 0);
  // The last observer's removal closes the stream at once on the client's side. The broker finds
  // out a little later, which is why its own count is waited for.
  EXPECT_EQ(service().openStreamCount(), 0);
  EXPECT_TRUE(rt::runUntil([&] { return server.realtimeStreamCount() == 0; }, 10))
      << "the connection is really closed";
}

// The first callback removes both observers while the service is handing out the value. The second
// was due in the same round and must not be called any more.
TEST_F(RealtimeClientTest, ObserversMayRemoveObserversWhileTheyAreCalled) {
  auto reference = ref("products/x");
  Seen later;
  int calls = 0;
  reference->observeValue([&](const RealtimeSnapshot&) {
    ++calls;
    reference->removeAllObservers();
  });
  reference->observeValue(later.block());
  ASSERT_TRUE(rt::runUntil([&] { return calls == 1; }, 10));
  // Lets a delivery that is still queued happen, so the empty list below means something.
  rt::runUntilIdle();
  EXPECT_TRUE(later.values.empty()) << "removed before its turn";
  EXPECT_EQ(service().observerCount(), 0);
  EXPECT_EQ(service().openStreamCount(), 0);
}

TEST_F(RealtimeClientTest, OfflineClosesStreamsAndOnlineRedeliversTheCurrentValue) {
  server.realtimeSet("products/x", json(R"({"price":1})"));
  Seen seen;
  ref("products/x")->observeValue(seen.block());
  ASSERT_TRUE(waitFor(seen, 1));

  RealtimeReference::goOffline();
  // Going offline closes the streams but keeps the observers, which goOnline needs for opening
  // them again.
  EXPECT_EQ(service().openStreamCount(), 0);
  server.realtimeSet("products/x/price", json("2"));
  Seen whileOffline;
  // An observer added while offline has to wait; it gets its first value after goOnline.
  ref("products/x")->observeValue(whileOffline.block());

  RealtimeReference::goOnline();
  ASSERT_TRUE(waitFor(seen, 2));
  ASSERT_TRUE(waitFor(whileOffline, 1));
  // The change made in between is not replayed as a separate event: two values in all, the second
  // being the current one.
  EXPECT_EQ(seen.values.size(), 2u) << "nothing arrived while offline";
  EXPECT_EQ(seen.values[1], json(R"({"price":2})"));
  EXPECT_EQ(whileOffline.values[0], json(R"({"price":2})"));
}

TEST_F(RealtimeClientTest, ADroppedStreamReconnectsAfterABackOffThatDoublesUpToItsBound) {
  // Back-off timers move with this clock, while the network goes on in real time under runUntil.
  // No attempt can therefore happen before the test advances the clock.
  rt::ManualClockScope clock;
  server.realtimeSet("products/x", json(R"({"price":1})"));
  Seen seen;
  ref("products/x")->observeValue(seen.block());
  ASSERT_TRUE(waitFor(seen, 1));

  server.dropStreams();
  ASSERT_TRUE(rt::runUntil([&] { return service().openStreamCount() == 0; }, 10));
  server.realtimeSet("products/x/price", json("2"));
  // The first delay is half a second: nothing has happened at 0.49, and at 0.51 the stream is open
  // again.
  clock.advance(0.49);
  EXPECT_EQ(service().openStreamCount(), 0);
  clock.advance(0.02);
  EXPECT_EQ(service().openStreamCount(), 1);
  ASSERT_TRUE(waitFor(seen, 2));
  EXPECT_EQ(seen.values[1], json(R"({"price":2})")) << "the current value, redelivered";

  // While the database refuses, each attempt waits twice as long, up to 30 s.
  server.refuseRealtime(true);
  // The value received above has put the delay back to its start, so the list below begins with
  // 0.5 again.
  server.dropStreams();
  ASSERT_TRUE(rt::runUntil([&] { return service().openStreamCount() == 0; }, 10));
  // A refusal can be answered while the clock still moves through the step that made the
  // attempt, so the next attempt may fall due a little before that step's end: each check allows
  // for it, and an attempt is counted by the requests the database received, since a refused one
  // may be closed again before the step ends.
  for (const double delay : {0.5, 1.0, 2.0, 4.0, 8.0, 16.0, 30.0, 30.0}) {
    // Taken before the clock moves, so the one further request is the attempt of this round.
    const std::size_t attempts = streamRequests().size();
    // Stops a quarter second short and then goes 0.01 past the delay: for 4.0 the steps end at
    // 3.75 and 4.01. The last two rows are equal because the doubling from 16 is held at 30.
    clock.advance(delay - 0.25);
    EXPECT_EQ(service().openStreamCount(), 0) << "too early for the attempt after " << delay;
    EXPECT_EQ(streamRequests().size(), attempts) << "too early for the attempt after " << delay;
    clock.advance(0.26);
    EXPECT_TRUE(rt::runUntil([&] { return streamRequests().size() == attempts + 1; }, 10))
        << "attempt after " << delay;
    // The next delay starts when this attempt has ended. Advancing the clock earlier would move it
    // before there is a timer to run out.
    ASSERT_TRUE(rt::runUntil([&] { return service().openStreamCount() == 0; }, 10));
  }
  EXPECT_EQ(seen.values.size(), 2u);

  // A stream that delivers the node's value starts the back-off over.
  server.refuseRealtime(false);
  // The last refusal left a delay of 30 behind, so one more step of that length is needed before
  // the database can answer.
  clock.advance(30.01);
  ASSERT_TRUE(waitFor(seen, 3));
  server.dropStreams();
  ASSERT_TRUE(rt::runUntil([&] { return service().openStreamCount() == 0; }, 10));
  // Enough only if the delay is back at half a second; a continued back-off would still have close
  // to 30 to go.
  clock.advance(0.51);
  EXPECT_EQ(service().openStreamCount(), 1);
  ASSERT_TRUE(waitFor(seen, 4));
}

TEST_F(RealtimeClientTest, MalformedEventsAreLoggedAndSkipped) {
  rt::ManualClockScope clock;  // the scripted stream ends; no reconnection during the test
  rt::LogCapture log;
  // The first four events are bad in different ways: no JSON, no object, a path that is a number,
  // and no data. The good ones build up the node between a keep-alive and a comment, which must
  // change nothing. The "/c/d" event uses CRLF and splits its JSON over two data lines, which the
  // event-stream format joins with a newline.
  server.script(
      "GET", "/realtime/stream",
      broker::Answer::raw(200,
                          "event: put\ndata: not json\n\n"
                          "event: put\ndata: [1]\n\n"
                          "event: put\ndata: {\"path\":5,\"data\":1}\n\n"
                          "event: put\ndata: {\"path\":\"/\"}\n\n"
                          "event: put\ndata: {\"path\":\"/\",\"data\":{\"a\":1}}\n\n"
                          "event: keep-alive\ndata: null\n\n"
                          ": a comment\n"
                          "event: put\ndata: {\"path\":\"/b\",\"data\":2}\n\n"
                          "event: put\r\ndata: {\"path\":\"/c/d\",\r\ndata: \"data\":3}\r\n\r\n"
                          "event: put\ndata: {\"path\":\"/a\",\"data\":{}}\n\n",
                          "text/event-stream"));
  Seen seen;
  ref("products/x")->observeValue(seen.block());
  // Waiting for the stream's end as well ensures that every event has been read, so the exact
  // count below would catch an extra value.
  ASSERT_TRUE(rt::runUntil(
      [&] { return seen.values.size() >= 4 && service().openStreamCount() == 0; }, 10));
  ASSERT_EQ(seen.values.size(), 4u);
  EXPECT_EQ(seen.values[0], json(R"({"a":1})"));
  EXPECT_EQ(seen.values[1], json(R"({"a":1,"b":2})"));
  // Writing to "/c/d" creates the missing parent "c" on the way.
  EXPECT_EQ(seen.values[2], json(R"({"a":1,"b":2,"c":{"d":3}})"));
  // An empty object counts as nothing there, so "a" disappears instead of staying as {}.
  EXPECT_EQ(seen.values[3], json(R"({"b":2,"c":{"d":3}})"));
  int malformed = 0;
  for (const QString& line : log.lines())
    malformed += line.contains("malformed") ? 1 : 0;
  EXPECT_EQ(malformed, 4);
}

TEST_F(RealtimeClientTest, AStreamThatIsNotAnEventStreamIsRetried) {
  rt::ManualClockScope clock;
  // The status is 200, so it is the content type that makes the client give up this stream.
  server.script("GET", "/realtime/stream", broker::Answer::raw(200, "{}", "application/json"));
  Seen seen;
  ref("products/x")->observeValue(seen.block());
  ASSERT_TRUE(rt::runUntil([&] { return streamRequests().size() == 1; }, 10));
  ASSERT_TRUE(rt::runUntil([&] { return service().openStreamCount() == 0; }, 10));
  // From here on the broker answers as a real database. The node was never set, so the value that
  // finally arrives is null.
  server.clearScripts();
  clock.advance(0.51);
  ASSERT_TRUE(waitFor(seen, 1));
  EXPECT_TRUE(seen.values[0].is_null());
}

TEST_F(RealtimeClientTest, SignInUnlocksTheUsersOwnNodesWithoutExposingTheToken) {
  // Made for user "7", which is the uid expected back and the owner of the node under accounts.
  const std::string token = server.issueRealtimeToken("7");
  server.realtimeSet("accounts/7", json(R"({"account_value":100})"));
  rt::LogCapture log;
  auto root = ref("");
  AuthOutcome outcome;
  root->authWithCustomToken(QString::fromStdString(token), outcome.completion());
  EXPECT_FALSE(outcome.done) << "never inside the call";
  ASSERT_TRUE(rt::runUntil([&] { return outcome.done; }, 10));
  ASSERT_FALSE(outcome.error);
  ASSERT_TRUE(outcome.data);
  EXPECT_EQ(outcome.data->uid, "7");

  // Observed after the sign-in has been answered, so the very first stream request already carries
  // the session.
  Seen seen;
  root->child("accounts/7")->observeValue(seen.block());
  ASSERT_TRUE(waitFor(seen, 1));
  EXPECT_EQ(seen.values[0], json(R"({"account_value":100})"));

  const auto requests = streamRequests();
  ASSERT_EQ(requests.size(), 1u);
  const auto authorization = requests[0].header("Authorization");
  ASSERT_TRUE(authorization);
  // Searching backwards from position 0 can match only at the start, so this means "begins with
  // Bearer".
  EXPECT_EQ(authorization->rfind("Bearer ", 0), 0u);
  EXPECT_EQ(authorization->find(token), std::string::npos) << "a session, not the token";
  EXPECT_EQ(requests[0].target, "/realtime/stream?path=accounts/7");
  for (const QString& line : log.lines()) {
    EXPECT_FALSE(line.contains(QString::fromStdString(token))) << line.toStdString();
    // Cuts off the 7 characters of "Bearer ", leaving the session itself, which must stay out of
    // the log just like the token.
    EXPECT_FALSE(line.contains(QString::fromStdString(authorization->substr(7))))
        << line.toStdString();
  }
}

TEST_F(RealtimeClientTest, SignInRefusalsComeBackAsErrors) {
  struct Case {
    const char* name;
    QString url;
    QString token;
    bool refusing;
    int code;
  };
  const QString base = QString::fromStdString(server.baseUrl());
  // The second and third rows use the same token: while the database refuses, the result is a
  // network error and not a verdict on the token. The last row has a scheme the client does not
  // accept.
  const Case cases[] = {
      {"empty token", base, "", false, svc::kRealtimeInvalidToken},
      {"unknown token", base, "wd-unknown", false, svc::kRealtimeInvalidToken},
      {"database refusing", base, "wd-unknown", true, svc::kRealtimeNetwork},
      {"not a database address", "ftp://127.0.0.1/x", "wd-unknown", false,
       svc::kRealtimeInvalidUrl},
  };
  for (const Case& c : cases) {
    server.refuseRealtime(c.refusing);
    AuthOutcome outcome;
    RealtimeReference::withUrl(c.url)->authWithCustomToken(c.token, outcome.completion());
    // Even the errors that could be told from the arguments alone are delivered after the call has
    // returned.
    EXPECT_FALSE(outcome.done) << c.name;
    ASSERT_TRUE(rt::runUntil([&] { return outcome.done; }, 10)) << c.name;
    ASSERT_TRUE(outcome.error) << c.name;
    EXPECT_EQ(outcome.error->code, c.code) << c.name;
    EXPECT_FALSE(outcome.data) << c.name;
  }
  server.refuseRealtime(false);
}

TEST_F(RealtimeClientTest, WithoutASignInAUsersNodeIsRefusedAndKeptTrying) {
  // The retry waits for this clock, so exactly one refused request can be counted before the
  // sign-in.
  rt::ManualClockScope clock;
  server.realtimeSet("accounts/7", json(R"({"account_value":100})"));
  Seen seen;
  ref("accounts/7")->observeValue(seen.block());
  ASSERT_TRUE(rt::runUntil([&] { return streamRequests().size() == 1; }, 10));
  ASSERT_TRUE(rt::runUntil([&] { return service().openStreamCount() == 0; }, 10));
  EXPECT_TRUE(seen.values.empty());

  // Signing in later lets the next attempt through.
  AuthOutcome outcome;
  ref("")->authWithCustomToken(QString::fromStdString(server.issueRealtimeToken("7")),
                               outcome.completion());
  ASSERT_TRUE(rt::runUntil([&] { return outcome.done; }, 10));
  // Passes the first delay of half a second; the attempt made then uses the new session.
  clock.advance(0.51);
  ASSERT_TRUE(waitFor(seen, 1));
}

TEST_F(RealtimeClientTest, UnauthEndsTheSignInAndItsStreams) {
  rt::ManualClockScope clock;
  server.realtimeSet("accounts/7", json(R"({"account_value":100})"));
  auto root = ref("");
  AuthOutcome outcome;
  root->authWithCustomToken(QString::fromStdString(server.issueRealtimeToken("7")),
                            outcome.completion());
  ASSERT_TRUE(rt::runUntil([&] { return outcome.done; }, 10));
  Seen seen;
  root->child("accounts/7")->observeValue(seen.block());
  ASSERT_TRUE(waitFor(seen, 1));
  // Drops the signed-in stream's request, so the first one found below is the one made after
  // signing out.
  server.clearLog();

  root->unauth();
  // The stream reopens at once without the sign-in, and the database refuses it.
  ASSERT_TRUE(rt::runUntil([&] { return streamRequests().size() == 1; }, 10));
  // The reopened stream must not carry the old session.
  EXPECT_FALSE(streamRequests()[0].header("Authorization"));
  ASSERT_TRUE(rt::runUntil([&] { return service().openStreamCount() == 0; }, 10));
  server.realtimeSet("accounts/7/account_value", json("200"));
  // Long enough for the half-second retry, which is refused as well, so the changed account value
  // never reaches the observer.
  clock.advance(1);
  ASSERT_TRUE(rt::runUntil([&] { return service().openStreamCount() == 0; }, 10));
  EXPECT_EQ(seen.values.size(), 1u);

  // Telling the database to forget the session is sent without waiting for its answer, so it
  // may reach the server after the streams have settled.
  const auto told = [&] {
    // The request has to carry the session, as that is what tells the database which one to
    // forget.
    for (const auto& request : server.received())
      if (request.path == "/realtime/unauth" && request.header("Authorization")) return true;
    return false;
  };
  EXPECT_TRUE(rt::runUntil(told, 10)) << "the database is told to forget the session";
}

TEST_F(RealtimeClientTest, ASignOutBeforeTheSignInAnswersCancelsIt) {
  rt::ManualClockScope clock;
  server.realtimeSet("accounts/7", json(R"({"account_value":100})"));
  auto root = ref("");
  AuthOutcome outcome;
  root->authWithCustomToken(QString::fromStdString(server.issueRealtimeToken("7")),
                            outcome.completion());
  // Called before the event loop runs again, so the answer to the sign-in cannot have been handled
  // yet.
  root->unauth();
  ASSERT_TRUE(rt::runUntil([&] { return outcome.done; }, 10));
  ASSERT_TRUE(outcome.error);
  // The completion is still called, with an error of its own, so a caller waiting for it is not
  // left hanging.
  EXPECT_EQ(outcome.error->code, svc::kRealtimeCancelled);
  EXPECT_FALSE(outcome.data);

  Seen seen;
  root->child("accounts/7")->observeValue(seen.block());
  ASSERT_TRUE(rt::runUntil([&] { return streamRequests().size() == 1; }, 10));
  // A late success must not sign the user in after all: the stream opened afterwards goes out
  // without a session.
  EXPECT_FALSE(streamRequests()[0].header("Authorization")) << "the answer was not taken";
}

}  // namespace
