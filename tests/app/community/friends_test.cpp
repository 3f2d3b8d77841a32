// The friends screen: the followee and fan lists, their states, paging and the follow toggle.
#include <gtest/gtest.h>

#include <memory>

#include "app/api/QVUser.h"
#include "app/community/QVFansListViewController.h"
#include "app/community/QVFollowCell.h"
#include "app/community/QVFollowListViewController.h"
#include "app/community/QVFriendsViewController.h"
#include "app/community/QVMasterHandViewController.h"
#include "app/community/QVSuperDetailViewController.h"
#include "app/core/QVHUD.h"
#include "app/session/QVLoginKeys.h"
#include "platform/graphics/image.h"
#include "platform/runtime/user_defaults.h"
#include "platform/services/analytics.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/segmented_control.h"
#include "tests/app/community/community_test_support.h"

namespace {

using communitytest::CommunityApp;
using communitytest::people;
using communitytest::person;
using communitytest::usersAnswer;

// The tests open the friends screen as the signed-in demo user and look at its two lists, one of
// followees and one of fans. Most of them script the server's answers first, because showing the
// screen already sends the first requests. Delayed answers put a request in flight while another
// action overtakes it, and the checks then look at which answer won. The request log shows what
// was sent, while rows, hint labels and the footer show what the person sees.
class FriendsTest : public ::testing::Test {
 protected:
  // A fatal assertion returns from its function, which a constructor does not allow, so the
  // sign-in is checked with the non-fatal form.
  FriendsTest() { EXPECT_TRUE(app.signIn()); }

  std::string followees() const { return "/api/v2/users/" + std::to_string(userId) + "/followees"; }
  std::string fans() const { return "/api/v2/users/" + std::to_string(userId) + "/followers"; }
  // Answers for the first page have to be scripted before this call, since settling runs the
  // initial loading to its end.
  void open() {
    screen = ui::ViewController::create<QVFriendsViewController>();
    app.show(screen);
    app.settle();
  }
  QVFollowListViewController& followList() { return *screen->followListVC(); }
  QVFansListViewController& fanList() { return *screen->fansListVC(); }
  // Gives null if the cell is of another class. The table must exist, which it does not while the
  // list is empty, so this is for lists with users.
  std::shared_ptr<QVFollowCell> followRow(int row) {
    return std::dynamic_pointer_cast<QVFollowCell>(
        followList().tableView()->cellForRowAtIndexPath(ui::IndexPath{0, row}));
  }
  int followRows() { return followList().tableView()->numberOfRowsInSection(0); }

  CommunityApp app;
  // Read while the members are built, before the constructor body signs in, and it must stay below
  // the app because members are initialised in the order of their declaration.
  long long userId = app.userId();
  std::shared_ptr<QVFriendsViewController> screen;
};

// The counts differ on purpose: the followee list sends a second request for page 1 when its table
// comes into being, the fan list does not.
TEST_F(FriendsTest, BothListsLoadAtOnceAndTheFolloweeListAsksAgainWhenItsTableIsMade) {
  open();
  const auto followeePages = app.received(followees());
  const auto fanPages = app.received(fans());
  ASSERT_EQ(followeePages.size(), 2u) << "once at load, once for the new table";
  ASSERT_EQ(fanPages.size(), 1u);
  // The repeated followee request has to ask for the same first page as the initial one, so all
  // three are held to the same values.
  for (const auto& request : {followeePages[0], followeePages[1], fanPages[0]}) {
    EXPECT_EQ(request.queryValue("page"), "1");
    EXPECT_EQ(request.queryValue("per_page"), "20");
    EXPECT_EQ(request.queryValue("offset"), "0");
    EXPECT_FALSE(request.header("X-Access-Token"));
  }
  ASSERT_GT(followRows(), 0);
  EXPECT_EQ(followRow(0)->followImageView()->image().name(), QStringLiteral("qv_follow"));
  EXPECT_GT(fanList().tableView()->numberOfRowsInSection(0), 0);
  EXPECT_TRUE(
      svc::Analytics::shared().recordedScreenViews().contains(QStringLiteral("关注列表界面")));
  EXPECT_TRUE(svc::Analytics::shared().recordedScreenViews().contains(QStringLiteral("粉丝界面")));
  app.driver.saveSnapshot(QStringLiteral("community_friends_followees"));

  // The index is set and the handler then called directly, taking the place of a tap on the second
  // segment.
  screen->segmentedControl()->setSelectedSegmentIndex(1);
  screen->changeSelected();
  app.settle();
  // One page is as wide as the 375-point screen, so this offset means the fan list fills it.
  EXPECT_DOUBLE_EQ(screen->scrollView()->contentOffset().x(), 375);
  app.driver.saveSnapshot(QStringLiteral("community_friends_fans"));
  EXPECT_EQ(app.received(fans()).size(), 1u) << "the fan list does not reload by itself";
}

// With an empty first page no table is made at all, and since the refresh controls hang on the
// table, they are absent with it. The hint label takes its place.
TEST_F(FriendsTest, EmptyListsShowTheirTextAndNoRefreshControls) {
  app.server.script("GET", followees(), usersAnswer({}));
  app.server.script("GET", fans(), usersAnswer({}));
  open();
  EXPECT_FALSE(followList().tableView());
  ASSERT_TRUE(followList().hintLabel());
  EXPECT_EQ(followList().hintLabel()->text(), QStringLiteral("你还没有关注任何人哦!"));
  EXPECT_EQ(followList().hintLabel()->frame().size(), QSizeF(200, 44));
  app.driver.saveSnapshot(QStringLiteral("community_friends_no_followees"));
  ASSERT_TRUE(fanList().hintLabel());
  EXPECT_EQ(fanList().hintLabel()->text(), QStringLiteral("你还没有粉丝哦!"));
  EXPECT_EQ(fanList().hintLabel()->frame().size(), QSizeF(160, 44));
  screen->segmentedControl()->setSelectedSegmentIndex(1);
  screen->changeSelected();
  app.settle();
  app.driver.saveSnapshot(QStringLiteral("community_friends_no_fans"));
}

// The list starts with fans and then loses them, so the change from table to hint is tested, not
// just the empty start.
TEST_F(FriendsTest, APullDownWithoutUsersDiscardsTheTable) {
  open();
  ASSERT_TRUE(fanList().tableView());
  app.server.script("GET", fans(), usersAnswer({}));
  fanList().reloadFansList();
  app.settle();
  EXPECT_FALSE(fanList().tableView());
  ASSERT_TRUE(fanList().hintLabel());
  EXPECT_EQ(fanList().hintLabel()->text(), QStringLiteral("你还没有粉丝哦!"));
}

TEST_F(FriendsTest, AFullPageShowsTheFooterAndAnEmptyNextPageHidesItKeepingTheRows) {
  app.server.script("GET", fans(), usersAnswer(people(20)));
  open();
  // The footer is fetched once and checked again after later answers, which works because the
  // empty next page leaves the table in place.
  const auto footer = ui::refreshFooter(*fanList().tableView());
  ASSERT_TRUE(footer);
  EXPECT_FALSE(footer->isHidden()) << "20 users, the first page included";
  app.server.script("GET", fans(), usersAnswer({}));
  fanList().loadMoreFansList();
  app.settle();
  EXPECT_EQ(app.received(fans()).back().queryValue("page"), "2");
  EXPECT_TRUE(footer->isHidden());
  // An empty first page would discard the table, but an empty second page just means the end was
  // reached, so the 20 rows stay.
  EXPECT_EQ(fanList().tableView()->numberOfRowsInSection(0), 20);

  // A reload starts over at page 1: the 19 users replace the earlier 20 instead of being added to
  // them.
  app.server.script("GET", fans(), usersAnswer(people(19)));
  fanList().reloadFansList();
  app.settle();
  EXPECT_TRUE(footer->isHidden()) << "fewer than 20";
  EXPECT_EQ(fanList().tableView()->numberOfRowsInSection(0), 19);
}

TEST_F(FriendsTest, AFailedPageIsAskedAgainAndALoadMoreOvertakenByAPullDownIsDropped) {
  app.server.script("GET", fans(), usersAnswer(people(20)));
  open();
  // The page number may advance only with a successful answer. If it moved on with this failure,
  // the next request would ask for page 3 and the 20 users of page 2 would be skipped.
  app.server.script("GET", fans(), broker::Answer::error(500, "down"));
  fanList().loadMoreFansList();
  app.settle();
  // The ids start at 30001 to keep these people distinct from the first page, so the total becomes
  // 20 + 20 = 40.
  app.server.script("GET", fans(), usersAnswer(people(20, 30001)));
  fanList().loadMoreFansList();
  app.settle();
  auto asked = app.received(fans());
  ASSERT_GE(asked.size(), 3u);
  EXPECT_EQ(asked[asked.size() - 2].queryValue("page"), "2");
  EXPECT_EQ(asked.back().queryValue("page"), "2") << "the failed page again";
  EXPECT_EQ(fanList().tableView()->numberOfRowsInSection(0), 40);

  // A load-more on its way when a pull-down goes out is dropped.
  app.server.script("GET", fans(), usersAnswer(people(20, 40001)).after(0.5));
  const std::size_t before = app.received(fans()).size();
  fanList().loadMoreFansList();
  // The load-more must have reached the server before the answer is changed and the reload goes
  // out; otherwise nothing would be under way to be overtaken.
  ASSERT_TRUE(app.waitForRequests(fans(), before + 1));
  app.server.script("GET", fans(), usersAnswer(people(3, 50001)));
  fanList().reloadFansList();
  app.settle();
  // Three rows means the late page of 20 was dropped. Had it been added, there would be 23.
  EXPECT_EQ(fanList().tableView()->numberOfRowsInSection(0), 3);
  EXPECT_EQ(fanList().followArr().front()->id, 50001);
}

TEST_F(FriendsTest, UnfollowKeepsTheRowAndAPullDownDropsIt) {
  open();
  ASSERT_GT(followRows(), 0);
  const auto first = followList().followArr().front();
  // The id is copied out because the list is replaced by the refresh further down, while the
  // number is still needed for the last check.
  const qint64 id = *first->id;
  const int before = followRows();
  ASSERT_TRUE(app.driver.tap(*followRow(0)->followImageView()));
  app.settle();
  EXPECT_EQ(app.received("/api/v2/users/" + std::to_string(id) + "/unfollow", "DELETE").size(), 1u);
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Success), QStringLiteral("取消关注成功!"));
  // The person can undo a mistaken tap because the row is kept with its picture changed.
  EXPECT_EQ(followRows(), before) << "the row stays";
  EXPECT_EQ(followRow(0)->followImageView()->image().name(), QStringLiteral("qv_no_follow"));

  // Tapping again follows him again.
  ASSERT_TRUE(app.driver.tap(*followRow(0)->followImageView()));
  app.settle();
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Success), QStringLiteral("关注成功!"));
  EXPECT_EQ(followRow(0)->followImageView()->image().name(), QStringLiteral("qv_follow"));

  // He was followed again just before, so he has to be unfollowed once more for the refresh to
  // come back without him.
  ASSERT_TRUE(app.driver.tap(*followRow(0)->followImageView()));
  app.settle();
  ui::refreshHeader(*followList().tableView())->beginRefreshing();
  app.settle();
  EXPECT_EQ(followRows(), before - 1) << "the refresh no longer brings him";
  for (const auto& user : followList().followArr())
    EXPECT_NE(user->id, id);
}

// Between the tap and its answer the list is replaced, so neither the row number nor the old user
// object leads to the right place. The answer has to be matched by user id.
TEST_F(FriendsTest, AToggleAnswerAfterARefreshChangesTheRowThatShowsThatUserNow) {
  app.server.script("GET", followees(),
                    usersAnswer({person(10002, "金牛先生"), person(10003, "黄金猎手")}));
  open();
  app.server.script("DELETE", "/api/v2/users/10002/unfollow",
                    broker::Answer::json(200, boost::json::object{{"msg", "ok"}}).after(0.5));
  ASSERT_TRUE(app.driver.tap(*followRow(0)->followImageView()));
  // A refresh brings the two the other way round before the answer.
  app.server.script("GET", followees(),
                    usersAnswer({person(10003, "黄金猎手"), person(10002, "金牛先生")}));
  ui::refreshHeader(*followList().tableView())->beginRefreshing();
  app.settle();
  EXPECT_EQ(followRow(0)->shownUser()->id, 10003);
  EXPECT_EQ(followRow(0)->followImageView()->image().name(), QStringLiteral("qv_follow"));
  EXPECT_EQ(followRow(1)->followImageView()->image().name(), QStringLiteral("qv_no_follow"));
  EXPECT_FALSE(followList().followArr()[1]->follow);
}

TEST_F(FriendsTest, ASecondTapWhileAnUnfollowIsOutSendsNothing) {
  app.server.script("GET", followees(), usersAnswer({person(10002, "金牛先生")}));
  open();
  app.server.script("DELETE", "/api/v2/users/10002/unfollow",
                    broker::Answer::json(200, boost::json::object{{"msg", "ok"}}).after(0.5));
  // The answer is held back for half a second, so both taps fall within the same request. Without
  // a guard the second would send another unfollow or a follow, and both are counted below.
  ASSERT_TRUE(app.driver.tap(*followRow(0)->followImageView()));
  ASSERT_TRUE(app.driver.tap(*followRow(0)->followImageView()));
  app.settle();
  EXPECT_EQ(app.received("/api/v2/users/10002/unfollow", "DELETE").size(), 1u);
  EXPECT_EQ(app.received("/api/v2/users/10002/follow", "POST").size(), 0u);
  EXPECT_TRUE(app.lastHud(QVHUD::Kind::Error).isEmpty());
}

TEST_F(FriendsTest, WithoutAStoredUserIdNothingIsSent) {
  // The fixture has already signed in, so the id is removed afterwards and before the screen
  // opens. Without it no path to the lists can be built.
  rt::UserDefaults::standard().removeObject(QVLoginKeys::kUserID);
  open();
  EXPECT_TRUE(app.received(followees()).empty());
  EXPECT_TRUE(app.received(fans()).empty());
  EXPECT_FALSE(followList().tableView());
  // The hint belongs to an empty answer. As no request went out, there is no answer, and the list
  // shows neither table nor hint.
  EXPECT_FALSE(followList().hintLabel()) << "still loading its first page";
}

TEST_F(FriendsTest, ARowOpensThePersonsPageAndComingBackRefreshesTheFollowees) {
  open();
  const std::size_t before = app.received(followees()).size();
  const auto first = followList().followArr().front();
  // The name is tapped and not the follow picture, which would toggle the follow instead of
  // opening the page.
  ASSERT_TRUE(app.driver.tap(*followRow(0)->userNameLabel()));
  app.settle();
  const auto page = std::dynamic_pointer_cast<QVSuperDetailViewController>(app.top());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->userID(), QString::number(*first->id));
  app.navigation->popViewControllerAnimated(false);
  app.settle();
  // Exactly one more request proves that returning to the screen asks again without the repeated
  // request of a new table.
  EXPECT_EQ(app.received(followees()).size(), before + 1);

  const auto rankItem = screen->navigationItem()->rightBarButtonItem();
  ASSERT_TRUE(rankItem);
  EXPECT_EQ(rankItem->image().name(), QStringLiteral("qv_add_friend.png"));
  screen->gotoRankList();
  app.settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<QVMasterHandViewController>(app.top()));
}

TEST_F(FriendsTest, ASwipeToTheSecondPageSelectsTheFans) {
  open();
  // A drag of 320 points on a page of 375 is well past half and ends on the second page, and the
  // segment must follow the scrolling.
  app.driver.drag(QPointF(360, 400), QPointF(40, 400));
  app.settle();
  EXPECT_EQ(screen->segmentedControl()->selectedSegmentIndex(), 1);
  // These 50 points are far less than half a page, so the selection has to stay on the fans.
  app.driver.drag(QPointF(200, 400), QPointF(150, 400));
  app.settle();
  EXPECT_EQ(screen->segmentedControl()->selectedSegmentIndex(), 1) << "a half swipe settles back";
}

}  // namespace
