// The masters screen, its two rank lists and the master's row.
#include <gtest/gtest.h>

#include <QDateTime>
#include <algorithm>
#include <memory>

#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/community/QVMasterCell.h"
#include "app/community/QVMasterHandViewController.h"
#include "app/community/QVRankTableViewController.h"
#include "app/community/QVSuperDetailViewController.h"
#include "app/community/QVUserSearchViewController.h"
#include "app/core/QVHUD.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/services/analytics.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/segmented_control.h"
#include "tests/app/community/community_test_support.h"

namespace {

using communitytest::CommunityApp;
using communitytest::people;
using communitytest::person;
using communitytest::usersAnswer;

// The first path is a prefix of the second. The separate load counts below work because a request
// for the win list is not counted as one for the profit list.
const std::string kProfitRanks = "/api/v2/ranks";
const std::string kWinRanks = "/api/v2/ranks/win";

// Tests script a list's answer, call open(), and then read rows through profit(), win() and row().
// The screen holds both lists and loads them together, so a test that counts requests has to take
// its starting counts after open().
class RankingsTest : public ::testing::Test {
 protected:
  // After the demo's latest trades, the fixed ones and those of the feed (stamped back from the
  // time the broker starts), so the rows' last-trade times read as a person's would.
  RankingsTest() {
    // The later of the two times wins, plus one hour. Run before 18 December 2026, the clock
    // stands at 01:00 UTC on that day; run after it, at the present time plus an hour.
    const QDateTime demoData(QDate(2026, 12, 18), QTime(0, 0), Qt::UTC);
    app.setClocks(std::max(demoData, QDateTime::currentDateTimeUtc()).addSecs(3600));
  }

  void open() {
    screen = ui::ViewController::create<QVMasterHandViewController>();
    app.show(screen);
    app.settle();
  }
  // Both accessors dereference screen, so they need open() or another assignment to screen first.
  QVRankTableViewController& profit() { return *screen->newPromotionViewController(); }
  QVRankTableViewController& win() { return *screen->everVictoriousViewController(); }
  // Spacers take the even rows and masters the odd ones: master k, counted from 1, is at row 2k -
  // 1, so the second master is row 3. The result is null when the row's cell is not a master cell.
  std::shared_ptr<QVMasterCell> row(QVRankTableViewController& list, int row) {
    return std::dynamic_pointer_cast<QVMasterCell>(
        list.tableView()->cellForRowAtIndexPath(ui::IndexPath{0, row}));
  }

  CommunityApp app;
  std::shared_ptr<QVMasterHandViewController> screen;
};

TEST_F(RankingsTest, EachListAsksForOnePageOfThirtyAndShowsAMasterUnderEverySpacer) {
  // 33 is more than the 30 asked for, which shows that the list displays whatever the answer holds
  // and does not cut it to the page size.
  std::vector<boost::json::object> masters = people(33);
  app.server.script("GET", kProfitRanks, usersAnswer(masters));
  open();
  const auto asked = app.received(kProfitRanks);
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked[0].queryValue("page"), "1");
  EXPECT_EQ(asked[0].queryValue("per_page"), "30");
  EXPECT_EQ(asked[0].queryValue("offset"), "0");
  EXPECT_FALSE(asked[0].header("X-Access-Token")) << "signed out";
  EXPECT_FALSE(app.received(kWinRanks).empty()) << "both lists load at once";

  ASSERT_EQ(profit().tableView()->numberOfRowsInSection(0), 66) << "all 33, never a page 2";
  // Row 0 is a spacer, 10 high.
  EXPECT_DOUBLE_EQ(profit().tableView()->rectForRowAtIndexPath(ui::IndexPath{0, 0}).height(), 10);
  // The first, second and last masters sit at rows 1, 3 and 65, and at indexes 0, 1 and 32 of
  // users.
  for (int k : {1, 2, 33}) {
    const auto master = profit().rankLists()->users[static_cast<std::size_t>(k - 1)];
    // The row is scrolled into view before its cell is asked for; row 65 is far below the first
    // screenful.
    profit().tableView()->scrollToRowAtIndexPath(ui::IndexPath{0, 2 * k - 1},
                                                 ui::TableViewScrollPosition::Middle, false);
    const auto cell = row(profit(), 2 * k - 1);
    ASSERT_TRUE(cell) << k;
    EXPECT_EQ(cell->rank(), master);
    EXPECT_EQ(master->rank, k);
  }
  for (const auto& each : app.received(kProfitRanks))
    EXPECT_EQ(each.queryValue("page"), "1");

  app.server.script("GET", kProfitRanks, usersAnswer({}));
  profit().reloadData();
  app.settle();
  EXPECT_EQ(profit().tableView()->numberOfRowsInSection(0), 0) << "not even a spacer";
  // This answer is an object with no fields at all, unlike the empty list before it. Both must
  // leave zero rows.
  app.server.script("GET", kProfitRanks, broker::Answer::json(200, boost::json::object{}));
  profit().reloadData();
  app.settle();
  EXPECT_EQ(profit().tableView()->numberOfRowsInSection(0), 0);
}

TEST_F(RankingsTest, SignedInTheListsCarryTheTokenAndTheOwnRowHasNoButton) {
  // Signing in comes first because the scripted answer needs the user's own id and the opening
  // requests must carry the token.
  ASSERT_TRUE(app.signIn());
  app.server.script("GET", kProfitRanks,
                    usersAnswer({person(10002, "金牛先生"), person(app.userId(), "me")}));
  open();
  EXPECT_EQ(app.received(kProfitRanks).back().header("X-Access-Token"), app.token());
  // Row 1 is the other master and row 3 the signed-in user, who gets no button to follow himself.
  EXPECT_FALSE(row(profit(), 1)->followBtn()->isHidden());
  EXPECT_TRUE(row(profit(), 3)->followBtn()->isHidden());

  // The broker's own ranking: the demo user's followees say so.
  app.server.clearScripts();
  screen->segmentedControl()->setSelectedSegmentIndex(1);
  screen->changeSelected();
  app.settle();
  // Six rows are three masters with their spacers. The scripts were cleared, so the exact number
  // is left to the broker's own data.
  ASSERT_GE(win().tableView()->numberOfRowsInSection(0), 6);
  app.driver.saveSnapshot(QStringLiteral("community_masters_win_signed_in"));
}

TEST_F(RankingsTest, ChoosingASegmentReloadsItsListASwipeDoesNotAndAppearingReloadsTheSelected) {
  open();
  const auto profitLoads = [&] { return app.received(kProfitRanks).size(); };
  const auto winLoads = [&] { return app.received(kWinRanks).size(); };
  // open() has already loaded both lists, so the checks below compare with these counts rather
  // than with zero.
  const std::size_t profitBefore = profitLoads();
  const std::size_t winBefore = winLoads();

  // Setting the index and calling changeSelected() together must cause one load of the win list,
  // not two.
  screen->segmentedControl()->setSelectedSegmentIndex(1);
  screen->changeSelected();
  app.settle();
  // The lists lie side by side, each 375 wide, so segment 1 is at offset 1 × 375.
  EXPECT_DOUBLE_EQ(screen->scrollView()->contentOffset().x(), 375);
  EXPECT_EQ(winLoads(), winBefore + 1);
  EXPECT_TRUE(
      svc::Analytics::shared().recordedScreenViews().contains(QStringLiteral("常胜高手界面")));
  app.driver.saveSnapshot(QStringLiteral("community_masters_win_signed_out"));

  // Back to the first page by a swipe: the segment follows, nothing reloads.
  app.driver.drag(QPointF(40, 400), QPointF(360, 400));
  app.settle();
  EXPECT_EQ(screen->segmentedControl()->selectedSegmentIndex(), 0);
  // The profit list was loaded by open() and must not load again just because the swipe brought it
  // back.
  EXPECT_EQ(profitLoads(), profitBefore);

  // Covering the screen with a blank controller and popping it makes the screen appear a second
  // time without touching the segment.
  app.navigation->pushViewController(ui::ViewController::create<ui::ViewController>(), false);
  app.settle();
  app.navigation->popViewControllerAnimated(false);
  app.settle();
  EXPECT_EQ(profitLoads(), profitBefore + 1) << "appearing reloads the selected list";
  // The swipe left segment 0 selected, so appearing adds one profit load, and the win list stays
  // at the one load its segment caused.
  EXPECT_EQ(winLoads(), winBefore + 1);
}

TEST_F(RankingsTest, FollowingAsksForSignInThenSendsAndRestylesTheRowThatShowsHim) {
  app.server.script("GET", kProfitRanks, usersAnswer({person(10004, "外汇小白兔")}));
  open();
  app.driver.saveSnapshot(QStringLiteral("community_masters_profit_signed_out"));
  ASSERT_TRUE(app.driver.tap(*row(profit(), 1)->followBtn()));
  app.settle();
  EXPECT_TRUE(app.presentedLogin());
  // Signed out, the tap leads to the login and must not send the follow.
  EXPECT_TRUE(app.received("/api/v2/users/10004/follow", "POST").empty());
  // The login is dismissed and the sign-in done through the test helper, so the tap's follow could
  // only go out if the screen had remembered it.
  app.window->rootViewController()->dismissViewControllerAnimated(false);
  ASSERT_TRUE(app.signIn());
  app.settle();
  EXPECT_EQ(row(profit(), 1)->followBtn()->currentTitle(), QStringLiteral("关注"))
      << "nothing retried after the sign-in";

  ASSERT_TRUE(app.driver.tap(*row(profit(), 1)->followBtn()));
  app.settle();
  // There were two taps but one POST: the tap made while signed out was dropped, not queued.
  EXPECT_EQ(app.received("/api/v2/users/10004/follow", "POST").size(), 1u);
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Success), QStringLiteral("关注成功!"));
  const auto cell = row(profit(), 1);
  EXPECT_EQ(cell->followBtn()->currentTitle(), QStringLiteral("已关注"));
  EXPECT_FALSE(cell->followBtn()->isUserInteractionEnabled()) << "a followed master takes no taps";
  app.driver.saveSnapshot(QStringLiteral("community_masters_profit_signed_in"));

  // The failing case needs a master who is not yet followed, since the button of 10004 no longer
  // takes taps. The reload puts 10002 in row 1.
  app.server.script("POST", "/api/v2/users/10002/follow", broker::Answer::error(422, "no"));
  app.server.script("GET", kProfitRanks, usersAnswer({person(10002, "金牛先生")}));
  profit().reloadData();
  app.settle();
  ASSERT_TRUE(app.driver.tap(*row(profit(), 1)->followBtn()));
  app.settle();
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QStringLiteral("关注失败,稍后再试!"));
  // After a refusal the title is still the unfollowed one; the row must not show a follow the
  // broker did not accept.
  EXPECT_EQ(row(profit(), 1)->followBtn()->currentTitle(), QStringLiteral("关注"));
}

TEST_F(RankingsTest, AFollowAnswerAfterAReloadChangesOnlyTheRowThatShowsHimNow) {
  ASSERT_TRUE(app.signIn());
  app.server.script("GET", kProfitRanks,
                    usersAnswer({person(10004, "外汇小白兔"), person(10005, "波段之王")}));
  open();
  // The half-second delay keeps the follow unanswered while the reload below is sent and answered,
  // so the answer meets a list in a different order.
  app.server.script("POST", "/api/v2/users/10004/follow",
                    broker::Answer::json(201, boost::json::object{{"msg", "ok"}}).after(0.5));
  ASSERT_TRUE(app.driver.tap(*row(profit(), 1)->followBtn()));
  // Before the answer the list is reloaded in another order.
  app.server.script("GET", kProfitRanks,
                    usersAnswer({person(10005, "波段之王"), person(10004, "外汇小白兔")}));
  profit().reloadData();
  app.settle();
  // Row 1 was tapped for 10004 but now shows 10005. The answer has to find its master by who he
  // is, not by the row or cell that was tapped, so row 3 changes and row 1 does not.
  EXPECT_EQ(row(profit(), 1)->rank()->id, 10005);
  EXPECT_EQ(row(profit(), 1)->followBtn()->currentTitle(), QStringLiteral("关注"));
  EXPECT_EQ(row(profit(), 3)->followBtn()->currentTitle(), QStringLiteral("已关注"));
  // The flag is also set on the user in the reloaded list, not just on the visible button, so it
  // holds when the row is drawn again from its data.
  EXPECT_TRUE(profit().rankLists()->users[1]->follow);
}

TEST_F(RankingsTest, OnlyTheNewestLoadOfAListApplies) {
  app.server.script("GET", kProfitRanks, usersAnswer(people(5)).after(1.0));
  // showAtOnce() is used in place of open(), which settles and would let the slow first answer
  // arrive before the second load begins.
  screen = app.showAtOnce(ui::ViewController::create<QVMasterHandViewController>());
  // The first request must have reached the broker before the script is replaced; otherwise it
  // could be given the two-person answer and the loads would not differ.
  ASSERT_TRUE(app.waitForRequests(kProfitRanks, 1));
  // A load while the first is out (the header ignores a pull while it refreshes).
  app.server.script("GET", kProfitRanks, usersAnswer(people(2)));
  profit().getData();
  app.settle();
  // Two masters make 4 rows. Had the older answer been applied when it came in a second later,
  // there would be 10.
  EXPECT_EQ(profit().tableView()->numberOfRowsInSection(0), 4);
}

TEST_F(RankingsTest, ARowOpensTheMastersPageTitledWithHisNameAndSearchOpensTheUserSearch) {
  app.server.script("GET", kProfitRanks, usersAnswer({person(10003, "黄金猎手")}));
  open();
  // The tap lands on the name label, not on the cell itself, and must still open the row.
  ASSERT_TRUE(app.driver.tap(*row(profit(), 1)->nameLabel()));
  app.settle();
  const auto page = std::dynamic_pointer_cast<QVSuperDetailViewController>(app.top());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->userID(), QStringLiteral("10003"));
  EXPECT_EQ(page->title(), QStringLiteral("黄金猎手"));
  // The search button belongs to the masters screen, so the master's page has to be popped before
  // it can be tapped.
  app.navigation->popViewControllerAnimated(false);
  app.settle();

  const auto search = screen->navigationItem()->rightBarButtonItem();
  ASSERT_TRUE(search && search->customView());
  ASSERT_TRUE(app.driver.tap(*search->customView()));
  app.settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<QVUserSearchViewController>(app.top()));
}

// This test does without the fixture because each case needs an app with its own screen size.
TEST(MasterRowTest, RowsFollowTheScreenHeightWidthAndPosition) {
  struct Case {
    QSizeF screen;
    double rowHeight;
    double nameWidth;
  };
  // Rows keep the height 147.5 on 320 and 375 wide screens and grow in proportion above that:
  // 147.5 × 414 / 375 = 162.84. The name width takes a separate value for each of the three
  // screens and does not follow that ratio.
  for (const Case& c : {Case{QSizeF(320, 480), 147.5, 70}, Case{QSizeF(375, 667), 147.5, 120},
                        Case{QSizeF(414, 736), 147.5 * 414 / 375, 130}}) {
    CommunityApp app(c.screen);
    std::vector<boost::json::object> masters = people(100);
    // Only the first master gets a long name. The same width is expected for masters 30 and 100,
    // so it must come from the screen and not from the text.
    masters[0]["name"] = "一个名字非常非常非常长的交易高手";
    app.server.script("GET", kProfitRanks, usersAnswer(masters));
    // The list is shown on its own, without the masters screen: the controller pointer is empty
    // and the callback does nothing, so it has to load and lay out without either.
    auto list = ui::ViewController::create<QVRankTableViewController>(
        0, std::weak_ptr<ui::ViewController>(), [] {});
    app.show(list);
    app.settle();
    const auto& table = *list->tableView();
    // The scaled height is a fraction, hence the small tolerance in place of exact equality.
    EXPECT_NEAR(table.rectForRowAtIndexPath(ui::IndexPath{0, 1}).height(), c.rowHeight, 1e-9);
    for (int k : {1, 30, 100}) {
      list->tableView()->scrollToRowAtIndexPath(ui::IndexPath{0, 2 * k - 1},
                                                ui::TableViewScrollPosition::Middle, false);
      app.driver.runUntilIdle();
      const auto cell = std::dynamic_pointer_cast<QVMasterCell>(
          list->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, 2 * k - 1}));
      ASSERT_TRUE(cell);
      // The number is padded to at least two digits: 1 gives mat_rank_num_01, 30 gives
      // mat_rank_num_30, and 100 keeps its three digits.
      EXPECT_EQ(cell->leftImageView()->image().name(),
                QStringLiteral("mat_rank_num_%1").arg(k, 2, 10, QLatin1Char('0')));
      // The name alone could be right for a picture that did not load, so the image itself is
      // checked too.
      EXPECT_FALSE(cell->leftImageView()->image().isNull()) << "every position has its badge";
      EXPECT_DOUBLE_EQ(cell->nameLabel()->frame().width(), c.nameWidth);
    }
    // The loop ended at row 199; the list goes back to the top so that the snapshot shows the long
    // first name.
    list->tableView()->setContentOffset(QPointF(0, 0));
    app.driver.runUntilIdle();
    if (c.screen.width() == 320)
      app.driver.saveSnapshot(QStringLiteral("community_masters_list_320"));
  }
}

TEST(MasterRowTest, AReusedRowNeverShowsTheFormerMastersLastTradeOrAvatar) {
  CommunityApp app;
  // The former master's picture is slow; his last trade is worked out but not yet handed back.
  app.server.script("GET", "/avatars/slow.png",
                    broker::Answer::raw(200, std::string(), "image/png").after(0.5));
  auto former = std::make_shared<QVUser>();
  former->id = 10002;
  former->rank = 1;
  // This is 01:20:58 UTC, which matters for the clock set further down.
  former->last_order_at = QStringLiteral("2026-12-17T09:20:58+0800");
  former->avatar_url = QString::fromStdString(app.server.baseUrl() + "/avatars/slow.png");
  // The next master has neither a last trade nor an avatar, so anything of the kind seen in his
  // row would have come from the former one.
  auto next = std::make_shared<QVUser>();
  next->id = 10003;
  next->rank = 2;
  const auto cell = ui::View::create<QVMasterCell>(ui::TableViewCellStyle::Default,
                                                   QStringLiteral("RankingMasterCellID2"), 0);
  // The two calls follow each other without settling, so the former master's picture and time are
  // still pending when the cell changes hands. settle() then gives the late results the chance to
  // arrive, and they must be dropped.
  cell->setRank(former);
  cell->setRank(next);
  app.settle();
  EXPECT_EQ(cell->lastTimeLabel()->text(), QStringLiteral("最后交易:--"));
  EXPECT_EQ(cell->headImageView()->image().name(), QStringLiteral("thumb.jpg"));

  // A master with a stamp gets his relative time.
  app.setClocks(QDateTime(QDate(2026, 12, 17), QTime(4, 20), Qt::UTC));
  cell->setRank(former);
  // The text is emptied at once, which also removes the dashes of the master shown before; the new
  // text appears only after settling.
  EXPECT_TRUE(cell->lastTimeLabel()->text().isEmpty()) << "worked out off the main thread";
  app.settle();
  EXPECT_TRUE(cell->lastTimeLabel()->text().startsWith(QStringLiteral("最后交易:")));
  // The dashed text begins with the same prefix, so the check above would pass without a time;
  // this one rules that out.
  EXPECT_NE(cell->lastTimeLabel()->text(), QStringLiteral("最后交易:--"));
}

}  // namespace
