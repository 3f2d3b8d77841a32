/*
 * Runs the competition list and the ranking page against the local broker, from the list through a
 * ranking to the page of a master. The ranking page shows either its table or a summary with a web
 * view, and the tests check which of the two is hidden. Other tests send no id, a failure,
 * malformed records and two overlapping loads. Answers are scripted before the load they are meant
 * for, and the log is cleared where a test counts requests from a later point.
 */
#include <gtest/gtest.h>

#include "app/api/QVTradingCompetition.h"
#include "app/base/QVScreenNames.h"
#include "app/core/widgets/QVMarketDetialActivityView.h"
#include "app/rewards/QVMatchGroups.h"
#include "app/rewards/QVMatchListCell.h"
#include "app/rewards/QVMatchRakingCell.h"
#include "app/rewards/QVMatchRankingViewController.h"
#include "app/rewards/QVMatchSectionViews.h"
#include "app/rewards/QVMatchSummaryView.h"
#include "app/rewards/QVMatchViewController.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/web/web_view.h"
#include "tests/app/rewards/rewards_test_support.h"

namespace {

using rewardstest::kCompetitions;

// For id 2 this is kCompetitions followed by "/2". Scripts and log lookups both use it, so they
// name the same path.
std::string competitionPath(long long id) {
  return kCompetitions + "/" + std::to_string(id);
}

// `list` and `ranking` hold the page opened last, and the helpers and checks read from them;
// opening another ranking replaces the pointer.
class CompetitionsTest : public ::testing::Test {
 protected:
  std::shared_ptr<QVMatchViewController> openList() {
    list = app.show(ui::ViewController::create<QVMatchViewController>());
    app.settle();
    return list;
  }
  // The id is set before the page is shown, as showing it starts the load. A nullopt leaves the
  // page without a competition.
  std::shared_ptr<QVMatchRankingViewController> openRanking(std::optional<qint64> id) {
    ranking = ui::ViewController::create<QVMatchRankingViewController>();
    ranking->setMatchID(id);
    app.show(ranking);
    return ranking;
  }
  // Reads from the current `ranking`, so that has to be set first. The cast yields null for a cell
  // of another type.
  std::shared_ptr<QVMatchRakingCell> rankRow(int row) {
    return std::dynamic_pointer_cast<QVMatchRakingCell>(
        ranking->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, row}));
  }

  rewardstest::RewardsApp app;
  std::shared_ptr<QVMatchViewController> list;
  std::shared_ptr<QVMatchRankingViewController> ranking;
};

TEST_F(CompetitionsTest, TheListOpensARankingWhoseRowOpensTheMaster) {
  // Signed in on purpose: the missing token header further down would prove nothing in an app
  // without a token.
  app.signIn();
  // Has to come before the tap on the last row, as openedAs is asked for this screen afterwards.
  app.record(QVScreenNames::kSuperDetailViewController);
  openList();
  const auto asked = app.received(kCompetitions);
  ASSERT_EQ(asked.size(), 1u) << "the header starts once";
  // The whole list is asked for as a single page, from offset 0 with a very large per_page.
  EXPECT_EQ(asked[0].query, (std::vector<std::pair<std::string, std::string>>{
                                {"offset", "0"}, {"page", "1"}, {"per_page", "1000000"}}));
  EXPECT_FALSE(asked[0].header("X-Access-Token")) << "a public request";
  EXPECT_EQ(list->title(), QStringLiteral("比赛活动"));
  const auto table = list->tableView();
  ASSERT_EQ(table->numberOfSections(), 3);
  const auto header =
      std::dynamic_pointer_cast<QVMatchSectionHeader>(table->headerViewForSection(0));
  ASSERT_TRUE(header);
  EXPECT_EQ(header->titleLabel()->text(), QStringLiteral("未开始"));
  EXPECT_EQ(header->titleLabel()->font().pointSize(), 18);
  const auto row =
      std::dynamic_pointer_cast<QVMatchListCell>(table->cellForRowAtIndexPath(ui::IndexPath{2, 1}));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->titleLabel()->text(), QStringLiteral("十月黄金交易挑战赛"));
  EXPECT_EQ(row->timeLabel()->text(), QStringLiteral("比赛时间: 10月20日至11月5日"));
  EXPECT_EQ(row->titleLabel()->font().pointSize(), 17);
  EXPECT_FALSE(row->stateIcon()->image().isNull());
  // Back at Idle, so the load that the header started has also been ended on it.
  EXPECT_EQ(ui::refreshHeader(*table)->state(), ui::RefreshState::Idle);
  app.driver.saveSnapshot(QStringLiteral("rewards_competitions"));

  ASSERT_TRUE(app.driver.tap(*row));
  app.settle();
  // This page was opened by the tap and not by openRanking, so the member is set here for rankRow
  // to work on it.
  ranking =
      std::dynamic_pointer_cast<QVMatchRankingViewController>(app.navigation->topViewController());
  ASSERT_TRUE(ranking);
  EXPECT_EQ(ranking->matchID(), 2);
  ASSERT_EQ(app.received(competitionPath(2)).size(), 1u);
  EXPECT_FALSE(app.received(competitionPath(2))[0].header("X-Access-Token"));
  EXPECT_EQ(ranking->title(), QStringLiteral("十月黄金交易挑战赛"));
  // A competition with a ranking shows the table and hides both the summary and the activity view.
  EXPECT_TRUE(ranking->activityView()->isHidden());
  EXPECT_FALSE(ranking->tableView()->isHidden());
  EXPECT_TRUE(ranking->summaryView()->isHidden());
  ASSERT_EQ(ranking->tableView()->numberOfRowsInSection(0), 12);

  const auto first = rankRow(0);
  // The first row hides both dividers, while the last row further down shows both.
  EXPECT_TRUE(first->topDivider()->isHidden());
  EXPECT_TRUE(first->divider()->isHidden());
  EXPECT_FALSE(first->rankIcon()->image().isNull());
  EXPECT_EQ(first->profitLabel()->text(), QStringLiteral("45.10%\n比赛收益"));
  EXPECT_EQ(first->nameLabel()->frame().width(), 150);
  // A missing rate must read "--" and not pass for a rate of zero.
  EXPECT_EQ(rankRow(5)->profitLabel()->text(), QStringLiteral("--\n比赛收益"))
      << "a rate the service left out";
  // The head pictures are loaded apart from the ranking, so they need a wait of their own before
  // the snapshot.
  EXPECT_TRUE(app.waitFor([&] { return !rankRow(1)->headIcon()->image().isNull(); }))
      << "the pictures the broker draws";
  app.driver.saveSnapshot(QStringLiteral("rewards_ranking"));

  // Brings the last of the 12 rows into view before its cell is read and tapped.
  ranking->tableView()->scrollToRowAtIndexPath(ui::IndexPath{0, 11},
                                               ui::TableViewScrollPosition::Bottom, false);
  app.settle();
  const auto last = rankRow(11);
  EXPECT_FALSE(last->divider()->isHidden());
  EXPECT_FALSE(last->topDivider()->isHidden());
  // Rows count from zero, so row 10 is rank 11.
  EXPECT_FALSE(rankRow(10)->rankIcon()->image().isNull())
      << "rank 11 has the drawing every position past ten shares";
  EXPECT_EQ(last->profitLabel()->text().left(1), QStringLiteral("-"));

  ASSERT_TRUE(app.driver.tap(*last));
  app.settle();
  const auto masters = app.openedAs(QVScreenNames::kSuperDetailViewController);
  ASSERT_EQ(masters.size(), 1u);
  // Takes the expected user from the page's own record, where index 11 matches the tapped row, so
  // the check does not repeat the broker's data.
  const auto& user =
      ranking->tradingCompetitionInfo()->trading_competition->trading_competition_users[11]->user;
  EXPECT_EQ(masters[0]->values.userID, QString::number(*user->id));
  EXPECT_EQ(masters[0]->values.title, user->name);
}

// Without a ranking the summary takes the table's place at once, but its title, time and fixed
// parts stay back until its content has loaded. The delayed picture holds the page between these
// two states long enough to check both.
TEST_F(CompetitionsTest, ACompetitionWithoutRankingShowsItsSummaryOnceLoaded) {
  // The summary's picture comes late, so the page finishes loading late.
  app.server.script("GET", "/competitions/5.png",
                    broker::Answer::raw(200, std::string(), "image/png").after(0.6));
  openRanking(5);
  app.drain();
  const auto summary = ranking->summaryView();
  ASSERT_TRUE(summary);
  // The record has arrived by now and has set the page's title, while the picture is still on its
  // way.
  EXPECT_FALSE(summary->isHidden());
  EXPECT_TRUE(ranking->tableView()->isHidden());
  EXPECT_TRUE(ranking->activityView()->isHidden());
  EXPECT_EQ(ranking->title(), QStringLiteral("春节贵金属大赛"));
  EXPECT_TRUE(summary->titleLabel()->text().isEmpty()) << "not before the summary has loaded";
  EXPECT_TRUE(summary->fixed0()->isHidden());

  ASSERT_TRUE(app.waitFor([&] { return !summary->titleLabel()->text().isEmpty(); }));
  EXPECT_EQ(summary->titleLabel()->text(), QStringLiteral("春节贵金属大赛"));
  EXPECT_EQ(summary->timeLabel()->text(), QStringLiteral("2027-02-01--2027-02-20"));
  EXPECT_FALSE(summary->fixed0()->isHidden());
  EXPECT_FALSE(summary->fixed1()->isHidden());
  EXPECT_GT(summary->webHeight(), 60);
  // The web view is as tall as its content and does not scroll itself, so the text is not cut off
  // inside it.
  EXPECT_EQ(summary->web()->frame().height(), summary->web()->contentHeight());
  EXPECT_FALSE(summary->web()->scrollView().isScrollEnabled());
  // The next competition is to be answered by the broker itself, without the delay.
  app.server.clearScripts();

  // The competition without a ranking key reads the same.
  openRanking(6);
  app.settle();
  // openRanking has replaced the page, and `summary` still belongs to the one before, so the view
  // is fetched again.
  const auto other = ranking->summaryView();
  EXPECT_FALSE(other->isHidden());
  // The title and the picture can arrive in either order, and the snapshot needs both.
  ASSERT_TRUE(app.waitFor(
      [&] { return !other->titleLabel()->text().isEmpty() && !other->icon()->image().isNull(); }));
  app.settle();
  app.driver.saveSnapshot(QStringLiteral("rewards_ranking_summary"));
}

// In both cases the page must come to rest: the activity view is hidden and no error is shown.
// Without an id the server's log stays empty, as nothing else in this app has asked for anything.
TEST_F(CompetitionsTest, NoCompetitionIdAsksForNothingAndAFailureOnlyEndsTheLoad) {
  openRanking(std::nullopt);
  EXPECT_EQ(app.server.receivedCount(), 0u);
  EXPECT_TRUE(ranking->activityView()->isHidden());

  app.server.script("GET", competitionPath(1), broker::Answer::error(500, "down"));
  openRanking(1);
  EXPECT_TRUE(ranking->activityView()->isHidden());
  EXPECT_EQ(ui::refreshHeader(*ranking->tableView())->state(), ui::RefreshState::Idle);
  // After the failure the summary is the visible part, but its title and the page's title are
  // empty because no record was applied.
  EXPECT_FALSE(ranking->summaryView()->isHidden());
  EXPECT_TRUE(ranking->summaryView()->titleLabel()->text().isEmpty());
  EXPECT_TRUE(ranking->title().isEmpty());
  EXPECT_TRUE(app.lastHud(QVHUD::Kind::Error).isEmpty()) << "no message";
}

TEST_F(CompetitionsTest, OddAnswersNeverBreakThePages) {
  // Mixes wrong types, missing keys, a null entry and a state far beyond the range of an integer.
  // The five entries must still end up in three sections.
  app.server.script(
      "GET", kCompetitions,
      broker::Answer::json(
          200, boost::json::object{{"trading_competitions",
                                    boost::json::array{
                                        {{"id", 1}, {"state", 1}, {"begin_dt", "bad"}},
                                        {{"id", "x"}, {"state", 0}, {"title", 5}},
                                        {{"state", -1}, {"trading_competition_users", "none"}},
                                        nullptr,
                                        {{"id", 3}, {"state", 1e308}},
                                    }}}));
  openList();
  EXPECT_EQ(list->tableView()->numberOfSections(), 3);
  app.driver.saveSnapshot(QStringLiteral("rewards_competitions_odd"));
  // The tap goes to a row built from such an entry, so opening a ranking from incomplete data is
  // covered as well.
  ASSERT_TRUE(app.driver.tap(*list->tableView()->cellForRowAtIndexPath(ui::IndexPath{1, 0})));
  app.settle();

  app.server.script(
      "GET", competitionPath(9),
      broker::Answer::json(
          200, boost::json::object{
                   {"trading_competition",
                    {{"title", "坏数据"},
                     {"summary", "<p>未闭合<ul><li>一<div></table>"},
                     {"image_url", "ftp://nowhere"},
                     {"trading_competition_users",
                      boost::json::array{{{"profit_rate", 1e308}, {"user", nullptr}},
                                         {{"profit_rate", "NaN"}},
                                         42,
                                         {{"user", {{"id", "abc"}, {"avatar_url", ":::"}}}}}}}}}));
  openRanking(9);
  app.settle();
  // Of the four entries the number 42 is not an object and gives no row; the other three do, even
  // with a null or missing user.
  EXPECT_EQ(ranking->tableView()->numberOfRowsInSection(0), 3);
  // Selects through the delegate method, so the rows need not be on screen. The users are null,
  // missing and one with the id "abc", so none of them yields an id to open.
  for (int row = 0; row < 3; ++row)
    ranking->didSelectRowAtIndexPath(*ranking->tableView(), ui::IndexPath{0, row});
  app.settle();
  EXPECT_EQ(app.navigation->topViewController(), ranking) << "no user id, no master page";
}

// Two loads overlap, and the older one is answered last. Its answer holds one competition and the
// newer one the broker's full list, so the number of sections tells which of them was applied.
TEST_F(CompetitionsTest, APullLoadsAgainAndOnlyTheLatestAnswerApplies) {
  openList();
  app.server.script("GET", kCompetitions,
                    broker::Answer::json(
                        200, boost::json::object{{"trading_competitions",
                                                  boost::json::array{{{"id", 1}, {"state", 1}}}}})
                        .after(0.4));
  // Drops the request that openList made, so the counts 1 and 2 below belong to the two loads of
  // this test.
  app.server.clearLog();
  list->loadData();
  // The first request must have reached the server before the scripts are cleared, or it would not
  // get the late answer.
  ASSERT_TRUE(app.waitFor([&] { return app.server.receivedCount() == 1; }));
  app.server.clearScripts();
  ui::refreshHeader(*list->tableView())->beginRefreshing();
  app.settle();
  ASSERT_TRUE(app.waitFor([&] { return app.server.receivedCount() == 2; }));
  app.settle();
  // One second is well past the 0.4 the older answer is held back, so it has had its chance to
  // overwrite the list.
  app.driver.advance(1);
  app.settle();
  EXPECT_EQ(list->tableView()->numberOfSections(), 3) << "the older, smaller answer is dropped";
  EXPECT_EQ(ui::refreshHeader(*list->tableView())->state(), ui::RefreshState::Idle);
}

}  // namespace
