/*
 * Checks the ranking call that lists users, using rows that pair a call with its expected request,
 * answer and model check. The rows go to both the scripted and the demo runner, and a separate
 * test covers the signed-out case. What varies between the rows is the type text, which decides
 * the end of the path.
 */
#include <boost/json.hpp>

#include "app/api/QVRanksTool.h"
#include "app/api/QVUserModel.h"
#include "app/core/QVAccessToken.h"
#include "tests/app/request_table.h"

namespace {

using requesttable::Probe;
using requesttable::Row;
namespace json = boost::json;

std::vector<Row> rankRows() {
  // The second user has only an id and a name, so the check can show that a missing follow reads
  // as false.
  const auto masters = broker::Answer::json(
      200, json::object{{"users", json::array{{{"id", 10014},
                                               {"name", "量化小王子"},
                                               {"month_profit_rate", 21.4},
                                               {"follow", true},
                                               {"last_order_at", "2026-12-17T01:12:33+0000"}},
                                              {{"id", 10002}, {"name", "金牛先生"}}}}});
  const auto check = [](const Probe& p) {
    const auto users = p.model<QVUsers>();
    ASSERT_TRUE(users);
    ASSERT_EQ(users->users.size(), 2u);
    EXPECT_EQ(users->users[0]->month_profit_rate, 21.4);
    EXPECT_TRUE(users->users[0]->follow);
    EXPECT_EQ(users->users[0]->last_order_at, QStringLiteral("2026-12-17T01:12:33+0000"));
    EXPECT_FALSE(users->users[1]->follow);
  };
  return {
      {"QVRanksTool ranksWithType (profit)",
       [](Probe& p) {
         // A null type adds nothing, leaving the bare /api/v2/ranks path.
         QVRanksTool::ranksWithType(QString(), 1, 30, 0, p.success<QVUsers>(), p.failure(),
                                    p.completion());
       },
       "GET",
       "/api/v2/ranks",
       {{"offset", "0"}, {"page", "1"}, {"per_page", "30"}},
       true,
       masters,
       check},
      {"QVRanksTool ranksWithType (win rate)",
       [](Probe& p) {
         // The type is a path suffix and brings its own slash: "/win" gives /api/v2/ranks/win. It
         // does not appear among the fields.
         QVRanksTool::ranksWithType(QStringLiteral("/win"), 1, 30, 0, p.success<QVUsers>(),
                                    p.failure(), p.completion());
       },
       "GET",
       "/api/v2/ranks/win",
       {{"offset", "0"}, {"page", "1"}, {"per_page", "30"}},
       true,
       masters,
       check},
  };
}

class RanksToolTest : public requesttable::RequestTableTest {};

TEST_F(RanksToolTest, EveryEndpointSendsItsRequestAndMapsItsAnswer) {
  runScripted(rankRows());
}

TEST_F(RanksToolTest, EveryEndpointIsAnsweredByTheDemoBroker) {
  runAgainstDemo(rankRows());
}

// Nothing is scripted here, so the users come from the demo data. The token is cleared before the
// call.
TEST_F(RanksToolTest, SignedOutTheRankingsGoWithoutAToken) {
  QVAccessToken::clear();
  const auto probe = call([](Probe& p) {
    QVRanksTool::ranksWithType(QString(), 1, 30, 0, p.success<QVUsers>(), p.failure(),
                               p.completion());
  });
  // Completion is recorded ahead of success, so code in a completion block cannot count on the
  // success block having run.
  EXPECT_EQ(probe->order, (std::vector<std::string>{"completion", "success"}));
  ASSERT_EQ(server.received().size(), 1u);
  EXPECT_FALSE(server.received()[0].header("X-Access-Token"));
  ASSERT_TRUE(probe->model<QVUsers>());
  EXPECT_FALSE(probe->model<QVUsers>()->users.empty()) << "the demo's masters";
}

}  // namespace
