/*
 * Checks realtime data at two levels: on the hub itself, and through the HTTP endpoints of a
 * running server. The hub tests set nodes and then pull what one stream heard with next(), whose
 * text puts() turns into path and data pairs. The endpoint tests trade a token for a session at
 * /realtime/auth and send that session as a Bearer header when they open a stream. The last test
 * publishes the demo data and compares the realtime nodes with the product record served over
 * plain HTTP.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include "tools/broker/realtime_demo.h"
#include "tools/broker/realtime_hub.h"
#include "tools/broker/server.h"
#include "tools/broker/store.h"

namespace {

using broker::RealtimeHub;

// Parsing throws on malformed text, so a mistyped literal fails the test instead of comparing as
// null.
boost::json::value json(const char* text) {
  return boost::json::parse(text);
}

// The "put" events of one answer of next(), as {path, data} pairs.
std::vector<std::pair<std::string, boost::json::value>> puts(const std::string& text) {
  std::vector<std::pair<std::string, boost::json::value>> found;
  std::size_t at = 0;
  // The marker "data: " is six characters long, so the JSON starts at at + 6 and runs to the
  // newline. After "event: put\n" the marker stands at 11 and the JSON at 17. Going on from the
  // newline keeps the search from finding the same event again; it relies on the JSON of an event
  // taking a single line.
  while ((at = text.find("data: ", at)) != std::string::npos) {
    const std::size_t end = text.find('\n', at);
    const auto event = boost::json::parse(text.substr(at + 6, end - at - 6)).as_object();
    found.emplace_back(std::string(event.at("path").as_string()), event.at("data"));
    at = end;
  }
  return found;
}

TEST(RealtimeHubTest, AStreamStartsWithItsNodeAndHearsOfChangesAboveAndBelowOnly) {
  RealtimeHub hub(0.05);
  hub.set("accounts/7", json(R"({"account_value":1,"101":{"qty":2}})"));
  auto stream = hub.openStream("accounts/7", std::nullopt);
  std::string text;
  ASSERT_EQ(hub.next(*stream, text), RealtimeHub::Next::Events);
  ASSERT_EQ(puts(text).size(), 1u);
  EXPECT_EQ(puts(text)[0].first, "/");
  EXPECT_EQ(puts(text)[0].second, json(R"({"account_value":1,"101":{"qty":2}})"));

  // The stream hears this with a path relative to its own node: accounts/7/101/qty arrives as
  // /101/qty.
  hub.set("accounts/7/101/qty", json("3"));                   // below
  hub.set("accounts/8", json(R"({"account_value":5})"));      // a sibling: nothing
  hub.set("accounts/7/account_value", json("1"));             // unchanged: nothing
  // This replaces all of accounts, so holding 101 and the sibling accounts/8 go with it. The
  // stream hears only its own part, as a new value at "/", and removing 101 on the next line has
  // nothing left to change.
  hub.set("accounts", json(R"({"7":{"account_value":2}})"));  // above
  hub.set("accounts/7/101", json("null"));                    // already gone: nothing
  ASSERT_EQ(hub.next(*stream, text), RealtimeHub::Next::Events);
  const auto events = puts(text);
  // Two events, without the initial one read earlier: next() replaces the text it is given and
  // does not append to it.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].first, "/101/qty");
  EXPECT_EQ(events[0].second, json("3"));
  EXPECT_EQ(events[1].first, "/");
  EXPECT_EQ(events[1].second, json(R"({"account_value":2})"));

  EXPECT_EQ(hub.next(*stream, text), RealtimeHub::Next::KeepAlive);
  EXPECT_EQ(text, ":\n\n");
  // An empty object counts as no value. Since accounts/7 was the last child of accounts, the
  // parent disappears as well, and the stream is told null.
  hub.set("accounts/7", json("{}"));
  EXPECT_TRUE(hub.get("accounts").is_null()) << "parents left empty go too";
  ASSERT_EQ(hub.next(*stream, text), RealtimeHub::Next::Events);
  EXPECT_TRUE(puts(text)[0].second.is_null());
}

TEST(RealtimeHubTest, ReadRulesKeepUsersToTheirOwnNodes) {
  struct Case {
    const char* path;
    std::optional<std::string> uid;
    bool readable;
  };
  // Products are open to anyone. Under accounts and orders the second segment must equal the
  // user's id, which also opens the nodes below it. The bare parent and the root are refused even
  // to a signed-in user, because reading them would show the nodes of other users.
  const Case cases[] = {
      {"products/eur-usd", std::nullopt, true},
      {"accounts/7", std::nullopt, false},
      {"accounts/7", "7", true},
      {"accounts/7/101", "7", true},
      {"accounts/7", "8", false},
      {"orders/7", "7", true},
      {"orders", "7", false},
      {"", "7", false},
      {"/", std::nullopt, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RealtimeHub::mayRead(broker::splitRealtimePath(c.path), c.uid), c.readable)
        << c.path << " as " << c.uid.value_or("nobody");
  }
}

TEST(RealtimeHubTest, SessionsComeFromIssuedTokensAndSigningOutCutsTheirStreams) {
  RealtimeHub hub(5);
  EXPECT_FALSE(hub.signIn("wd-unknown"));
  EXPECT_FALSE(hub.signIn(""));
  const auto session = hub.signIn(hub.issueToken("7"));
  ASSERT_TRUE(session);
  EXPECT_EQ(session->uid, "7");
  EXPECT_EQ(hub.uidOfSession(session->id), "7");

  auto own = hub.openStream("accounts/7", session->id);
  auto anonymous = hub.openStream("products/x", std::nullopt);
  std::string text;
  // Both streams take their initial event here, so that the later calls have none left to return
  // and can report the drop.
  hub.next(*own, text);
  hub.next(*anonymous, text);
  hub.signOut(session->id);
  EXPECT_FALSE(hub.uidOfSession(session->id));
  EXPECT_EQ(hub.next(*own, text), RealtimeHub::Next::Dropped);

  hub.dropStreams();
  EXPECT_EQ(hub.next(*anonymous, text), RealtimeHub::Next::Dropped);
  hub.closeStream(own);
  hub.closeStream(anonymous);
  EXPECT_EQ(hub.streamCount(), 0u);

  // A stream opened after the earlier ones were closed, to show that a shutdown is told apart from
  // a drop: Stopped and not Dropped.
  auto late = hub.openStream("products/x", std::nullopt);
  hub.shutdown();
  EXPECT_EQ(hub.next(*late, text), RealtimeHub::Next::Stopped);
}

class RealtimeEndpointTest : public ::testing::Test {
 protected:
  RealtimeEndpointTest() : http("127.0.0.1", server.port()) {}

  httplib::Result signIn(const std::string& token) {
    return http.Post("/realtime/auth",
                     boost::json::serialize(boost::json::object{{"token", token}}),
                     "application/json");
  }

  // Declared before http because members are built in this order and the constructor reads
  // server.port() to set up the client. It is also destroyed after the client.
  broker::Server server;
  httplib::Client http;
};

TEST_F(RealtimeEndpointTest, SignInAnswersASessionForTheTokensUser) {
  std::string token;
  std::string uid;
  server.withStore([&](broker::Store& store) {
    token = store.account.wilddog_token;
    uid = std::to_string(store.user.id);
  });
  auto signedIn = signIn(token);
  ASSERT_TRUE(signedIn);
  EXPECT_EQ(signedIn->status, 200);
  const auto answer = boost::json::parse(signedIn->body).as_object();
  // The uid is a JSON string here, although the store keeps the id as a number.
  EXPECT_EQ(answer.at("uid"), uid.c_str());
  EXPECT_FALSE(answer.at("session").as_string().empty());

  EXPECT_EQ(signIn("wd-unknown")->status, 401);
  EXPECT_EQ(http.Post("/realtime/auth", "not json", "application/json")->status, 400);
  // From here even the token that signed in above is turned away, with 503 instead of the 401 for
  // an unknown token.
  server.refuseRealtime(true);
  EXPECT_EQ(signIn(token)->status, 503);
}

TEST_F(RealtimeEndpointTest, StreamsCheckTheSessionAndTheReadRules) {
  const std::string token = server.issueRealtimeToken("7");
  const std::string session =
      std::string(boost::json::parse(signIn(token)->body).at("session").as_string());
  const httplib::Headers withSession = {{"Authorization", "Bearer " + session}};
  struct Case {
    const char* target;
    httplib::Headers headers;
    int status;
  };
  // No session, or a session of another user, gives 403; a session the hub does not know gives
  // 401. All of these are refused, so a plain Get() returns; an accepted stream stays open and
  // needs the receiver used below.
  const Case cases[] = {
      {"/realtime/stream?path=accounts/7", {}, 403},
      {"/realtime/stream?path=accounts/8", withSession, 403},
      {"/realtime/stream?path=accounts/7", {{"Authorization", "Bearer nope"}}, 401},
      {"/realtime/stream", {}, 400},
      {"/realtime/elsewhere", {}, 404},
  };
  for (const Case& c : cases) {
    auto result = http.Get(c.target, c.headers);
    ASSERT_TRUE(result) << c.target;
    EXPECT_EQ(result->status, c.status) << c.target;
  }

  server.realtimeSet("accounts/7", json(R"({"account_value":1})"));
  std::string received;
  // The receiver returns false once a blank line has ended the first event, which makes the client
  // cancel the request. The result then counts as an error, so the test checks the received text
  // and not a status.
  auto streamed = http.Get("/realtime/stream?path=accounts/7", withSession,
                           [&](const char* data, std::size_t length) {
                             received.append(data, length);
                             return received.find("\n\n") == std::string::npos;
                           });
  EXPECT_EQ(received, "event: put\ndata: {\"path\":\"/\",\"data\":{\"account_value\":1}}\n\n");

  EXPECT_EQ(http.Post("/realtime/unauth", withSession, "{}", "application/json")->status, 200);
  EXPECT_EQ(http.Get("/realtime/stream?path=accounts/7", withSession)->status, 401)
      << "the session is gone";
}

TEST_F(RealtimeEndpointTest, TheDemoPublishesTicksAndTheDemoAccount) {
  std::string uid;
  server.withStore([&](broker::Store& store) {
    // The clock is held still so that newer tick times in the second publish cannot come from time
    // passing.
    store.clock = [] { return 1.7e9; };
    uid = std::to_string(store.user.id);
  });
  broker::publishDemoRealtime(server);
  const auto tick = boost::json::parse(server.realtimeJson("products/eur-usd")).as_object();
  EXPECT_EQ(tick.at("symbol"), "EUR/USD");
  EXPECT_GT(tick.at("price").to_number<double>(), 0);

  const auto account = boost::json::parse(server.realtimeJson("accounts/" + uid)).as_object();
  EXPECT_GT(account.at("account_value").to_number<double>(), 0);
  int holdings = 0;
  // An account node mixes plain values such as account_value with one object per holding, so the
  // members that are objects are counted as holdings.
  for (const auto& member : account) {
    if (const auto* hold = member.value().if_object()) {
      ++holdings;
      EXPECT_TRUE(hold->contains("symbol"));
      EXPECT_NE(hold->at("qty").to_number<double>(), 0);
    }
  }
  EXPECT_GE(holdings, 2);
  // The demo user's latest order, a working stop order.
  const auto order = boost::json::parse(server.realtimeJson("orders/" + uid)).as_object();
  EXPECT_EQ(order.at("status_name"), "已报");
  EXPECT_EQ(order.at("ord_type"), 3);

  // The product record carries its latest tick's time; every publish is a price step whose
  // ticks are newer, though the clock stands still.
  const double t = tick.at("t").to_number<double>();
  // Product 101 is the same instrument as the node products/eur-usd, so both must carry the same
  // time.
  const auto record = boost::json::parse(http.Get("/api/v2/products/101")->body).as_object();
  EXPECT_EQ(record.at("product").as_object().at("t").to_number<double>(), t);
  broker::publishDemoRealtime(server);
  const auto next = boost::json::parse(server.realtimeJson("products/eur-usd")).as_object();
  EXPECT_GT(next.at("t").to_number<double>(), t);
}

}  // namespace
