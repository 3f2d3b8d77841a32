// A signed-out token opens nothing, a password reset signs nobody in, and one account sees of
// another only what the community pages show.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/tools/broker/broker_fixture.h"
#include "tests/tools/broker/raw_connection.h"

namespace {

using brokertest::BrokerFixture;
using brokertest::jsonOf;
using brokertest::RawConnection;

// Adds the realtime side to the broker fixture: an API token gives a realtime token, which
// /realtime/auth exchanges for a session id that opens streams. Each test has its own broker, so
// revoked tokens and changed passwords do not reach the next one.
class AccessTest : public BrokerFixture {
 protected:
  // Answers an empty text when the request fails or the API token is refused.
  std::string realtimeToken(const std::string& token) {
    auto account = get("/api/v2/accounts", token);
    if (!account || account->status != 200) return {};
    return std::string(jsonOf(account).at("wilddog_token").as_string());
  }
  httplib::Result realtimeSignIn(const std::string& realtimeToken) {
    return http.Post("/realtime/auth", "{\"token\":\"" + realtimeToken + "\"}", "application/json");
  }
  // An empty token sends no token header, which is how a signed-out reader is played. The set
  // ignores the order of the list, and an answer without an orders array throws and so fails the
  // test.
  std::set<long long> orderIds(const std::string& target, const std::string& token = {}) {
    std::set<long long> ids;
    const auto list = jsonOf(get(target, token));
    for (const auto& order : list.at("orders").as_array())
      ids.insert(order.as_object().at("id").as_int64());
    return ids;
  }
};

// Three credentials come from one sign-in: the API token, the realtime token and the stream
// session. All are obtained and the stream is opened before signing out, so that each can be shown
// to stop working afterwards.
TEST_F(AccessTest, SigningOutRevokesTheApiTokenAndTheRealtimeToken) {
  const Account member = signIn("nophone");
  const std::string oldRealtime = realtimeToken(member.token);
  auto session = realtimeSignIn(oldRealtime);
  ASSERT_EQ(session->status, 200);
  const std::string sessionId(jsonOf(session).at("session").as_string());
  // The stream stays open after its first event, so it gets a connection of its own rather than
  // holding up the shared client, which the requests below still need.
  RawConnection stream(server.port());
  stream.send("GET /realtime/stream?path=accounts/" + std::to_string(member.id) +
              " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + sessionId + "\r\n\r\n");
  // Waiting for the first event makes sure the stream is really running before the sign-out;
  // otherwise the count of zero at the end could come from a stream that never opened.
  ASSERT_NE(stream.readUntilContains("event: put").find("event: put"), std::string::npos);

  ASSERT_EQ(del("/api/v2/users/logout", member.token)->status, 200);

  struct Route {
    const char* method;
    const char* target;
  };
  // Reads and writes are both covered. Signing out again is in the list too, and a revoked token
  // is refused there like anywhere else.
  const Route routes[] = {
      {"GET", "/api/v2/accounts"},
      {"GET", "/api/v2/orders"},
      {"GET", "/api/v2/orders/active_orders"},
      {"GET", "/api/v2/users/detail"},
      {"GET", "/api/v2/users/share"},
      {"POST", "/api/v2/orders"},
      {"POST", "/api/v2/accounts/online"},
      {"PUT", "/api/v2/users"},
      {"DELETE", "/api/v2/holds/sell?symbol=EUR%2FUSD"},
      {"DELETE", "/api/v2/orders/cancel?ord_id=1"},
      {"DELETE", "/api/v2/users/logout"},
  };
  for (const Route& route : routes) {
    // A std::string, because == on two char pointers would compare addresses and not the text.
    const std::string method = route.method;
    // One form serves every POST row; whatever a route makes of these fields, the answer expected
    // is 401 for the token.
    auto answer = method == "GET" ? get(route.target, member.token)
                  : method == "POST"
                      ? post(route.target, "qty=1&product_id=101&side=1&ord_type=1", member.token)
                  : method == "PUT" ? put(route.target, "summary=x", member.token)
                                    : del(route.target, member.token);
    EXPECT_EQ(answer->status, 401) << route.method << " " << route.target;
  }
  // The old realtime token buys no new session, and the session it bought earlier opens no new
  // stream; these are separate checks because either could survive alone.
  EXPECT_EQ(realtimeSignIn(oldRealtime)->status, 401);
  EXPECT_EQ(http.Get("/realtime/stream?path=accounts/" + std::to_string(member.id),
                     {{"Authorization", "Bearer " + sessionId}})
                ->status,
            401);
  // The rest of the stream is read before counting, so the count is taken after the connection has
  // been followed to its end.
  stream.readAll();
  EXPECT_EQ(server.realtimeStreamCount(), 0u) << "the open account stream was cut";

  const Account again = signIn("nophone");
  EXPECT_NE(again.token, member.token) << "a new sign-in, a new token";
  const std::string newRealtime = realtimeToken(again.token);
  EXPECT_NE(newRealtime, oldRealtime);
  EXPECT_EQ(realtimeSignIn(newRealtime)->status, 200);
  // Asked again after the new sign-in, as that must not bring the account's earlier token back to
  // life.
  EXPECT_EQ(get("/api/v2/accounts", member.token)->status, 401) << "the old one stays revoked";
  EXPECT_EQ(get("/api/v2/accounts", demoToken)->status, 200) << "other accounts go on";
}

// The reset answers with the user but without a token, so the new password has to be used in a
// sign-in of its own, which answers 201.
TEST_F(AccessTest, APasswordResetSignsNobodyIn) {
  auto reset = put("/api/v2/users/update_password_with_code",
                   "phone=13800138000&code=123456&password=fresh99&password_confirmation=fresh99");
  ASSERT_EQ(reset->status, 200) << reset->body;
  const auto user = jsonOf(reset).at("user").as_object();
  EXPECT_EQ(user.at("id"), demoId);
  EXPECT_FALSE(user.contains("authentication_token"));
  EXPECT_EQ(post("/api/v2/users/login", "login=demo&password=fresh99")->status, 201);

  EXPECT_EQ(put("/api/v2/users/update_password_with_code",
                "email=demo@example.com&code=654321&password=other99&password_confirmation=other99")
                ->status,
            422)
      << "a wrong code";
  // The code is the one accepted above, so the 404 can only come from the phone; the case before
  // it has a known address and a wrong code, and gets 422.
  EXPECT_EQ(put("/api/v2/users/update_password_with_code",
                "phone=13900000000&code=123456&password=other99&password_confirmation=other99")
                ->status,
            404)
      << "nobody has that phone";

  // The fixed code belongs to the demo and the tests; a store without it accepts no code.
  server.withStore([](broker::Store& store) { store.records.verificationCode.reset(); });
  // The same phone and code were accepted at the start of the test, so the refusal is down to the
  // store no longer having a code.
  EXPECT_EQ(put("/api/v2/users/update_password_with_code",
                "phone=13800138000&code=123456&password=other99&password_confirmation=other99")
                ->status,
            422);
  EXPECT_EQ(post("/api/v2/users/verify_code", "code=123456")->status, 422);
}

TEST_F(AccessTest, AnotherAccountsOrdersShowOnlyWhatItFilled) {
  // The demo user has filled 700001 and 700003, works 700002 and 700005, and withdrew 700004.
  const std::string demoOrders = "/api/v2/users/" + std::to_string(demoId) + "/orders";
  const std::set<long long> filled = {700001, 700003};
  EXPECT_EQ(orderIds(demoOrders), filled) << "signed out";
  EXPECT_EQ(orderIds(demoOrders, signIn("nophone").token), filled) << "another account";
  // The account's own token adds the working and withdrawn orders to the two filled ones. The
  // parentheses keep the commas of the braced list from splitting the macro's arguments.
  EXPECT_EQ(orderIds(demoOrders, demoToken),
            (std::set<long long>{700001, 700002, 700003, 700004, 700005}))
      << "the account itself";
}

}  // namespace
