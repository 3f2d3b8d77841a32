// The master page: its two requests, header, follow pill, "私信", product rows and the bar.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "app/api/QVProduct.h"
#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/base/MainNavigationController.h"
#include "app/community/QVProTransListViewController.h"
#include "app/community/QVSuperDetailHeaderView.h"
#include "app/community/QVSuperDetailViewController.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVHUD.h"
#include "app/core/QVSessionBridge.h"
#include "app/core/QVTool.h"
#include "app/session/QVLogin.h"
#include "platform/graphics/image.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "tests/app/community/community_test_support.h"

namespace {

using communitytest::CommunityApp;
using communitytest::tradedProducts;

// The tests open a master's page by user id and follow its two requests, one for the person and
// one for his products, into the header, the bar item and the table. The fixture keeps the page
// and the app, and its helpers read the pill, the message item and the footer from them. Tests
// about timing show the page without settling or tap without waiting, so that an answer is still
// on its way when the next thing happens. Sign-in and sign-out make an open page load again, which
// several tests rely on.
class MasterPageTest : public ::testing::Test {
 protected:
  // Makes a new page on the same app with each call, so loops can test several ids or answers. The
  // id has to be set before the page is shown, because showing it starts the requests.
  std::shared_ptr<QVSuperDetailViewController> open(const std::optional<QString>& id,
                                                    bool settle = true) {
    page = ui::ViewController::create<QVSuperDetailViewController>();
    page->setUserID(id);
    app.show(page);
    if (settle) app.settle();
    return page;
  }
  // The detail path is also the stem for the products, follow and unfollow requests, whose endings
  // the tests append.
  std::string detailPath(const std::string& id) const { return "/api/v2/users/" + id; }
  QString pill() const { return page->headerView()->concernLabel()->text(); }
  bool pillShown() const { return !page->headerView()->concernLabel()->isHidden(); }
  std::shared_ptr<ui::BarButtonItem> messageItem() const {
    return page->navigationItem()->rightBarButtonItem();
  }
  bool footerShown() const { return !ui::refreshFooter(*page->tableView())->isHidden(); }
  // The pill's left half is on screen: a finger lands there, not on its middle at the edge.
  void touchPill() {
    // The driver taps at a point on the screen, so the label's bounds are first converted out of
    // its own coordinates. The point lies 25 points in from the left edge.
    const auto& pill = *page->headerView()->concernLabel();
    const QRectF frame = pill.convertRectTo(pill.bounds(), nullptr);
    app.driver.tap(QPointF(frame.left() + 25, frame.center().y()));
  }
  // Waits for the answer after the tap, whereas touchPill returns at once; tests that need two
  // taps during one request use the latter.
  void tapPill() {
    touchPill();
    app.settle();
  }
  // A failed assertion here leaves just this helper, and the calling test runs on.
  void tapMessage() {
    const auto item = app.driver.find(QStringLiteral("私信"));
    ASSERT_TRUE(item) << "no 私信 item";
    ASSERT_TRUE(app.driver.tap(*item));
    app.settle();
  }

  CommunityApp app;
  std::shared_ptr<QVSuperDetailViewController> page;
};

// Half a second of delay on the detail answer leaves time to look at the page while its figures
// are still unknown.
TEST_F(MasterPageTest, AMastersPageShowsHisFiguresProductsPillAndMessageItem) {
  app.server.script(
      "GET", detailPath("10002"),
      broker::Answer::json(
          200, boost::json::object{{"user", boost::json::object{{"id", 10002},
                                                                {"name", "金牛先生"},
                                                                {"follow", false},
                                                                {"month_profit_rate", 12.34},
                                                                {"winning_percentage", 72.5},
                                                                {"max_profit", 3.456}}}})
          .after(0.5));
  // On screen before any answer came back.
  page = ui::ViewController::create<QVSuperDetailViewController>();
  page->setUserID(QStringLiteral("10002"));
  // The open helper would settle and let the answers in, so the page is shown here without
  // waiting.
  app.showAtOnce(page);
  EXPECT_EQ(page->headerView()->monthLabel()->text(), QStringLiteral("--"));
  // Whether to offer a follow depends on who the master is and whether he is followed already, and
  // neither is known yet.
  EXPECT_FALSE(pillShown()) << "no pill before the master is known";
  app.driver.saveSnapshot(QStringLiteral("community_master_page_before_answers"));
  app.settle();

  const auto detail = app.received(detailPath("10002"));
  const auto products = app.received(detailPath("10002") + "/trade_products");
  ASSERT_EQ(detail.size(), 1u);
  ASSERT_EQ(products.size(), 1u);
  EXPECT_FALSE(detail[0].header("X-Access-Token")) << "nobody is signed in";
  // The title is the name from the detail answer, so it also shows that the answer was applied to
  // the page itself and not just to the header.
  EXPECT_EQ(page->title(), QStringLiteral("金牛先生"));
  EXPECT_EQ(page->headerView()->monthLabel()->text(), QStringLiteral("12.3%"));
  EXPECT_EQ(page->headerView()->winLabel()->text(), QStringLiteral("72.5%"));
  EXPECT_EQ(page->headerView()->dayLabel()->text(), QStringLiteral("3.5%"));
  EXPECT_TRUE(pillShown());
  EXPECT_EQ(pill(), QStringLiteral("  + 关注"));
  ASSERT_TRUE(messageItem());
  EXPECT_EQ(messageItem()->title(), QStringLiteral("私信"));
  // Products have section 1 to themselves, one row each; the title row is in section 0.
  EXPECT_EQ(page->tableView()->numberOfRowsInSection(1), static_cast<int>(page->dataArr().size()));
  EXPECT_GT(page->dataArr().size(), 0u);
  EXPECT_TRUE(app.driver.find(QStringLiteral("最近交易")));
  app.driver.saveSnapshot(QStringLiteral("community_master_page_not_followed"));
}

TEST_F(MasterPageTest, TheFooterShowsOnExactlyTenProductsAndALoadMoreListsThemOnce) {
  struct Case {
    int first;
    int second;
    bool shownAfterFirst;
    bool shownAfterSecond;
  };
  // Nine or fewer hide it, exactly ten show it, more leave it as it was.
  for (const Case& c :
       {Case{9, 9, false, false}, Case{10, 10, true, true}, Case{11, 11, false, false},
        Case{10, 11, true, true}, Case{10, 3, true, false}}) {
    SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
    app.server.script("GET", detailPath("10002") + "/trade_products", tradedProducts(c.first));
    open(QStringLiteral("10002"));
    EXPECT_EQ(footerShown(), c.shownAfterFirst);
    app.server.script("GET", detailPath("10002") + "/trade_products", tradedProducts(c.second));
    // The second round replaces the products. After 10 and then 11 the table must have 11 rows,
    // not 21.
    page->getData();
    app.settle();
    EXPECT_EQ(footerShown(), c.shownAfterSecond);
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(1), c.second) << "the list once";
  }
}

// The column titles are a section of their own, so they do not depend on the product count and
// remain above an empty list.
TEST_F(MasterPageTest, AMasterWithoutProductsStillShowsTheTitleRow) {
  app.server.script("GET", detailPath("10002") + "/trade_products", tradedProducts(0));
  open(QStringLiteral("10002"));
  EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 1);
  EXPECT_EQ(page->tableView()->numberOfRowsInSection(1), 0);
  EXPECT_TRUE(app.driver.find(QStringLiteral("平均收益率")));
  app.driver.saveSnapshot(QStringLiteral("community_master_page_no_products"));
}

// The page is given nothing but the id here, no own-page flag, so it has to recognise the
// signed-in user by comparing ids.
TEST_F(MasterPageTest, TheOwnPageHasNeitherMessageItemNorPill) {
  ASSERT_TRUE(app.signIn());
  open(QString::number(app.userId()));
  EXPECT_FALSE(messageItem());
  EXPECT_FALSE(pillShown());
  // A loaded figure shows that the detail answer has arrived. Without this check, a missing pill
  // could simply mean that the page was still waiting.
  EXPECT_NE(page->headerView()->monthLabel()->text(), QStringLiteral("--"));
  app.driver.saveSnapshot(QStringLiteral("community_master_page_own"));
}

// Both entries need a signed-in viewer, and neither may send its request or open its screen first
// and ask for the login afterwards.
TEST_F(MasterPageTest, SignedOutThePillAndMessageAskForTheLoginAndAfterItThePillShowsTheServers) {
  open(QStringLiteral("10002"));
  tapPill();
  ASSERT_TRUE(app.presentedLogin()) << "the pill asks for sign-in";
  EXPECT_TRUE(app.received(detailPath("10002") + "/follow", "POST").empty());
  // The first login screen is dismissed so that the next check sees the one raised by the message
  // item and not this one.
  app.window->rootViewController()->dismissViewControllerAnimated(false);
  app.settle();
  tapMessage();
  EXPECT_TRUE(app.presentedLogin()) << "私信 asks for sign-in";
  EXPECT_TRUE(app.openedAs(QVScreenNames::kChatViewController).empty());
  app.window->rootViewController()->dismissViewControllerAnimated(false);
  app.settle();

  // The sign-in reloads the page, now with the viewer's token: the demo user follows him.
  ASSERT_TRUE(app.signIn());
  app.settle();
  const auto detail = app.received(detailPath("10002"));
  // One request came from the opening and one from the sign-in. The second carries the token,
  // which lets the server say whether this viewer follows the master.
  ASSERT_EQ(detail.size(), 2u);
  EXPECT_EQ(detail[1].header("X-Access-Token"), app.token());
  EXPECT_EQ(pill(), QStringLiteral("  已关注"));
  // The tap made before the login is forgotten. The pill changed because the server reports an
  // existing follow, not because the tap was sent after all.
  EXPECT_TRUE(app.received(detailPath("10002") + "/follow", "POST").empty()) << "no retry";
}

// The three taps go through follow, unfollow and a failed follow on one page, so each starts from
// the state the one before left behind.
TEST_F(MasterPageTest, FollowAndUnfollowFromThePill) {
  ASSERT_TRUE(app.signIn());
  open(QStringLiteral("10004"));
  ASSERT_EQ(pill(), QStringLiteral("  + 关注"));
  tapPill();
  EXPECT_EQ(app.received(detailPath("10004") + "/follow", "POST").size(), 1u);
  ASSERT_FALSE(app.hud.empty());
  // The progress message has to come before the result, so the oldest recorded message is examined
  // here and the latest success after it.
  EXPECT_EQ(app.hud.front(), std::pair(QVHUD::Kind::Progress, QStringLiteral("关注中...")));
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Success), QStringLiteral("关注成功!"));
  EXPECT_EQ(pill(), QStringLiteral("  已关注"));
  app.driver.saveSnapshot(QStringLiteral("community_master_page_followed"));

  tapPill();
  EXPECT_EQ(app.received(detailPath("10004") + "/unfollow", "DELETE").size(), 1u);
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Success), QStringLiteral("取消关注成功"));
  EXPECT_EQ(pill(), QStringLiteral("  + 关注"));

  // On a failed request both the pill and the model must keep the old state; if the model alone
  // changed, the next tap would send the opposite request.
  app.server.script("POST", detailPath("10004") + "/follow", broker::Answer::error(500, "down"));
  tapPill();
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QStringLiteral("关注失败,稍后再试!"));
  EXPECT_EQ(pill(), QStringLiteral("  + 关注"));
  EXPECT_FALSE(page->user()->follow);
}

TEST_F(MasterPageTest, ASecondTapWhileAFollowIsOutSendsNothing) {
  ASSERT_TRUE(app.signIn());
  open(QStringLiteral("10004"));
  app.server.script("POST", detailPath("10004") + "/follow",
                    broker::Answer::json(201, boost::json::object{{"msg", "关注成功"}}).after(0.5));
  // Neither touch waits, so the second lands while the answer is still half a second away. One
  // request and a followed pill show that it was ignored and did not undo the first.
  touchPill();
  touchPill();
  app.settle();
  EXPECT_EQ(app.received(detailPath("10004") + "/follow", "POST").size(), 1u);
  EXPECT_EQ(pill(), QStringLiteral("  已关注"));
}

// Answers are told apart by the round they belong to and not by their arrival. The two rounds
// differ in the follow state and in the product count, 4 against 2, so a mix of them would be
// noticed.
TEST_F(MasterPageTest, OnlyTheNewestRoundOfAnswersApplies) {
  ASSERT_TRUE(app.signIn());
  // The signed-in round answers late; the sign-out's round answers at once.
  app.server.script(
      "GET", detailPath("10003"),
      broker::Answer::json(
          200,
          boost::json::object{
              {"user", boost::json::object{{"id", 10003}, {"name", "黄金猎手"}, {"follow", true}}}})
          .after(1.0));
  app.server.script("GET", detailPath("10003") + "/trade_products", tradedProducts(4).after(1.0));
  page = ui::ViewController::create<QVSuperDetailViewController>();
  page->setUserID(QStringLiteral("10003"));
  app.showAtOnce(page);
  // The first round's product request has to be at the server before the scripts are replaced, or
  // it would receive the quick answer meant for the second round.
  ASSERT_TRUE(app.waitForRequests(detailPath("10003") + "/trade_products", 1));
  app.server.script(
      "GET", detailPath("10003"),
      broker::Answer::json(
          200, boost::json::object{
                   {"user",
                    boost::json::object{{"id", 10003}, {"name", "黄金猎手"}, {"follow", false}}}}));
  app.server.script("GET", detailPath("10003") + "/trade_products", tradedProducts(2));
  // Signing out starts the second round, whose answers arrive while those of the first are still
  // held back for a second.
  QVLogin::loginOut();
  app.settle();
  ASSERT_EQ(app.received(detailPath("10003")).size(), 2u);
  EXPECT_EQ(pill(), QStringLiteral("  + 关注")) << "the signed-in answer came last and was dropped";
  EXPECT_EQ(page->tableView()->numberOfRowsInSection(1), 2);
}

// The id comes as text from outside the page. When it is no whole number there is no path to ask
// for, so the page stays at its placeholders with the pill hidden.
TEST_F(MasterPageTest, AnIdThatIsNoWholeNumberLoadsNothing) {
  for (const char* id : {"", "abc", "12a", "10002 "}) {
    // The log is emptied for each id, so a request found below belongs to the page just opened.
    app.server.clearLog();
    open(QString::fromUtf8(id));
    for (const auto& request : app.server.received())
      EXPECT_EQ(request.path.rfind("/api/v2/users", 0), std::string::npos) << request.path;
    EXPECT_EQ(page->headerView()->monthLabel()->text(), QStringLiteral("--")) << id;
    EXPECT_FALSE(pillShown());
  }
  open(std::nullopt);
  EXPECT_EQ(page->headerView()->dayLabel()->text(), QStringLiteral("--"));
}

// The chat receives a new user with three fields copied, not the page's own object, so figures and
// follow state do not leak into it.
TEST_F(MasterPageTest, MessageHandsTheChatOnlyTheMastersIdNameAndAvatar) {
  ASSERT_TRUE(app.signIn());
  open(QStringLiteral("10002"));
  tapMessage();
  const auto chats = app.openedAs(QVScreenNames::kChatViewController);
  ASSERT_EQ(chats.size(), 1u);
  const auto& user = chats[0]->values.user;
  ASSERT_TRUE(user);
  EXPECT_EQ(user->id, 10002);
  EXPECT_EQ(user->name, page->user()->name);
  EXPECT_EQ(user->avatar_url, page->user()->avatar_url);
  // The demo master has a month return, so an empty one here shows that the field was left out.
  EXPECT_FALSE(user->month_profit_rate) << "nothing more than the three";
  EXPECT_FALSE(user->follow);
  EXPECT_EQ(app.top(), chats[0]);
}

TEST_F(MasterPageTest, AProductRowOpensTheMastersOrdersInIt) {
  app.server.script("GET", detailPath("10002") + "/trade_products", tradedProducts(3));
  open(QStringLiteral("10002"));
  // Row 1 of section 1 is the second of the three products, the one with id 102. That id must
  // reach both the orders screen and the query of its first request.
  ASSERT_TRUE(app.driver.tap(*page->tableView()->cellForRowAtIndexPath(ui::IndexPath{1, 1})));
  app.settle();
  const auto orders = std::dynamic_pointer_cast<QVProTransListViewController>(app.top());
  ASSERT_TRUE(orders);
  ASSERT_TRUE(orders->trans());
  EXPECT_EQ(orders->trans()->id, 102);
  EXPECT_EQ(app.received("/api/v2/users/10002/orders").at(0).queryValue("product_id"), "102");
}

TEST_F(MasterPageTest, ThePictureStretchesWhenPulledAndTheBarReddensGoingUp) {
  open(QStringLiteral("10002"));
  const auto& table = *page->tableView();
  // The table rests at minus the picture's height, which is 384/750 of the width: 375 * 384 / 750
  // = 192.
  const double rest = -375.0 * 384 / 750;
  ASSERT_DOUBLE_EQ(table.contentOffset().y(), rest);
  struct Case {
    double y;
    double alpha;
  };
  // The bar's opacity grows evenly over 100 points from -164 to -64, so -114 gives (-114 + 164) /
  // 100 = 0.5. Outside that stretch it is held at 0 or 1.
  for (const Case& c : {Case{-300, 0}, Case{-164, 0}, Case{-114, 0.5}, Case{-64, 1}, Case{0, 1}}) {
    page->tableView()->setContentOffset(QPointF(0, c.y));
    EXPECT_NEAR(page->alphaView()->alpha(), c.alpha, 1e-9) << c.y;
  }
  page->tableView()->setContentOffset(QPointF(0, -300));
  // Pulled to -300, the picture begins at the visible top and reaches down to the content's origin
  // at 0. Its height grows from 192 to 300, so no gap opens above it.
  EXPECT_DOUBLE_EQ(page->topImageView()->frame().top(), -300);
  EXPECT_DOUBLE_EQ(page->topImageView()->frame().height(), 300);
  app.driver.runUntilIdle();
  app.driver.saveSnapshot(QStringLiteral("community_master_page_pulled_down"));
  page->tableView()->setContentOffset(QPointF(0, -40));
  app.driver.runUntilIdle();
  app.driver.saveSnapshot(QStringLiteral("community_master_page_scrolled_up"));
}

TEST_F(MasterPageTest, OnASmallScreenTheBarIsHalfRedAlreadyAtRest) {
  // The screen size is fixed when an app is made, so the fixture's app cannot serve here and a
  // second one with its own window is used.
  CommunityApp small(apptest::kSmallScreen);
  auto smallPage = ui::ViewController::create<QVSuperDetailViewController>();
  smallPage->setUserID(QStringLiteral("10002"));
  small.show(smallPage);
  small.settle();
  // Rest lies at −163.84 there; just above it the bar is half red and a little more.
  smallPage->tableView()->setContentOffset(QPointF(0, -150));
  // On this screen the opacity starts from one half: 0.5 + (-150 + 164) / 100 = 0.64. The formula
  // of the larger screen alone would give 0.14.
  EXPECT_NEAR(smallPage->alphaView()->alpha(), 0.64, 1e-9);
  // The table goes back to its rest position for the snapshot, since the check above had moved it.
  smallPage->tableView()->setContentOffset(QPointF(0, -320.0 * 384 / 750));
  small.driver.runUntilIdle();
  small.driver.saveSnapshot(QStringLiteral("community_master_page_320"));
}

TEST_F(MasterPageTest, TheBarIsClearOverThePageAndRedForTheNextScreen) {
  open(QStringLiteral("10002"));
  // Samples one pixel of the bar's background picture. With no picture it returns an invalid
  // colour, whose alpha in Qt is 255, so a missing background cannot pass for a clear one.
  const auto barColor = [&] {
    const QImage bitmap = app.navigation->navigationBar()->backgroundImage().bitmap();
    return bitmap.isNull() ? QColor() : bitmap.pixelColor(0, 0);
  };
  EXPECT_EQ(barColor().alpha(), 0);
  // The navigation bar is shared by the screens of the stack, so the page has to put the red back
  // when it is covered and clear it again on return.
  app.navigation->pushViewController(ui::ViewController::create<ui::ViewController>(), false);
  app.settle();
  EXPECT_EQ(barColor(), QVTool::redColor());
  app.navigation->popViewControllerAnimated(false);
  app.settle();
  EXPECT_EQ(barColor().alpha(), 0) << "clear again on coming back";
}

TEST_F(MasterPageTest, AProfileChangeFetchesTheAvatarAgain) {
  open(QStringLiteral("10002"));
  const auto avatar = page->headerView()->headimageView();
  // Pictures loaded by name report that name, while a downloaded one has none, so an empty name
  // marks the fetched avatar.
  const auto pictured = [&] { return avatar->image().name().isEmpty(); };
  ASSERT_TRUE(app.waitFor(pictured)) << "the master's picture";
  // A named picture is put in first, so the wait below can succeed only when something replaces
  // it.
  avatar->setImage(gfx::Image::named(QStringLiteral("qv_head_back")));
  QVNotify::post(QVNotes::UserInforEdit, QVSessionBridge::applicationObject(),
                 std::make_shared<QVUserModel>());
  EXPECT_TRUE(app.waitFor(pictured)) << "fetched again into the avatar";
  // A null picture could also have an empty name, so this makes sure that a real one arrived.
  EXPECT_FALSE(avatar->image().isNull());
}

}  // namespace
