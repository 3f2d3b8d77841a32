/*
 * Checks the two trading-competition requests, the paged list and the single competition, together
 * with the mapping of their nested ranking. One table of rows serves two tests: the first plays
 * the scripted answers, the second lets the demo broker answer the same calls. Both requests are
 * expected to go out without the access token. A last test asks for a competition that does not
 * exist and follows the failure path.
 */
#include <boost/json.hpp>

#include "app/api/QVMatchTool.h"
#include "app/api/QVTradingCompetition.h"
#include "tests/app/request_table.h"

namespace {

using requesttable::Probe;
using requesttable::Row;
namespace json = boost::json;

// One competition with its ranking nested two levels deep. The second entry deliberately has no
// profit_rate, so that an absent rate can be told from a rate of zero. Both rows embed the record,
// and their checks count on its two ranked users.
json::object rankedCompetition() {
  return {{"id", 7},
          {"title", "新年实盘大赛"},
          {"begin_dt", "2016-12-20"},
          {"end_dt", "2017-01-05"},
          {"state", 1},
          {"image_url", "http://127.0.0.1/c/7.png"},
          {"summary", "<p>赛制</p>"},
          {"trading_competition_users",
           json::array{{{"profit_rate", 12.5},
                        {"user", {{"id", 10002}, {"name", "王者"}, {"avatar_url", "a.png"}}}},
                       {{"user", {{"id", 10003}, {"name", "无收益"}}}}}}};
}

// The false in both rows is the token flag: these requests must not carry one.
std::vector<Row> matchRows() {
  return {
      {"QVMatchTool tradingCompetitionsWithPage",
       [](Probe& p) {
         // The large page size must be written as plain digits. A number formatted as a floating
         // value with six significant digits would go out as 1e+06.
         QVMatchTool::tradingCompetitionsWithPage(1, 1000000, 0, p.success<QVTradingCompetitions>(),
                                                  p.failure(), p.completion());
       },
       "GET",
       "/api/v2/trading_competitions",
       {{"offset", "0"}, {"page", "1"}, {"per_page", "1000000"}},
       false,
       broker::Answer::json(
           200, json::object{{"trading_competitions",
                              json::array{rankedCompetition(),
                                          {{"id", 8}, {"title", "未知状态"}, {"state", 2}},
                                          {{"id", 9}, {"state", "-1"}}}}}),
       [](const Probe& p) {
         const auto list = p.model<QVTradingCompetitions>();
         // A null model would crash the lines below, so the check stops here; the same holds for
         // the size assertions before an index.
         ASSERT_TRUE(list);
         ASSERT_EQ(list->trading_competitions.size(), 3u);
         const auto& first = *list->trading_competitions[0];
         EXPECT_EQ(first.id, 7);
         EXPECT_EQ(first.begin_dt, QStringLiteral("2016-12-20"));
         ASSERT_EQ(first.trading_competition_users.size(), 2u);
         const auto& best = *first.trading_competition_users[0];
         EXPECT_EQ(best.profit_rate, 12.5);
         ASSERT_TRUE(best.user);
         EXPECT_EQ(best.user->id, 10002);
         EXPECT_EQ(best.user->name, QStringLiteral("王者"));
         // An entry without a rate is kept in the ranking with the field unset, not dropped and
         // not set to 0.
         EXPECT_FALSE(first.trading_competition_users[1]->profit_rate);
         EXPECT_EQ(list->trading_competitions[1]->state, 2.0) << "an unknown state is kept";
         EXPECT_TRUE(list->trading_competitions[1]->trading_competition_users.empty())
             << "an absent ranking reads empty";
         // The server may send the state as text: "-1" in the third record has to read as the
         // number -1.
         EXPECT_EQ(list->trading_competitions[2]->state, -1.0);
       }},
      {"QVMatchTool tradingCompetitionsWithId",
       [](Probe& p) {
         // The id becomes the last path segment, so the query stays empty.
         QVMatchTool::tradingCompetitionsWithId(1, p.success<QVTradingCompetitionModel>(),
                                                p.failure(), p.completion());
       },
       "GET",
       "/api/v2/trading_competitions/1",
       {},
       false,
       broker::Answer::json(200, json::object{{"trading_competition", rankedCompetition()}}),
       [](const Probe& p) {
         const auto model = p.model<QVTradingCompetitionModel>();
         // The wrapper and the record inside it can each be null, so both are tested before the
         // title is read.
         ASSERT_TRUE(model && model->trading_competition);
         EXPECT_EQ(model->trading_competition->title, QStringLiteral("新年实盘大赛"));
         EXPECT_EQ(model->trading_competition->trading_competition_users.size(), 2u);
       }},
  };
}

class MatchToolTest : public requesttable::RequestTableTest {};

TEST_F(MatchToolTest, BothRequestsGoOutWithoutTheTokenAndMapTheirRecords) {
  runScripted(matchRows());
}

TEST_F(MatchToolTest, BothRequestsAreAnsweredByTheDemoBroker) {
  runAgainstDemo(matchRows());
}

// No answer is scripted here; the id is simply one the server does not know.
TEST_F(MatchToolTest, AnUnknownCompetitionIsAFailure) {
  const auto probe = call([](Probe& p) {
    QVMatchTool::tradingCompetitionsWithId(987654, p.success<QVTradingCompetitionModel>(),
                                           p.failure(), p.completion());
  });
  EXPECT_EQ(probe->status, 404);
  // A 404 reports failure first and completion after it, with no success in between.
  EXPECT_EQ(probe->order, (std::vector<std::string>{"failure", "completion"}));
}

}  // namespace
