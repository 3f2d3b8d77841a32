/*
 * Checks two list requests of the user tool, the bonus tasks and the invited users, with one table
 * used for a scripted run and for a run on the demo broker. In both scripted lists the second
 * entry leaves out keys that the first one has, so filled and sparse records are both mapped.
 */
#include <boost/json.hpp>

#include "app/api/QVInvides.h"
#include "app/api/QVUserBonusTasks.h"
#include "app/api/QVUserTool.h"
#include "tests/app/request_table.h"

namespace {

using requesttable::Probe;
using requesttable::Row;
namespace json = boost::json;

std::vector<Row> rewardRows() {
  return {
      {"QVUserTool userBonusTasksWithSuccess",
       [](Probe& p) {
         QVUserTool::userBonusTasksWithSuccess(p.success<QVUserBonusTasks>(), p.failure(),
                                               p.completion());
       },
       "GET",
       "/api/v2/users/bonus_tasks",
       {},
       true,
       broker::Answer::json(
           200, json::object{{"tasks", json::array{{{"symbol", "reg"},
                                                    {"name", "注册成为用户"},
                                                    {"amount", "10"},
                                                    {"status", 1}},
                                                   {{"symbol", "lottery"}, {"name", "抽奖"}}}}}),
       [](const Probe& p) {
         const auto tasks = p.model<QVUserBonusTasks>();
         ASSERT_TRUE(tasks);
         ASSERT_EQ(tasks->tasks.size(), 2u);
         // The amount is sent as the text "10" and read as the number 10.0.
         EXPECT_EQ(tasks->tasks[0]->amount, 10.0);
         EXPECT_TRUE(tasks->tasks[0]->status);
         EXPECT_EQ(tasks->tasks[1]->symbol, QStringLiteral("lottery")) << "other kinds are kept";
         // The lottery entry has neither "status" nor "amount". Both fields must then test false,
         // and the entry itself stays in the list.
         EXPECT_FALSE(tasks->tasks[1]->status);
         EXPECT_FALSE(tasks->tasks[1]->amount);
       }},
      {"QVUserTool getInvideUserListWithPage",
       [](Probe& p) {
         // The three numbers become page 1, per_page 3 and offset 0, as the expected fields below
         // show.
         QVUserTool::getInvideUserListWithPage(1, 3, 0, p.success<QVInvides>(), p.failure(),
                                               p.completion());
       },
       "GET",
       "/api/v2/users/invitee",
       {{"offset", "0"}, {"page", "1"}, {"per_page", "3"}},
       true,
       broker::Answer::json(200, json::object{{"users", json::array{{{"id", 10101},
                                                                     {"name", "小明"},
                                                                     {"invited_amount", 10},
                                                                     {"status", -1},
                                                                     {"real", 1}},
                                                                    {{"id", 10102}}}}}),
       [](const Probe& p) {
         const auto invitees = p.model<QVInvides>();
         ASSERT_TRUE(invitees);
         ASSERT_EQ(invitees->users.size(), 2u);
         // The status is compared as the number -1, so the mapping has to keep its sign.
         EXPECT_EQ(invitees->users[0]->status, -1);
         EXPECT_EQ(invitees->users[0]->invited_amount, 10.0);
         EXPECT_FALSE(invitees->users[1]->invited_amount) << "the reward may be absent";
       }},
  };
}

class RewardsToolTest : public requesttable::RequestTableTest {};

TEST_F(RewardsToolTest, EveryEndpointSendsItsRequestAndMapsItsAnswer) {
  // Rows are built anew for each test, so the two runs share no state through them.
  runScripted(rewardRows());
}

TEST_F(RewardsToolTest, EveryEndpointIsAnsweredByTheDemoBroker) {
  // Both runs read the same table, so a row added or changed there affects the scripted test and
  // this one alike.
  runAgainstDemo(rewardRows());
}

}  // namespace
