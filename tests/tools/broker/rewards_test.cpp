/*
 * Checks competitions, their rankings and pictures, and the invitees with the bonuses they bring.
 * Addresses in the answers are absolute, and pathOf() cuts them down to paths that get() can
 * fetch, so the tests follow the links the broker itself hands out. Properties that only some
 * records need to show are collected in flags and counters during a loop and checked after it.
 */
#include <QImage>
#include <map>
#include <set>

#include "tests/tools/broker/broker_fixture.h"

namespace {

using brokertest::BrokerFixture;
using brokertest::jsonOf;
using brokertest::number;

class RewardsTest : public BrokerFixture {
 protected:
  boost::json::array competitions() {
    auto answer = get("/api/v2/trading_competitions?page=1&per_page=1000000&offset=0");
    EXPECT_EQ(answer->status, 200);
    return jsonOf(answer).at("trading_competitions").as_array();
  }
  // A path of the broker from an address it made absolute.
  std::string pathOf(const boost::json::value& address) {
    // Searching backwards from position 0 can only match at the start, so this tests for the
    // prefix that the next line cuts off.
    const std::string text(address.as_string());
    EXPECT_EQ(text.rfind(server.baseUrl(), 0), 0u) << text;
    return text.substr(server.baseUrl().size());
  }
};

TEST_F(RewardsTest, TheCompetitionsComeWholeWithoutATokenInEveryState) {
  const auto list = competitions();
  // Counts the competitions of each state. Comparing the whole map also fails on a state that is
  // not expected.
  std::map<int, int> byState;
  for (const auto& each : list)
    ++byState[int(number(each.at("state")))];
  EXPECT_EQ(byState, (std::map<int, int>{{-1, 2}, {0, 2}, {1, 2}, {2, 1}}));

  // A small page pages; the list is never cut at the broker's usual largest page.
  auto small = get("/api/v2/trading_competitions?page=2&per_page=3&offset=0");
  // The states above add up to seven competitions, so at three to a page the second page is full
  // and there are three pages.
  EXPECT_EQ(jsonOf(small).at("trading_competitions").as_array().size(), 3u);
  EXPECT_EQ(small->get_header_value("x-total-pages"), "3");
}

TEST_F(RewardsTest, RankingsAreOfUsersTheBrokerDrawsAndSummariesShowAServedPicture) {
  bool spansAYearEnd = false;
  bool rateMissing = false;
  int withoutKey = 0;
  for (const auto& each : competitions()) {
    const auto& competition = each.as_object();
    const std::string begin(competition.at("begin_dt").as_string());
    const std::string end(competition.at("end_dt").as_string());
    // The first four characters are the year; at least one competition has to begin in one year
    // and end in another.
    spansAYearEnd = spansAYearEnd || begin.substr(0, 4) != end.substr(0, 4);
    const int state = int(number(competition.at("state")));

    auto picture = get(pathOf(competition.at("image_url")));
    ASSERT_EQ(picture->status, 200);
    QImage image;
    ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(picture->body.data()),
                                   int(picture->body.size()), "PNG"));
    EXPECT_EQ(image.size(), QSize(750, 278));

    const std::string summary(competition.at("summary").as_string());
    EXPECT_NE(summary.find("<ul>"), std::string::npos);
    EXPECT_NE(summary.find(std::string(competition.at("image_url").as_string())),
              std::string::npos);

    const auto id = std::to_string(competition.at("id").as_int64());
    auto one = get("/api/v2/trading_competitions/" + id);
    ASSERT_EQ(one->status, 200);
    // Kept in a variable because detail and ranking point into it; a temporary would be gone after
    // the statement that made it.
    const auto body = jsonOf(one);
    const auto& detail = body.at("trading_competition").as_object();
    EXPECT_EQ(detail.at("title"), competition.at("title"));
    const auto* ranking = detail.if_contains("trading_competition_users");
    // A competition may lack the ranking key altogether, which differs from an empty list. Exactly
    // one does, and it skips the ranking checks.
    if (!ranking) {
      ++withoutKey;
      continue;
    }
    // Only these two states must have a full ranking, with at least twelve entrants and both gains
    // and losses among them.
    if (state == 1 || state == -1) {
      ASSERT_GE(ranking->as_array().size(), 12u) << id;
      bool positive = false, negative = false;
      std::set<long long> users;
      for (const auto& entrant : ranking->as_array()) {
        const auto& object = entrant.as_object();
        if (const auto* rate = object.if_contains("profit_rate")) {
          positive = positive || number(*rate) > 0;
          negative = negative || number(*rate) < 0;
        } else {
          // An entrant without a rate counts as neither a gain nor a loss, and at least one such
          // entrant must exist.
          rateMissing = true;
        }
        const auto& user = object.at("user").as_object();
        users.insert(user.at("id").as_int64());
        EXPECT_FALSE(user.at("name").as_string().empty());
        EXPECT_EQ(get(pathOf(user.at("avatar_url")))->status, 200) << user.at("id");
      }
      EXPECT_TRUE(positive && negative) << id;
      // The set drops repeated ids, so equal sizes mean that no user appears twice.
      EXPECT_EQ(users.size(), ranking->as_array().size()) << "each entrant once";
    }
  }
  EXPECT_TRUE(spansAYearEnd);
  EXPECT_TRUE(rateMissing);
  EXPECT_EQ(withoutKey, 1);

  // In turn an unknown id, an id that is not a number, a picture for an unknown id, and a picture
  // asked for with the wrong extension.
  for (const char* missing : {"/api/v2/trading_competitions/999", "/api/v2/trading_competitions/x",
                              "/competitions/999.png", "/competitions/1.jpg"})
    EXPECT_EQ(get(missing)->status, 404) << missing;
}

TEST_F(RewardsTest, TheInviteesPageByThreeAndTheSummaryAddsUpTheirRewards) {
  std::vector<boost::json::object> invitees;
  std::vector<std::size_t> pageSizes;
  for (int page = 1; page <= 3; ++page) {
    auto answer = get("/api/v2/users/invitee?page=" + std::to_string(page) + "&per_page=3&offset=0",
                      demoToken);
    ASSERT_EQ(answer->status, 200);
    const auto users = jsonOf(answer).at("users").as_array();
    pageSizes.push_back(users.size());
    for (const auto& user : users)
      invitees.push_back(user.as_object());
  }
  // Seven invitees in pages of three; the last page holds the one left over.
  EXPECT_EQ(pageSizes, (std::vector<std::size_t>{3, 3, 1}));

  std::set<int> statuses;
  double sum = 0;
  int withoutAmount = 0;
  int broken = 0;
  for (const auto& invitee : invitees) {
    statuses.insert(int(number(invitee.at("status"))));
    // The amount is optional. The one invitee without it adds nothing to the sum, which must still
    // match the summary below.
    if (const auto* amount = invitee.if_contains("invited_amount"))
      sum += number(*amount);
    else
      ++withoutAmount;
    // Adds one for an avatar address that answers 404. Exactly one invitee has such an address, so
    // a client has a missing picture to cope with.
    broken += get(pathOf(invitee.at("avatar_url")))->status == 404;
  }
  EXPECT_EQ(statuses, (std::set<int>{-1, 0, 1}));
  EXPECT_EQ(withoutAmount, 1);
  EXPECT_EQ(broken, 1);

  auto summary = get("/api/v2/users/invited_bonus", demoToken);
  ASSERT_EQ(summary->status, 200);
  const auto summaryBody = jsonOf(summary);
  const auto& user = summaryBody.at("user").as_object();
  EXPECT_EQ(user.at("invited_count").as_int64(), 7);
  const double invited = number(user.at("invited_bonus"));
  const double deposit = number(user.at("deposit_bonus"));
  EXPECT_GT(invited, 0);
  EXPECT_GT(deposit, 0);
  // Compared with a tolerance of a few rounding steps, because the amounts were added here one by
  // one and may round differently from the broker's two totals.
  EXPECT_DOUBLE_EQ(invited + deposit, sum);
  EXPECT_DOUBLE_EQ(number(user.at("all_bonus")), sum);

  // Without a token the invitees are refused, unlike the competitions, which are public.
  EXPECT_EQ(get("/api/v2/users/invitee?page=1&per_page=3&offset=0")->status, 401);
}

}  // namespace
