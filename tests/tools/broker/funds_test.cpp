// Money paid into and out of an account outside trading, and the verified name each account
// keeps, as the funds screens will read them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/tools/broker/broker_fixture.h"
#include "tools/broker/accounts.h"

namespace {

using brokertest::BrokerFixture;
using brokertest::jsonOf;
using brokertest::number;

// Checks that money credited to or debited from an account shows at once in the stored balance,
// the realtime account node and the answer of /api/v2/accounts. The helpers change the store
// through creditAccount and debitAccount and hand back their verdict, while nodeValue and
// answeredValue read the figures from outside the store. The money tests note the figures first,
// move money, then compare with what they noted, so they do not depend on the demo's starting
// amounts. The last test posts an identity for one member and looks in the store for where it was
// kept.
class FundsTest : public BrokerFixture {
 protected:
  // The node as written at the fixture's still clock, not at the server's start.
  FundsTest() {
    server.withStore([&](broker::Store& store) { publishAccount(store, demoId); });
  }

  bool credit(long long userId, double dollars) {
    bool done = false;
    server.withStore([&](broker::Store& store) { done = creditAccount(store, userId, dollars); });
    return done;
  }
  bool debit(long long userId, double dollars) {
    bool done = false;
    server.withStore([&](broker::Store& store) { done = debitAccount(store, userId, dollars); });
    return done;
  }
  double nodeValue(const char* key) {
    return number(realtime("accounts/" + std::to_string(demoId)).at(key));
  }
  double answeredValue() {
    return number(jsonOf(get("/api/v2/accounts", demoToken)).at("account_value"));
  }
};

// The clock stands still, so the holdings' floating profit does too: every move of the figures
// is the money paid in or out.
TEST_F(FundsTest, ADepositCreditMovesTheBalanceAndTheAccountNodeAtOnce) {
  const double balance = balanceOf(demoId);
  const double value = nodeValue("account_value");
  const double sum = nodeValue("numAccSum");
  const double usedMargin = nodeValue("used_margin");
  // The node and the HTTP answer must agree before money moves, or the later comparisons would mix
  // two different starting points. The tolerance is half a cent.
  EXPECT_NEAR(answeredValue(), value, 0.005);

  ASSERT_TRUE(credit(demoId, 250.5));
  EXPECT_DOUBLE_EQ(balanceOf(demoId), balance + 250.5);
  EXPECT_NEAR(nodeValue("account_value"), value + 250.5, 0.005) << "no price step needed";
  EXPECT_NEAR(nodeValue("numAccSum"), sum + 250.5, 0.005);
  EXPECT_DOUBLE_EQ(nodeValue("used_margin"), usedMargin);
  EXPECT_NEAR(answeredValue(), value + 250.5, 0.005);

  ASSERT_TRUE(debit(demoId, 100));
  // Still measured from the balance read at the start: 250.5 in and 100 out leave 150.5.
  EXPECT_DOUBLE_EQ(balanceOf(demoId), balance + 150.5);
  EXPECT_NEAR(nodeValue("account_value"), value + 150.5, 0.005);
}

TEST_F(FundsTest, AnAmountThatIsNoAmountOrAnUnknownAccountMovesNothing) {
  struct Case {
    const char* name;
    long long user;
    double dollars;
  };
  // NaN makes every ordered comparison false and infinity is greater than zero, so a plain sign
  // check could miss either one.
  const Case cases[] = {
      {"negative", demoId, -10},
      {"not a number", demoId, std::numeric_limits<double>::quiet_NaN()},
      {"infinite", demoId, std::numeric_limits<double>::infinity()},
      {"an account nobody holds", 99999, 10},
  };
  const double balance = balanceOf(demoId);
  // The node's whole text is kept, so a change in any field shows, not just in the value.
  const std::string node = server.realtimeJson("accounts/" + std::to_string(demoId));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(credit(c.user, c.dollars));
    EXPECT_FALSE(debit(c.user, c.dollars));
  }
  EXPECT_EQ(balanceOf(demoId), balance);
  EXPECT_EQ(server.realtimeJson("accounts/" + std::to_string(demoId)), node);
}

TEST_F(FundsTest, EachAccountKeepsItsOwnVerifiedName) {
  std::string memberToken;
  server.withStore([&](broker::Store& store) { memberToken = store.members.at(0).token; });
  const std::string form = "name=%E6%9D%8E%E5%9B%9B&id_num=110101199001011234";
  EXPECT_EQ(post("/api/v2/identities", form)->status, 401);
  auto verified = post("/api/v2/identities", form, memberToken);
  ASSERT_EQ(verified->status, 201) << verified->body;
  EXPECT_EQ(jsonOf(verified).at("identity").as_object().at("name"), "李四");

  server.withStore([](broker::Store& store) {
    EXPECT_FALSE(store.account.identity) << "the demo user is still to be verified";
    // Stops the lambda before the lines below read through an empty identity.
    ASSERT_TRUE(store.members.at(0).account.identity);
    EXPECT_EQ(store.members.at(0).account.identity->name, "李四");
    EXPECT_EQ(store.members.at(0).account.identity->id_num, "110101199001011234");
  });
}

}  // namespace
