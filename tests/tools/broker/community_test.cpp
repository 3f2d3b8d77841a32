// The traders, who follows whom, and the order routes' time stamps, as the community, discovery
// and message screens read them.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/tools/broker/broker_fixture.h"
#include "tools/broker/social_sign.h"

namespace {

using brokertest::BrokerFixture;
using brokertest::jsonOf;

// Keeps the order of the records; the follow test depends on that when it looks for the newest
// fans at the end.
std::vector<long long> idsOf(const boost::json::array& records) {
  std::vector<long long> ids;
  for (const auto& record : records)
    ids.push_back(record.as_object().at("id").as_int64());
  return ids;
}

bool has(const std::vector<long long>& ids, long long id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Seconds since the epoch of a service stamp "yyyy-MM-dd'T'HH:mm:ss+hhmm".
std::optional<double> stampSeconds(const std::string& text) {
  // Compiled once, at the first call. The whole text has to match, so a local stamp with a blank
  // in place of "T" and no offset gives `nullopt`.
  static const std::regex shape(R"((\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)([+-])(\d\d)(\d\d))");
  std::smatch parts;
  if (!std::regex_match(text, parts, shape)) return std::nullopt;
  std::tm utc{};
  // `tm` counts years from 1900 and months from 0, so 2024-03 is stored as 124 and 2.
  utc.tm_year = std::stoi(parts[1]) - 1900;
  utc.tm_mon = std::stoi(parts[2]) - 1;
  utc.tm_mday = std::stoi(parts[3]);
  utc.tm_hour = std::stoi(parts[4]);
  utc.tm_min = std::stoi(parts[5]);
  utc.tm_sec = std::stoi(parts[6]);
  // Hours and minutes of the offset in seconds: "+0800" gives (8 * 60 + 0) * 60 = 28800.
  const int offset = (std::stoi(parts[8]) * 60 + std::stoi(parts[9])) * 60;
  // `timegm` takes the fields as UTC, so a stamp from east of it comes out too late by its offset,
  // which is taken off again. 1970-01-01T08:00:00+0800 gives 28800 - 28800 = 0.
  return double(timegm(&utc)) - (parts[7] == "+" ? offset : -offset);
}

// Adds a second account and the list of traders to the demo account of the base fixture.
// Everything is copied out of the store once, in the constructor, so the tests can compare answers
// with it without going back to the store. `traders` keeps the store's order, and tests pick from
// it by position.
class CommunityTest : public BrokerFixture {
 protected:
  CommunityTest() {
    server.withStore([this](broker::Store& store) {
      // `at` throws when the store has no member, which stops a test at its setup and not at some
      // later comparison.
      memberToken = store.members.at(0).token;
      memberId = store.members.at(0).user.id;
      for (const auto& trader : store.records.traders)
        traders.push_back(trader.id);
    });
  }

  // Reads one list route and reduces it to ids. The status check cannot be an `ASSERT`, which only
  // works in functions returning void; on an error answer the lookup of `key` then throws unless
  // the body has such a list.
  std::vector<long long> list(const std::string& target, const std::string& key,
                              const std::string& token = {}) {
    auto answer = get(target, token);
    EXPECT_EQ(answer->status, 200) << target;
    return idsOf(jsonOf(answer).at(key).as_array());
  }
  std::vector<long long> followeesOf(long long id) {
    // The largest page size these tests ask for. Fan and followee lists must fit on one page,
    // because no second page is read.
    return list("/api/v2/users/" + std::to_string(id) + "/followees?per_page=100", "users");
  }
  std::vector<long long> followersOf(long long id) {
    return list("/api/v2/users/" + std::to_string(id) + "/followers?per_page=100", "users");
  }

  std::string memberToken;
  long long memberId = 0;
  std::vector<long long> traders;
};

TEST_F(CommunityTest, EveryTraderButOneHasAPictureAndAllButTheNewcomerTradeSeveralProducts) {
  EXPECT_GE(traders.size(), 36u);
  const std::string base = server.baseUrl();
  // The test counts exceptions instead of naming the traders, so the demo data may change who they
  // are but not how many.
  int withoutPicture = 0;
  int withoutOrders = 0;
  int withTenProducts = 0;
  for (long long id : traders) {
    SCOPED_TRACE(id);
    const std::string path = "/api/v2/users/" + std::to_string(id);
    const auto user = jsonOf(get(path, demoToken)).at("user").as_object();
    const std::string avatar(user.at("avatar_url").as_string());
    const auto products = jsonOf(get(path + "/trade_products")).at("products").as_array().size();
    withTenProducts += products == 10 ? 1 : 0;
    if (products == 0) {
      ++withoutOrders;
      EXPECT_FALSE(user.contains("last_order_at")) << "no trade, no last trade";
    } else {
      // With the branch above this leaves no trader with exactly one product: either none at all
      // or at least two.
      EXPECT_GE(products, 2u);
    }
    if (avatar.empty()) {
      ++withoutPicture;
      continue;
    }
    ASSERT_EQ(avatar, base + "/avatars/" + std::to_string(id) + ".png");
    // The address in the record is absolute while `get` takes a path, so the base is cut off. The
    // equality just checked guarantees that the text starts with it.
    auto picture = get(avatar.substr(base.size()));
    ASSERT_EQ(picture->status, 200);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
    // The first four bytes of the PNG signature. The hex escape ends before "P" because that
    // letter is no hex digit.
    EXPECT_EQ(picture->body.substr(0, 4), "\x89PNG");
  }
  EXPECT_EQ(withoutPicture, 1);
  EXPECT_EQ(withoutOrders, 1);
  EXPECT_GE(withTenProducts, 1);
}

TEST_F(CommunityTest, AFollowIsTheTokensAccountsAndOnlyOfATrader) {
  struct Case {
    const char* name;
    std::string token;
    std::string id;
    int status;
  };
  // Has to be a trader whom neither account follows at the start; otherwise the rows expecting 201
  // would get 422.
  const std::string trader = std::to_string(traders.at(2));
  // The rows run in order against one server and build on each other: "again" is refused only
  // because the row before it succeeded, and the last row shows that this refusal is per account.
  const Case cases[] = {
      {"no token", "", trader, 401},
      {"a token nobody holds", "not-a-token", trader, 401},
      {"oneself", demoToken, std::to_string(demoId), 404},
      {"another account, not a trader", demoToken, std::to_string(memberId), 404},
      {"nobody", demoToken, "99999", 404},
      {"not an id", demoToken, "abc", 404},
      {"a trader", demoToken, trader, 201},
      {"the same trader again", demoToken, trader, 422},
      {"the same trader by another account", memberToken, trader, 201},
  };
  // Read before any follow is posted, as the baseline for counts and for the two lists that must
  // stay unchanged.
  const auto fansBefore = followersOf(traders.at(2));
  const auto demoFansBefore = followersOf(demoId);
  const auto memberFansBefore = followersOf(memberId);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(post("/api/v2/users/" + c.id + "/follow", "", c.token)->status, c.status);
  }
  auto fans = followersOf(traders.at(2));
  // Two of the nine rows succeed, so exactly two fans are added; the repeated follow must not add
  // a third. New fans go to the end in the order they followed, the demo user first.
  EXPECT_EQ(fans.size(), fansBefore.size() + 2);
  EXPECT_EQ(fans.at(fans.size() - 2), demoId);
  EXPECT_EQ(fans.back(), memberId);
  EXPECT_EQ(followersOf(demoId), demoFansBefore) << "a refused follow follows nobody";
  EXPECT_EQ(followersOf(memberId), memberFansBefore);

  EXPECT_EQ(del("/api/v2/users/" + trader + "/unfollow")->status, 401);
  EXPECT_EQ(del("/api/v2/users/" + trader + "/unfollow", memberToken)->status, 200);
  // The first unfollow removed the link, so the same call now finds nothing to remove.
  EXPECT_EQ(del("/api/v2/users/" + trader + "/unfollow", memberToken)->status, 404);
  EXPECT_TRUE(has(followeesOf(demoId), traders.at(2))) << "another account's unfollow is his";
  EXPECT_FALSE(has(followeesOf(memberId), traders.at(2)));
}

TEST_F(CommunityTest, EveryUserHasFolloweesAndFansAndTheTwoListsAgree) {
  std::vector<long long> users = traders;
  users.push_back(demoId);
  users.push_back(memberId);
  for (long long id : users) {
    SCOPED_TRACE(id);
    const auto followees = followeesOf(id);
    const auto fans = followersOf(id);
    EXPECT_FALSE(followees.empty());
    EXPECT_FALSE(fans.empty());
    // Reads the same link from its other end: whoever `id` follows must list `id` among his fans.
    // Since the outer loop visits the traders and both accounts, their followee lists are all
    // checked this way.
    for (long long followee : followees)
      EXPECT_TRUE(has(followersOf(followee), id)) << followee;
    EXPECT_FALSE(has(followees, id)) << "nobody follows himself";
  }
}

TEST_F(CommunityTest, FolloweeOrdersAreThoseOfWhomTheTokensAccountFollows) {
  const auto memberFollows = followeesOf(memberId);
  ASSERT_FALSE(memberFollows.empty());
  auto ordersOf = [&](const std::string& token) {
    std::vector<long long> users;
    auto answer = get("/api/v2/users/followee_orders?per_page=100", token);
    EXPECT_EQ(answer->status, 200);
    // Kept in a variable because the loop refers to an array inside it; iterating over a temporary
    // would leave that reference dangling.
    const auto body = jsonOf(answer);
    for (const auto& order : body.at("orders").as_array())
      users.push_back(order.as_object().at("user").as_object().at("id").as_int64());
    return users;
  };
  const auto memberSees = ordersOf(memberToken);
  // Without at least one order the loop below would pass without checking anything.
  ASSERT_FALSE(memberSees.empty());
  for (long long user : memberSees)
    EXPECT_TRUE(has(memberFollows, user)) << user;
  for (long long user : ordersOf(demoToken))
    EXPECT_TRUE(has(followeesOf(demoId), user)) << user;
  EXPECT_EQ(get("/api/v2/users/followee_orders")->status, 401);
}

// The trading tab's rows read a local "yyyy-MM-dd HH:mm:ss"; the feed, a master's orders, the
// trade messages and a user's `last_order_at` read the service stamp.
TEST_F(CommunityTest, EachOrderRouteWritesTheStampItsScreenReads) {
  // Differs from the service stamp by a blank in place of "T" and by the missing offset, so no
  // text can match both forms.
  const std::regex local(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)");
  struct Case {
    std::string target;
    std::string token;
    bool serviceStamp;
  };
  const std::string demoOrders = "/api/v2/users/" + std::to_string(demoId) + "/orders";
  // The demo user's orders appear through two routes, by user id and by token, and each has its
  // own form. That pair is compared order by order further down.
  const Case cases[] = {
      {"/api/v2/orders/feeds?per_page=100", "", true},
      {"/api/v2/users/" + std::to_string(traders.at(0)) + "/orders", "", true},
      {demoOrders, "", true},
      {"/api/v2/users/followee_orders", demoToken, true},
      {"/api/v2/orders", demoToken, false},
      {"/api/v2/orders/active_orders", demoToken, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const auto orders = jsonOf(get(c.target, c.token)).at("orders").as_array();
    ASSERT_FALSE(orders.empty());
    for (const auto& order : orders) {
      const std::string stamp(order.as_object().at("last_updated").as_string());
      if (c.serviceStamp) {
        // An empty optional counts as false, so this checks the full shape of the stamp, offset
        // included.
        EXPECT_TRUE(stampSeconds(stamp)) << stamp;
      } else {
        EXPECT_TRUE(std::regex_match(stamp, local)) << stamp;
      }
    }
  }

  // The two forms name the same instant.
  const auto asService = jsonOf(get(demoOrders, demoToken)).at("orders").as_array();
  const auto asLocal = jsonOf(get("/api/v2/orders", demoToken)).at("orders").as_array();
  ASSERT_EQ(asService.size(), asLocal.size());
  for (const auto& order : asLocal) {
    const auto& fields = order.as_object();
    // Orders are paired by id, not by position, so the comparison does not depend on both routes
    // sorting alike.
    const auto same = std::find_if(asService.begin(), asService.end(), [&](const auto& other) {
      return other.as_object().at("id") == fields.at("id");
    });
    ASSERT_NE(same, asService.end());
    // Compares instants and not text: the service stamp brings its own offset, and the local one
    // is read by the broker's own parser.
    EXPECT_EQ(stampSeconds(std::string(same->as_object().at("last_updated").as_string())),
              broker::parseLocalTime(std::string(fields.at("last_updated").as_string())));
  }

  // A placed order answers, and reaches its realtime node, in the trading tab's form.
  auto placed = post("/api/v2/orders", "qty=1&product_id=101&side=1&ord_type=1", demoToken);
  ASSERT_EQ(placed->status, 201) << placed->body;
  EXPECT_TRUE(std::regex_match(
      std::string(jsonOf(placed).at("order").as_object().at("last_updated").as_string()), local));
  EXPECT_TRUE(std::regex_match(
      std::string(realtime("orders/" + std::to_string(demoId)).at("last_updated").as_string()),
      local));

  // A user's last trade is his newest order's stamp.
  for (long long id : {traders.at(0), demoId}) {
    SCOPED_TRACE(id);
    const auto user =
        jsonOf(get("/api/v2/users/" + std::to_string(id), demoToken)).at("user").as_object();
    const auto orders =
        jsonOf(get("/api/v2/users/" + std::to_string(id) + "/orders?per_page=100", demoToken));
    // Starts empty, and `value_or` lets the first order be its own first maximum, so no made-up
    // smallest time is needed. `*at` needs a stamp of the right shape, which the cases above check
    // for both users.
    std::optional<double> newest;
    for (const auto& order : orders.at("orders").as_array()) {
      const auto at = stampSeconds(std::string(order.as_object().at("last_updated").as_string()));
      newest = std::max(newest.value_or(*at), *at);
    }
    // The maximum was computed over the whole list, so this holds whatever order the route lists
    // them in.
    EXPECT_EQ(stampSeconds(std::string(user.at("last_order_at").as_string())), newest);
  }
}

// The rankings list everyone by the month's profit or the overall win rate, one page at a time,
// the demo user among them; a record says `follow` only for the account that asks.
TEST_F(CommunityTest, RankingsAreSortedPagedAndFollowedOnlyByTheTokensAccount) {
  for (const char* kind : {"", "/win"}) {
    SCOPED_TRACE(kind);
    const std::string path = std::string("/api/v2/ranks") + kind;
    // `*kind` is the terminating zero for the empty suffix, which selects the profit figure;
    // "/win" selects the win rate.
    const char* figure = *kind ? "winning_percentage" : "month_profit_rate";
    auto answer = get(path + "?page=1&per_page=30&offset=0");
    ASSERT_EQ(answer->status, 200);
    // The traders plus the demo user. The member account is not ranked, and the full list below
    // has the same count.
    EXPECT_EQ(answer->get_header_value("x-total"), std::to_string(traders.size() + 1));
    const auto page = jsonOf(answer).at("users").as_array();
    ASSERT_EQ(page.size(), 30u);
    // Above any rate, so the first record always passes. Equal neighbours are allowed by the
    // comparison below.
    double previous = 1e9;
    for (const auto& each : page) {
      const auto& user = each.as_object();
      for (const char* key :
           {"id", "name", "avatar_url", "follow", "month_profit_rate", "winning_percentage",
            "month_winning_percentage", "total_profit_rate", "trade_count", "month_trade_count"})
        EXPECT_TRUE(user.contains(key)) << key;
      const double value = user.at(figure).to_number<double>();
      EXPECT_LE(value, previous);
      previous = value;
      EXPECT_FALSE(user.at("follow").as_bool()) << "nobody asks";
    }
    auto everyone = idsOf(jsonOf(get(path + "?per_page=100")).at("users").as_array());
    EXPECT_TRUE(has(everyone, demoId));
    EXPECT_EQ(everyone.size(), traders.size() + 1);
  }
  std::vector<long long> followedByDemo;
  // The ranking's `follow` marks and the demo user's followee list are two views of the same links
  // and must name the same people.
  const auto seenByDemo = jsonOf(get("/api/v2/ranks?per_page=100", demoToken));
  for (const auto& each : seenByDemo.at("users").as_array()) {
    if (each.as_object().at("follow").as_bool())
      followedByDemo.push_back(each.as_object().at("id").as_int64());
  }
  // Both lists are sorted because one comes in ranking order and the other in the order of the
  // followee route.
  std::sort(followedByDemo.begin(), followedByDemo.end());
  auto demoFollows = followeesOf(demoId);
  std::sort(demoFollows.begin(), demoFollows.end());
  EXPECT_EQ(followedByDemo, demoFollows);
  // Pins the demo data: three followees and 25 fans before any test action.
  EXPECT_EQ(demoFollows.size(), 3u);
  EXPECT_EQ(followersOf(demoId).size(), 25u);
}

TEST_F(CommunityTest, AMastersPageAndTheSearchAnswerAnyoneAndTheSearchFindsAccountsToo) {
  const std::string bull = "/api/v2/users/" + std::to_string(traders.at(0));
  auto signedOut = get(bull);
  ASSERT_EQ(signedOut->status, 200);
  EXPECT_FALSE(jsonOf(signedOut).at("user").as_object().at("follow").as_bool());
  // The same record for three askers: without a token and for the member `follow` is false, for
  // the demo user it is true. The flag is thus worked out for each request and not stored with the
  // trader.
  EXPECT_TRUE(jsonOf(get(bull, demoToken)).at("user").as_object().at("follow").as_bool());
  EXPECT_FALSE(jsonOf(get(bull, memberToken)).at("user").as_object().at("follow").as_bool())
      << "another account's follows are his own";

  std::string demoName;
  server.withStore([&](broker::Store& store) { demoName = store.user.name; });
  struct Case {
    std::string name;
    std::string token;
    std::size_t found;
  };
  // The search wants the whole name. The two-character beginning of the trader's name finds
  // nobody, and an empty name finds nobody rather than everybody.
  for (const Case& c : {Case{"金牛先生", "", 1}, Case{"金牛先生", demoToken, 1},
                        Case{demoName, "", 1}, Case{"金牛", "", 0}, Case{"", "", 0}}) {
    SCOPED_TRACE(c.name);
    // The names hold multi-byte characters and have to be percent-encoded before they go into the
    // target. The key is `q[name_eq]` with its brackets escaped.
    auto answer = get("/api/v2/users/search?limit=10&q%5Bname_eq%5D=" +
                          httplib::detail::encode_query_param(c.name),
                      c.token);
    ASSERT_EQ(answer->status, 200);
    const auto users = jsonOf(answer).at("users").as_array();
    // Stops the test on a wrong count, since the next line reads the first record.
    ASSERT_EQ(users.size(), c.found);
    if (c.found) EXPECT_EQ(users[0].as_object().at("name").as_string(), c.name);
  }
}

TEST_F(CommunityTest, TheBullHasTwentyFiveOrdersInGold) {
  // Product 201 is gold. The page size of 100 leaves room to notice a 26th order, which a page of
  // 25 would hide.
  const std::string orders =
      "/api/v2/users/" + std::to_string(traders.at(0)) + "/orders?product_id=201&per_page=100";
  EXPECT_EQ(jsonOf(get(orders)).at("orders").as_array().size(), 25u);
}

}  // namespace
