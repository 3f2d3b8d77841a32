// The user search: the bar, what reaches the broker, results, the empty answer and follows.
#include <gtest/gtest.h>

#include <memory>

#include "app/api/QVUser.h"
#include "app/community/QVSearchUserCell.h"
#include "app/community/QVSuperDetailViewController.h"
#include "app/community/QVUserSearchViewController.h"
#include "app/core/QVHUD.h"
#include "app/core/widgets/UISearchBarCancelButton.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/search_bar.h"
#include "platform/ui/text/text_field.h"
#include "tests/app/community/community_test_support.h"
#include "tools/broker/store.h"

namespace {

using communitytest::CommunityApp;
using communitytest::person;
using communitytest::usersAnswer;

const std::string kSearch = "/api/v2/users/search";

// Drives the search screen against the test broker. Tests call open() themselves rather than
// having it done in a constructor, because some must sign in before the screen appears.
class UserSearchTest : public ::testing::Test {
 protected:
  void open() {
    screen = ui::ViewController::create<QVUserSearchViewController>();
    app.show(screen);
    app.settle();
  }
  // Sets the text and calls the search handler directly, without any key press, then settles so
  // that rows and messages can be checked on return. A test that needs a request still under way
  // has to make the two calls itself.
  void search(const QString& text) {
    screen->searchBar()->setText(text);
    screen->searchBarSearchButtonClicked(*screen->searchBar());
    app.settle();
  }
  int rows() { return screen->tableView()->numberOfRowsInSection(0); }
  // Gives null when the cell is not a QVSearchUserCell. Callers dereference the result at once, so
  // they check the row count first.
  std::shared_ptr<QVSearchUserCell> row(int index) {
    return std::dynamic_pointer_cast<QVSearchUserCell>(
        screen->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, index}));
  }

  CommunityApp app;
  std::shared_ptr<QVUserSearchViewController> screen;
};

TEST_F(UserSearchTest, OpensWithTheKeyboardUpAndADisabledSearchButton) {
  open();
  EXPECT_EQ(screen->navigationItem()->titleView(), screen->searchBar());
  EXPECT_TRUE(screen->searchBar()->isEditing());
  const auto button = screen->searchBar()->cancelButton();
  // The helper must find the very button the bar holds, as the title and the enabled state are
  // read from that one below.
  EXPECT_EQ(UISearchBarCancelButton::customCancelBotton(*screen->searchBar()), button);
  EXPECT_EQ(button->currentTitle(), QStringLiteral("搜索"));
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(screen->searchBar()->placeholder(), QStringLiteral("请输入用户名"));
  // This colour is set on the appearance that search bars share, not on this bar alone.
  EXPECT_EQ(ui::SearchBar::appearance().barButtonTitleColor, QColor(Qt::white));
  app.driver.saveSnapshot(QStringLiteral("community_search_keyboard"));

  // Typing enables it; it searches like the keyboard's key.
  ASSERT_TRUE(app.driver.type(QStringLiteral("金牛先生")));
  app.settle();
  EXPECT_TRUE(button->isEnabled());
  ASSERT_TRUE(app.driver.tap(*button));
  app.settle();
  // Typing alone must send nothing: the one request comes from the tap on the button.
  ASSERT_EQ(app.received(kSearch).size(), 1u);
  EXPECT_EQ(app.received(kSearch)[0].queryValue("q[name_eq]"), "金牛先生");
}

TEST_F(UserSearchTest, EveryTextButBlankSpacesReachesTheBrokerUnchanged) {
  open();
  // "&", "?", "%" and "+" have a meaning of their own in a query string. Sent unescaped,
  // "a=b&q[name_eq]=x" would arrive as a cut-off name and a second q[name_eq]. The emoji is a
  // surrogate pair in UTF-16, and the last text is 600 bytes in UTF-8.
  const QString texts[] = {QStringLiteral("　"),  // U+3000 is not removed
                           QStringLiteral(" 金牛先生 "),
                           QStringLiteral("金牛 先生"),
                           QStringLiteral("+"),
                           QStringLiteral("&"),
                           QStringLiteral("?"),
                           QStringLiteral("%"),
                           QStringLiteral("a=b&q[name_eq]=x"),
                           QStringLiteral("😀交易"),
                           QString(200, QChar(u'牛'))};
  for (const QString& text : texts) {
    // Without this the count below would include the requests for the earlier texts.
    app.server.clearLog();
    search(text);
    const auto asked = app.received(kSearch);
    ASSERT_EQ(asked.size(), 1u) << text.toStdString();
    EXPECT_EQ(asked[0].queryValue("q[name_eq]"), text.toStdString());
    EXPECT_EQ(asked[0].queryValue("limit"), "10");
    EXPECT_EQ(screen->searchBar()->text(), text) << "what was typed stays";
  }
  // Only the empty text and plain U+0020 spaces count as blank. The ideographic space above is
  // sent like any other character.
  for (const QString& blank : {QString(), QStringLiteral(" "), QStringLiteral("    ")}) {
    app.server.clearLog();
    search(blank);
    EXPECT_TRUE(app.received(kSearch).empty()) << "\"" << blank.toStdString() << "\"";
  }
}

TEST_F(UserSearchTest, AFoundUserIsARowThatOpensHisPage) {
  open();
  search(QStringLiteral("金牛先生"));
  ASSERT_EQ(rows(), 1);
  EXPECT_EQ(row(0)->nameLabel()->text(), QStringLiteral("金牛先生"));
  EXPECT_EQ(row(0)->followBtn()->currentTitle(), QStringLiteral("关 注"))
      << "signed out, nobody is followed";
  app.driver.saveSnapshot(QStringLiteral("community_search_results"));
  // The tap lands on the name inside the row, so a label must let it through to the row's
  // selection.
  ASSERT_TRUE(app.driver.tap(*row(0)->nameLabel()));
  app.settle();
  // The cast gives null if some other screen is on top, and the assertion stops the test before
  // page is used.
  const auto page = std::dynamic_pointer_cast<QVSuperDetailViewController>(app.top());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->userID(), QStringLiteral("10002"));
  EXPECT_EQ(page->title(), QStringLiteral("金牛先生"));
  EXPECT_FALSE(screen->searchBar()->isEditing()) << "leaving puts the keyboard down";
}

TEST_F(UserSearchTest, NobodyOfThatNameAsksForTheExactName) {
  open();
  // Fills the table first, so that the empty answer has a row to clear away.
  search(QStringLiteral("金牛先生"));
  ASSERT_EQ(rows(), 1);
  // This is the beginning of an existing name, and the broker compares whole names, so nobody is
  // found.
  search(QStringLiteral("金牛"));
  EXPECT_EQ(rows(), 0);
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QStringLiteral("请输入精确的用户名!"));
  app.driver.saveSnapshot(QStringLiteral("community_search_no_result"));
}

TEST_F(UserSearchTest, DeletingDownToSpacesEmptiesTheResultsWithoutARequest) {
  open();
  search(QStringLiteral("金牛先生"));
  ASSERT_EQ(rows(), 1);
  app.server.clearLog();
  screen->searchBar()->setText(QStringLiteral("  "));
  // The handler is called by hand after setText, with the same two spaces in the bar and in the
  // argument. It must drop the row at once, which is why nothing is settled before the count is
  // read.
  screen->searchBarTextDidChange(*screen->searchBar(), QStringLiteral("  "));
  EXPECT_EQ(rows(), 0);
  EXPECT_TRUE(app.received(kSearch).empty());
}

TEST_F(UserSearchTest, OnlyTheNewestSearchApplies) {
  open();
  // The first search gets an empty answer that is held back for a second. If it were still
  // applied, it would clear the newer row and show the error message.
  app.server.script("GET", kSearch, usersAnswer({}).after(1.0));
  screen->searchBar()->setText(QStringLiteral("old"));
  screen->searchBarSearchButtonClicked(*screen->searchBar());
  // The old request must have reached the broker before the next script is set, or it could be
  // given the new answer instead of the late one.
  ASSERT_TRUE(app.waitForRequests(kSearch, 1));
  app.server.script("GET", kSearch, usersAnswer({person(10003, "黄金猎手")}));
  search(QStringLiteral("黄金猎手"));
  EXPECT_EQ(rows(), 1);
  EXPECT_TRUE(app.lastHud(QVHUD::Kind::Error).isEmpty()) << "no late 请输入精确的用户名!";
}

TEST_F(UserSearchTest, FollowingAsksForSignInUnfollowingDoesNot) {
  open();
  app.server.script("GET", kSearch,
                    usersAnswer({[] {
                                   // Builds the followed user in place: person() gives the plain
                                   // record and the lambda adds the flag before it joins the list.
                                   auto followed = person(10002, "金牛先生");
                                   followed["follow"] = true;
                                   return followed;
                                 }(),
                                 person(10003, "黄金猎手")}));
  // The text does not matter, since the scripted answer is returned for whatever is asked.
  search(QStringLiteral("x"));
  ASSERT_EQ(rows(), 2);
  ASSERT_TRUE(app.driver.tap(*row(1)->followBtn()));
  app.settle();
  EXPECT_TRUE(app.presentedLogin());
  // Sign-in comes instead of the request, not after it, so the broker has seen no follow and the
  // button keeps its title.
  EXPECT_TRUE(app.received("/api/v2/users/10003/follow", "POST").empty());
  EXPECT_EQ(row(1)->followBtn()->currentTitle(), QStringLiteral("关 注"));
  // The sign-in screen covers the table and has to go before the other row can be tapped.
  app.window->rootViewController()->dismissViewControllerAnimated(false);
  app.settle();

  // Unfollowing goes out signed out too; the broker refuses it.
  ASSERT_TRUE(app.driver.tap(*row(0)->followBtn()));
  app.settle();
  EXPECT_EQ(app.received("/api/v2/users/10002/unfollow", "DELETE").size(), 1u);
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QStringLiteral("取消关注失败,稍后再试!"));
  // A refused unfollow leaves the row as it was, still followed.
  EXPECT_EQ(row(0)->followBtn()->currentTitle(), QStringLiteral("已关注"));
}

TEST_F(UserSearchTest, FollowAndUnfollowSignedInWithOneRequestAtATime) {
  ASSERT_TRUE(app.signIn());
  open();
  search(QStringLiteral("金牛先生"));
  ASSERT_EQ(rows(), 1);
  // The title follows the broker's record for the signed-in user, whose follows already include
  // 10002. The signed-out search for the same name shows the other title.
  ASSERT_EQ(row(0)->followBtn()->currentTitle(), QStringLiteral("已关注"));
  // The half-second delay keeps the first unfollow under way while the second tap arrives.
  app.server.script("DELETE", "/api/v2/users/10002/unfollow",
                    broker::Answer::json(200, boost::json::object{{"msg", "ok"}}).after(0.5));
  ASSERT_TRUE(app.driver.tap(*row(0)->followBtn()));
  ASSERT_TRUE(app.driver.tap(*row(0)->followBtn()));
  app.settle();
  // The second tap is dropped altogether: it neither repeats the DELETE nor turns into a follow.
  EXPECT_EQ(app.received("/api/v2/users/10002/unfollow", "DELETE").size(), 1u);
  EXPECT_TRUE(app.received("/api/v2/users/10002/follow", "POST").empty());
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Success), QStringLiteral("取消关注成功!"));
  EXPECT_TRUE(app.lastHud(QVHUD::Kind::Progress).isEmpty()) << "an unfollow shows no progress";
  EXPECT_EQ(row(0)->followBtn()->currentTitle(), QStringLiteral("关 注"));

  // The broker learns what its scripted answer said.
  app.server.clearScripts();
  const long long me = app.userId();
  // The scripted answer left the broker's own records alone, so there the user is still followed.
  // Removing the entry makes the next follow a real change, answered by the broker itself.
  app.server.withStore([&](broker::Store& store) { store.records.follows.unfollow(me, 10002); });
  ASSERT_TRUE(app.driver.tap(*row(0)->followBtn()));
  app.settle();
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Progress), QStringLiteral("关注中..."));
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Success), QStringLiteral("关注成功!"));
  EXPECT_EQ(row(0)->followBtn()->currentTitle(), QStringLiteral("已关注"));
}

TEST_F(UserSearchTest, AFollowAnswerAfterANewSearchChangesOnlyTheRowThatShowsThatUser) {
  ASSERT_TRUE(app.signIn());
  open();
  app.server.script("GET", kSearch, usersAnswer({person(10004, "外汇小白兔")}));
  search(QStringLiteral("外汇小白兔"));
  app.server.script("POST", "/api/v2/users/10004/follow",
                    broker::Answer::json(201, boost::json::object{{"msg", "ok"}}).after(0.5));
  // Nothing is settled after this tap, so the follow of 10004 is still waiting when the next
  // search replaces the row with 10005.
  ASSERT_TRUE(app.driver.tap(*row(0)->followBtn()));
  app.server.script("GET", kSearch, usersAnswer({person(10005, "波段之王")}));
  search(QStringLiteral("波段之王"));
  app.settle();
  ASSERT_EQ(rows(), 1);
  EXPECT_EQ(row(0)->shownUser()->id, 10005);
  EXPECT_EQ(row(0)->followBtn()->currentTitle(), QStringLiteral("关 注"));
  // The record behind the row is checked as well as the title, because a late answer applied by
  // row position would mark 10005 as followed.
  EXPECT_FALSE(row(0)->shownUser()->follow);
}

TEST_F(UserSearchTest, TheOwnRowHasNoButtonAndScrollingPutsTheKeyboardDown) {
  ASSERT_TRUE(app.signIn());
  open();
  // The signed-in user comes first and nine others follow with ids 20001 to 20009, ten rows in
  // all, as many as the limit a search asks for.
  std::vector<boost::json::object> found{person(app.userId(), "me")};
  for (int i = 0; i < 9; ++i)
    found.push_back(person(20001 + i, "某某"));
  app.server.script("GET", kSearch, usersAnswer(found));
  search(QStringLiteral("某某"));
  ASSERT_EQ(rows(), 10);
  // Nobody can follow himself, so the own row hides the button while the next one shows it.
  EXPECT_TRUE(row(0)->followBtn()->isHidden());
  EXPECT_FALSE(row(1)->followBtn()->isHidden());
  // If the keyboard were already down, the check after the drag would prove nothing.
  ASSERT_TRUE(screen->searchBar()->isEditing());
  // Above the keyboard.
  app.driver.drag(QPointF(187, 350), QPointF(187, 150));
  app.settle();
  EXPECT_FALSE(screen->searchBar()->isEditing());
}

// Stands outside the fixture because the screen size has to be given when the app is made, and the
// fixture's app takes the default.
TEST(UserSearchSmallScreenTest, ResultsOnTheSmallestScreen) {
  CommunityApp app(apptest::kSmallScreen);
  auto screen = ui::ViewController::create<QVUserSearchViewController>();
  app.show(screen);
  app.settle();
  screen->searchBar()->setText(QStringLiteral("金牛先生"));
  screen->searchBarSearchButtonClicked(*screen->searchBar());
  app.settle();
  EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 1);
  app.driver.saveSnapshot(QStringLiteral("community_search_results_320"));
}

}  // namespace
