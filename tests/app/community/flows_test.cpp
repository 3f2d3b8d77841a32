// The community used as a person does: through the screen table, the router and the broker's
// demo data.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <memory>

#include "app/api/QVBanner.h"
#include "app/api/QVProduct.h"
#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/base/QVScreens.h"
#include "app/base/UIViewControllerBannerPush.h"
#include "app/community/QVCommunityScreens.h"
#include "app/community/QVFollowCell.h"
#include "app/community/QVFollowListViewController.h"
#include "app/community/QVFriendsViewController.h"
#include "app/community/QVMasterCell.h"
#include "app/community/QVMasterHandViewController.h"
#include "app/community/QVProTransListViewController.h"
#include "app/community/QVRankTableViewController.h"
#include "app/community/QVSearchUserCell.h"
#include "app/community/QVSuperDetailViewController.h"
#include "app/community/QVUserSearchViewController.h"
#include "platform/json/mapper.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/search_bar.h"
#include "tests/app/community/community_test_support.h"

namespace {

using communitytest::CommunityApp;

// These tests walk through several screens in one go, with taps, typing and drags on the app's own
// navigation stack. Screens are made by name through the screen table, so registration has to come
// before the first lookup. The demo data answers the requests, and ids and names such as 10002 and
// 金牛先生 rely on it. After an action that sends a request or changes the screen, the app is settled
// before the next step reads the result.
class CommunityFlowsTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the app already exists here although it is
  // declared further down. The registration is repeated for each test in the process and has to
  // bear that.
  CommunityFlowsTest() { QVCommunityScreens::registerAll(); }

  // The result is null when the top screen is of another class, so callers assert it before use.
  template <class Screen>
  std::shared_ptr<Screen> topAs() const {
    return std::dynamic_pointer_cast<Screen>(app.top());
  }

  CommunityApp app;
};

// The follow made on one screen must show up on another that loads its own list, which proves that
// it reached the server and did not merely change the button.
TEST_F(CommunityFlowsTest, FollowFromTheRankingsAndTheFriendsScreenListsHim) {
  ASSERT_TRUE(app.signIn());
  auto masters = std::dynamic_pointer_cast<QVMasterHandViewController>(
      QVScreens::shared().make(QVScreenNames::kMasterHandViewController));
  ASSERT_TRUE(masters);
  app.show(masters);
  app.settle();
  auto& list = *masters->newPromotionViewController();
  // The first master on the list whom the demo user does not follow yet.
  std::shared_ptr<QVUser> chosen;
  // Stays -1 until a master is found; the assertion after the loop keeps that value from being
  // used as a row.
  int chosenRow = -1;
  for (std::size_t i = 0; i < list.rankLists()->users.size(); ++i) {
    const auto& master = list.rankLists()->users[i];
    // A master already followed would be unfollowed by the tap, and the demo user himself is no
    // candidate for following.
    if (!master->follow && master->id != app.userId()) {
      chosen = master;
      // Masters sit on the odd rows of the table: the one at index 0 is in row 1, the one at index
      // 3 in row 7.
      chosenRow = 2 * static_cast<int>(i) + 1;
      break;
    }
  }
  ASSERT_TRUE(chosen);
  // The chosen row may lie below the visible part, so it is brought to the middle and laid out
  // before its cell is asked for and its button tapped.
  list.tableView()->scrollToRowAtIndexPath(ui::IndexPath{0, chosenRow},
                                           ui::TableViewScrollPosition::Middle, false);
  app.driver.runUntilIdle();
  const auto cell = std::dynamic_pointer_cast<QVMasterCell>(
      list.tableView()->cellForRowAtIndexPath(ui::IndexPath{0, chosenRow}));
  ASSERT_TRUE(cell);
  ASSERT_TRUE(app.driver.tap(*cell->followBtn()));
  app.settle();
  EXPECT_EQ(cell->followBtn()->currentTitle(), QStringLiteral("已关注"));

  app.navigation->pushViewController(
      QVScreens::shared().make(QVScreenNames::kFriendsViewController), false);
  app.settle();
  const auto friends = topAs<QVFriendsViewController>();
  ASSERT_TRUE(friends);
  bool listed = false;
  // The friends screen holds user objects from its own answer, so the match goes by id and not by
  // pointer.
  for (const auto& user : friends->followListVC()->followArr())
    listed |= user->id == chosen->id;
  EXPECT_TRUE(listed) << chosen->name.value_or(QString()).toStdString();
}

TEST_F(CommunityFlowsTest, SearchAMasterOpenHisProductPullHisOrdersAndOpenTheProduct) {
  ASSERT_TRUE(app.signIn());
  auto search = std::dynamic_pointer_cast<QVUserSearchViewController>(
      QVScreens::shared().make(QVScreenNames::kUserSearchViewController));
  ASSERT_TRUE(search);
  app.show(search);
  app.settle();
  // No field is tapped first, so this step relies on the search screen taking input as soon as it
  // is shown.
  ASSERT_TRUE(app.driver.type(QStringLiteral("金牛先生")));
  ASSERT_TRUE(app.driver.pressReturn());
  app.settle();
  // Exactly one hit is required, which makes row 0 in the next tap certain to be this master.
  ASSERT_EQ(search->tableView()->numberOfRowsInSection(0), 1);
  ASSERT_TRUE(app.driver.tap(*search->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, 0})));
  app.settle();

  const auto page = topAs<QVSuperDetailViewController>();
  ASSERT_TRUE(page);
  ASSERT_FALSE(page->dataArr().empty());
  // His product with the most trades: the one with pages of orders.
  int busiest = 0;
  // The strict comparison keeps the earliest product on a tie. Starting at index 0 is valid
  // because the list was just checked not to be empty.
  for (std::size_t i = 0; i < page->dataArr().size(); ++i) {
    if (page->dataArr()[i]->ptrade_count > page->dataArr()[busiest]->ptrade_count)
      busiest = static_cast<int>(i);
  }
  const auto product = page->dataArr()[static_cast<std::size_t>(busiest)];
  // Products fill section 1 in the order of the data array, so the index found above serves
  // directly as the row.
  page->tableView()->scrollToRowAtIndexPath(ui::IndexPath{1, busiest},
                                            ui::TableViewScrollPosition::Middle, false);
  app.driver.runUntilIdle();
  ASSERT_TRUE(app.driver.tap(*page->tableView()->cellForRowAtIndexPath(ui::IndexPath{1, busiest})));
  app.settle();

  const auto orders = topAs<QVProTransListViewController>();
  ASSERT_TRUE(orders);
  // Twenty orders are a full first page, which is why the footer for loading more is expected to
  // be visible next.
  EXPECT_EQ(orders->dataArr().size(), 20u);
  const auto table = orders->tableView();
  ASSERT_FALSE(ui::refreshFooter(*table)->isHidden());
  // The table is put at its very end first, so the short upward drag of 100 points pulls past the
  // last row and sets off the footer.
  table->setContentOffset(table->maximumContentOffset());
  app.driver.drag(QPointF(187, 500), QPointF(187, 400));
  app.settle();
  const auto asked = app.received("/api/v2/users/10002/orders");
  ASSERT_GE(asked.size(), 2u);
  EXPECT_EQ(asked.back().queryValue("page"), "2");
  // The count must grow beyond the first page, so page two is added to the orders and does not
  // replace them.
  EXPECT_GT(orders->dataArr().size(), 20u);

  // Row 0 was scrolled away by the paging and has to be back on screen before it can be tapped.
  table->setContentOffset(QPointF(0, 0));
  app.driver.runUntilIdle();
  ASSERT_TRUE(app.driver.tap(*table->cellForRowAtIndexPath(ui::IndexPath{0, 0})));
  app.settle();
  const auto detail = app.openedAs(QVScreenNames::kMarketDetialViewController);
  ASSERT_EQ(detail.size(), 1u);
  // The product picked on the master page must arrive at the market page after passing through the
  // orders screen.
  EXPECT_EQ(detail[0]->values.product, product);
}

TEST_F(CommunityFlowsTest, TheRouterOpensTheMasterPageTheFolloweesAndTheMasters) {
  ASSERT_TRUE(app.signIn());
  auto caller = ui::ViewController::create<ui::ViewController>();
  app.show(caller);
  // Settling before the top screen is read lets the push and the loading finish. The stack is then
  // popped back to the caller so that each route starts from the same place; the returned pointer
  // keeps the popped screen alive for the checks.
  const auto route = [&](const char* json) {
    const boost::json::value value = boost::json::parse(json);
    UIViewControllerBannerPush::gotoFrom(*caller, jsonmap::mapObject<QVBanner>(&value));
    app.settle();
    const auto opened = app.top();
    app.navigation->popToRootViewControllerAnimated(false);
    app.settle();
    return opened;
  };

  // The user id is a number in the JSON but text on the page. The title is his name, which the
  // page had loaded before it was popped.
  const auto page = std::dynamic_pointer_cast<QVSuperDetailViewController>(
      route(R"({"type": "app", "push_key": "2", "option": {"user_id": 10003}})"));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->userID(), QStringLiteral("10003"));
  EXPECT_TRUE(page->fromFindList());
  EXPECT_EQ(page->title(), QStringLiteral("黄金猎手"));

  const auto followees = std::dynamic_pointer_cast<QVFollowListViewController>(
      route(R"({"type": "app", "push_key": "7"})"));
  ASSERT_TRUE(followees);
  EXPECT_EQ(followees->navigationItem()->title(), QStringLiteral("我的关注"));
  EXPECT_FALSE(followees->followArr().empty());

  EXPECT_TRUE(std::dynamic_pointer_cast<QVMasterHandViewController>(
      route(R"({"type": "app", "push_key": "13"})")));
}

TEST_F(CommunityFlowsTest, TheMinePagesEntriesOpenTheFriendsAndTheOwnPage) {
  ASSERT_TRUE(app.signIn());
  // The id and the own-page flag travel through the screen table in this value object, and the
  // page must come out with both applied.
  QVScreenValues own;
  own.userID = QString::number(app.userId());
  own.isSelf = true;
  const auto page = std::dynamic_pointer_cast<QVSuperDetailViewController>(
      QVScreens::shared().make(QVScreenNames::kSuperDetailViewController, own));
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->isSelf());
  app.show(page);
  app.settle();
  EXPECT_FALSE(page->navigationItem()->rightBarButtonItem()) << "no 私信 on the own page";
  // This screen is made but not shown; the check covers the table entry alone.
  EXPECT_TRUE(std::dynamic_pointer_cast<QVFriendsViewController>(
      QVScreens::shared().make(QVScreenNames::kFriendsViewController)));
}

}  // namespace
