/*
 * Drives the invitation records page against a scripted server: each test scripts answers, opens
 * the page through the fixture, taps or scrolls, then checks requests, rows and labels. The page
 * asks for its summary and its first page of invitees on opening, so answers, settings and sign-in
 * have to be in place before the page is created. The fixture's helpers share one current page,
 * which every opening replaces. Rows off screen are not built, hence the scrolling helpers that
 * fetch a cell just before it is checked. Dialling ends in a local URL handler, so no real call is
 * attempted.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include "app/api/InvideRules.h"
#include "app/api/QVInvides.h"
#include "app/api/QVUserModel.h"
#include "app/core/widgets/QVInvideBottomView.h"
#include "app/rewards/QVInvideRecordViewController.h"
#include "app/rewards/QVInvideRewardCell.h"
#include "app/rewards/QVInvideTopImageCell.h"
#include "app/rewards/QVInvideUserBottomView.h"
#include "app/rewards/QVInvideUserCell.h"
#include "app/rewards/QVNoInvideUserCell.h"
#include "app/rewards/QVShareViewController.h"
#include "app/session/QVLogin.h"
#include "platform/runtime/settings.h"
#include "platform/services/chat.h"
#include "platform/services/screens/chat_view_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/application.h"
#include "tests/app/rewards/rewards_test_support.h"

namespace {

// Takes the "tel:" addresses in place of the desktop's handler while it lives.
class PhoneHandler : public QObject {
  Q_OBJECT

 public:
  // Qt finds the handler's method by this string at run time, so the name must match the invokable
  // method below; a mismatch is not caught when compiling.
  PhoneHandler() { QDesktopServices::setUrlHandler(QStringLiteral("tel"), this, "open"); }
  // Qt keeps a plain pointer to the handler, so leaving it registered would let a later "tel:"
  // address reach a destroyed object.
  ~PhoneHandler() override { QDesktopServices::unsetUrlHandler(QStringLiteral("tel")); }

  // Called through the meta-object, which is why the class carries Q_OBJECT and the file includes
  // its own .moc at the end.
  Q_INVOKABLE void open(const QUrl& url) { dialled.push_back(url); }

  // In the order they were opened; an empty list proves that no dialling was asked for.
  std::vector<QUrl> dialled;
};

using Page = QVInvideRecordViewController;
using rewardstest::kInvitedBonus;
using rewardstest::kInvitee;

// Answers with count invitees whose ids run on from firstId; a count of 0 gives an empty "users"
// array, not a missing one. A test that pages on passes a later firstId so that rows of different
// pages stay distinct.
broker::Answer inviteePage(int count, long long firstId = 20001) {
  boost::json::array users;
  // The status cycles through -1, 0 and 1: i = 0 gives -1, i = 1 gives 0, i = 2 gives 1, and i = 3
  // starts over at -1.
  for (int i = 0; i < count; ++i)
    users.push_back({{"id", firstId + i},
                     {"name", "好友" + std::to_string(firstId + i)},
                     {"status", i % 3 - 1},
                     {"created_at", "2026-12-01T08:00:00+0800"}});
  return broker::Answer::json(200, boost::json::object{{"users", users}});
}

// Wraps the fields in the "user" object the summary is read from; fields left out stay missing,
// which lets a test try incomplete answers.
broker::Answer summary(const boost::json::object& user) {
  return broker::Answer::json(200, boost::json::object{{"user", user}});
}

// Each test gets a fresh app and server. Tests script answers on the server first and then call
// open(), because opening already sends requests.
class InviteRecordsTest : public ::testing::Test {
 protected:
  // Clock, then sign-in, then page: the page's first requests carry the session token, so the
  // session must exist before it is shown. Calling this again in one test shows a new page and
  // drops the fixture's hold on the earlier one.
  std::shared_ptr<Page> open() {
    // The demo's invitations are of the weeks before.
    app.setClocks(QDateTime(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC));
    app.signIn();
    page = app.show(ui::ViewController::create<Page>());
    return page;
  }
  // Gives the cell as the table has it now. A row that is off screen has no cell, so use
  // shownRow() for anything below the first screenful.
  std::shared_ptr<ui::TableViewCell> row(int section, int index = 0) {
    return page->tableView()->cellForRowAtIndexPath(ui::IndexPath{section, index});
  }
  // A row scrolled into view (the table builds only the rows on screen).
  std::shared_ptr<ui::TableViewCell> shownRow(int section, int index = 0) {
    // The scroll is not animated, and the loop is then run until idle so that the cell exists
    // before it is looked up.
    page->tableView()->scrollToRowAtIndexPath(ui::IndexPath{section, index},
                                              ui::TableViewScrollPosition::Middle, false);
    app.driver.runUntilIdle();
    return row(section, index);
  }
  // Scrolls the table as a side effect and looks the cell up afresh each time, so the result
  // reflects the latest load. The cast gives null if the row is of another class.
  std::shared_ptr<QVInvideUserBottomView> footer() {
    return std::dynamic_pointer_cast<QVInvideUserBottomView>(shownRow(Page::kUsersFooter));
  }
  // Counts table rows, not loaded invitees: the two differ when the empty row stands in for the
  // list.
  int users() { return page->tableView()->numberOfRowsInSection(Page::kUsers); }
  // A failed ASSERT leaves just this helper, not the calling test, so the expectations after a
  // failed tap still run.
  void tapMore() {
    ASSERT_TRUE(app.driver.tap(*footer()->moreButton()));
    app.settle();
  }
  // Forces pending layout first; otherwise the frame could still be the one from before the bar
  // was shown or hidden.
  double barTop() {
    page->view()->layoutIfNeeded();
    return page->bottomView()->frame().top();
  }

  // Declared before the page so that it is destroyed after it: members go in reverse order.
  rewardstest::RewardsApp app;
  std::shared_ptr<Page> page;
};

// The demo account has seven invitees, so pages of three bring 3, 3 and 1. The short third page is
// what ends the list.
TEST_F(InviteRecordsTest, TheDemoRecordsPageByThreeUntilNoneRemain) {
  open();
  // Taken before any scrolling, while the first invitee is still on screen; the pointer is kept so
  // that the wait below watches this same cell.
  const auto firstInvitee = std::dynamic_pointer_cast<QVInvideUserCell>(row(Page::kUsers, 0));
  ASSERT_TRUE(firstInvitee);
  // The cache key identifies bitmap contents, so comparing keys tells whether a view still shows
  // the placeholder without comparing pixels.
  const qint64 thumb = gfx::Image::named(QStringLiteral("thumb.jpg")).bitmap().cacheKey();
  EXPECT_TRUE(app.waitFor([&] {
    return firstInvitee->headImageView()->image().bitmap().cacheKey() != thumb;
  })) << "the invitee's picture replaces the empty avatar";
  app.driver.saveSnapshot(QStringLiteral("rewards_records_top"));
  // Opening sends exactly one summary request and one request for invitees.
  ASSERT_EQ(app.received(kInvitedBonus).size(), 1u);
  const auto first = app.received(kInvitee);
  ASSERT_EQ(first.size(), 1u);
  // The whole query is compared, order included, so an added or reordered parameter fails here.
  EXPECT_EQ(first[0].query, (std::vector<std::pair<std::string, std::string>>{
                                {"offset", "0"}, {"page", "1"}, {"per_page", "3"}}));
  EXPECT_EQ(first[0].header("X-Access-Token"), app.token());
  EXPECT_EQ(page->tableView()->numberOfSections(), 7);
  EXPECT_EQ(users(), 3);
  const auto reward = std::dynamic_pointer_cast<QVInvideRewardCell>(row(Page::kSummary));
  ASSERT_TRUE(reward);
  // The total is the sum of the two parts below: 20.00 + 40.75 = 60.75.
  EXPECT_EQ(reward->allRewardLabel()->text(), QStringLiteral("$60.75"));
  EXPECT_EQ(reward->registerRewardLabel()->text(), QStringLiteral("$20.00"));
  EXPECT_EQ(reward->payRewardLabel()->text(), QStringLiteral("$40.75"));
  EXPECT_EQ(footer()->moreButton()->currentTitle(), QStringLiteral("查看更多"));
  EXPECT_FALSE(footer()->moreButton()->currentImage().isNull()) << "with its arrow";
  EXPECT_GT(footer()->moreButton()->imageView()->frame().left(),
            footer()->moreButton()->titleLabel()->frame().right())
      << "the arrow stands right of the title";
  // Seven are announced while three rows are loaded, so the number cannot come from counting rows.
  EXPECT_EQ(footer()->numLabel()->text(), QStringLiteral("您已邀请7人,再接再厉"));
  app.driver.saveSnapshot(QStringLiteral("rewards_records_footer_more"));
  EXPECT_EQ(page->navigationItem()->rightBarButtonItem() != nullptr, true);

  tapMore();
  EXPECT_EQ(app.received(kInvitee).back().queryValue("page"), "2");
  EXPECT_EQ(app.received(kInvitee).back().queryValue("per_page"), "3");
  // The offset stays 0 while the page number advances; paging goes by page number alone.
  EXPECT_EQ(app.received(kInvitee).back().queryValue("offset"), "0");
  EXPECT_EQ(users(), 6);
  // A full page leaves the button active, since three rows out of three cannot tell whether more
  // follow.
  EXPECT_TRUE(footer()->moreButton()->isUserInteractionEnabled());
  tapMore();
  // 6 + 1 = 7: one row is fewer than the three asked for, so the button loses its arrow and stops
  // taking taps.
  EXPECT_EQ(users(), 7);
  EXPECT_EQ(footer()->moreButton()->currentTitle(), QStringLiteral("已无更多"));
  EXPECT_TRUE(footer()->moreButton()->currentImage().isNull());
  EXPECT_FALSE(footer()->moreButton()->isUserInteractionEnabled());
  // The disabled button would swallow a tap, so the method is called directly to prove that it
  // refuses by itself once the list has ended.
  const std::size_t asked = app.received(kInvitee).size();
  page->moreInvidedUsers();
  app.settle();
  EXPECT_EQ(app.received(kInvitee).size(), asked) << "nothing after the last page";

  // The invitee rows: their status, reward and a picture that could not be had.
  page->tableView()->scrollToRowAtIndexPath(ui::IndexPath{Page::kUsers, 3},
                                            ui::TableViewScrollPosition::Top, false);
  app.settle();
  const auto processing = std::dynamic_pointer_cast<QVInvideUserCell>(shownRow(Page::kUsers, 1));
  ASSERT_TRUE(processing);
  EXPECT_EQ(processing->validLabel()->text(), QStringLiteral("处理中"));
  EXPECT_EQ(processing->validLabel()->font().pointSize(), 10);
  // An invitee still being processed has no sum to show yet, so dashes stand in for the number.
  EXPECT_EQ(processing->payNumber()->text(), QStringLiteral("--"));
  const auto valid = std::dynamic_pointer_cast<QVInvideUserCell>(shownRow(Page::kUsers, 0));
  EXPECT_EQ(valid->validLabel()->text(), QStringLiteral("有效"));
  EXPECT_EQ(valid->validLabel()->textColor(), QColor(0xec, 0x36, 0x27));
  EXPECT_EQ(valid->payNumber()->text(), QStringLiteral("17.50"));
  EXPECT_FALSE(valid->timeLabel()->text().isEmpty());
  // Index 6 is the seventh and last invitee, the one row that came with the third page.
  const auto broken = std::dynamic_pointer_cast<QVInvideUserCell>(shownRow(Page::kUsers, 6));
  ASSERT_TRUE(broken);
  // Gives the failing download time to finish. The placeholder is there beforehand too, so
  // checking at once would prove nothing.
  app.settle();
  EXPECT_EQ(broken->headImageView()->image().bitmap().cacheKey(), thumb)
      << "a picture that cannot be had leaves the empty avatar";
  app.driver.saveSnapshot(QStringLiteral("rewards_records_invitees"));
}

// Sums need double precision: a float near 1234567.89 moves in steps of 0.125 and would hold
// 1234567.875, shown as 1234567.88.
TEST_F(InviteRecordsTest, TheSummaryShowsItsSumsInDouble) {
  struct Case {
    boost::json::object user;
    const char* all;
    const char* registered;
    const char* deposited;
  };
  // The total is derived: 10.5 + 20.25 = 30.75. In the last case a text that is no number and a
  // missing field both count as zero, so all three labels still show a sum.
  const Case cases[] = {
      {{{"invited_count", 2}, {"invited_bonus", 10.5}, {"deposit_bonus", 20.25}},
       "$30.75",
       "$10.50",
       "$20.25"},
      {{{"invited_count", 2}, {"invited_bonus", 1234567.89}, {"deposit_bonus", 0}},
       "$1234567.89",
       "$1234567.89",
       "$0.00"},
      {{{"invited_count", 2}, {"invited_bonus", "x"}}, "$0.00", "$0.00", "$0.00"},
  };
  for (const Case& c : cases) {
    // Scripted before opening because the page asks for its summary as it opens; each case
    // therefore needs its own page.
    app.server.script("GET", kInvitedBonus, summary(c.user));
    open();
    const auto reward = std::dynamic_pointer_cast<QVInvideRewardCell>(row(Page::kSummary));
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->allRewardLabel()->text(), QString::fromUtf8(c.all));
    EXPECT_EQ(reward->registerRewardLabel()->text(), QString::fromUtf8(c.registered));
    EXPECT_EQ(reward->payRewardLabel()->text(), QString::fromUtf8(c.deposited));
    EXPECT_EQ(reward->allRewardLabel()->font().pointSize(), 44);
  }

  // An invitee's reward is shown in double too.
  app.server.script("GET", kInvitee,
                    broker::Answer::json(
                        200, boost::json::object{
                                 {"users", boost::json::array{{{"id", 1},
                                                               {"name", "大户"},
                                                               {"status", 1},
                                                               {"invited_amount", 1234567.89}}}}}));
  // Another new page, since the one already open has loaded its invitees and would not show the
  // scripted one.
  open();
  const auto invitee = std::dynamic_pointer_cast<QVInvideUserCell>(shownRow(Page::kUsers));
  ASSERT_TRUE(invitee);
  EXPECT_EQ(invitee->payNumber()->text(), QStringLiteral("1234567.89"));
}

// A page with fewer than three rows ends the list. A full last page cannot be recognised as such,
// so "3, then 0" takes one more request to find the end.
TEST_F(InviteRecordsTest, TheFooterEndsOnAShortPage) {
  struct Case {
    const char* name;
    std::vector<int> pages;
    std::vector<bool> moreAfter;
  };
  // moreAfter runs parallel to pages: entry i says whether the button still offers more once page
  // i has arrived. In the last case the summary is not scripted, so zero rows are expected rather
  // than the single empty row that a summary of zero invitations brings.
  const Case cases[] = {
      {"a page of 2", {2}, {false}},
      {"3, then 0", {3, 0}, {true, false}},
      {"3, 3, then 1", {3, 3, 1}, {true, true, false}},
      {"none at all", {0}, {false}},
  };
  for (const Case& c : cases) {
    app.server.script("GET", kInvitee, inviteePage(c.pages[0]));
    open();
    // Running total of rows; it also gives the next page its first id.
    int shown = c.pages[0];
    for (std::size_t i = 0; i < c.pages.size(); ++i) {
      if (i > 0) {
        // The next answer must be scripted before the tap that asks for it. Ids continue where the
        // last page stopped: with 3 shown, the next page starts at 20004.
        app.server.script("GET", kInvitee, inviteePage(c.pages[i], 20001 + shown));
        tapMore();
        shown += c.pages[i];
      }
      EXPECT_EQ(users(), shown) << c.name;
      EXPECT_EQ(footer()->moreButton()->currentTitle(),
                c.moreAfter[i] ? QStringLiteral("查看更多") : QStringLiteral("已无更多"))
          << c.name << " after page " << i + 1;
    }
  }
  app.driver.saveSnapshot(QStringLiteral("rewards_records_footer_no_more"));
}

// The page number may advance only when an answer arrives: a failure leaves it, so the next
// attempt repeats the page instead of skipping three invitees. While one request is out, further
// calls are ignored.
TEST_F(InviteRecordsTest, AFailedPageIsAskedAgainAndQuickTapsSendOneRequest) {
  app.server.script("GET", kInvitee, inviteePage(3));
  open();
  app.server.script("GET", kInvitee, broker::Answer::error(500, "down"));
  tapMore();
  EXPECT_EQ(app.received(kInvitee).back().queryValue("page"), "2");
  EXPECT_EQ(users(), 3);
  // A failure is not the end of the list, so the button keeps offering more and can serve as the
  // retry.
  EXPECT_EQ(footer()->moreButton()->currentTitle(), QStringLiteral("查看更多"));

  // The delay keeps the request open while the three calls below are made; with an immediate
  // answer they might not overlap. Ids from 30001 set these rows apart from the first page.
  app.server.script("GET", kInvitee, inviteePage(3, 30001).after(0.3));
  // Forgets the opening and failed requests, so the count below covers just the three calls.
  app.server.clearLog();
  page->moreInvidedUsers();
  page->moreInvidedUsers();
  page->moreInvidedUsers();
  app.settle();
  // The answer comes late, so the rows are waited for before the log is read.
  ASSERT_TRUE(app.waitFor([&] { return users() == 6; }));
  const auto asked = app.received(kInvitee);
  ASSERT_EQ(asked.size(), 1u) << "one page at a time";
  EXPECT_EQ(asked[0].queryValue("page"), "2") << "the failed page again";
  // Index 3 is the first row after the opening page, so the retried page was appended behind the
  // rows already there.
  EXPECT_EQ(page->invides()[3]->id, 30001);
}

// The empty row depends on the summary's invited count, not on the list: the service is made to
// send two invitees along with a count of 0, and the table still shows one row.
TEST_F(InviteRecordsTest, NobodyInvitedShowsTheEmptyRowAndTheEncouragement) {
  app.server.script("GET", kInvitedBonus,
                    summary({{"invited_count", 0}, {"invited_bonus", 0}, {"deposit_bonus", 0}}));
  app.server.script("GET", kInvitee, inviteePage(2));
  open();
  EXPECT_TRUE(page->isNotUsers());
  EXPECT_EQ(users(), 1);
  EXPECT_TRUE(std::dynamic_pointer_cast<QVNoInvideUserCell>(shownRow(Page::kUsers)));
  EXPECT_EQ(page->tableView()->rectForRowAtIndexPath(ui::IndexPath{Page::kUsers, 0}).height(), 160);
  EXPECT_EQ(page->invides().size(), 2u) << "pages still arrive";
  // With nobody invited there is nothing to page through, so the button is hidden rather than
  // switched to its ended title.
  EXPECT_TRUE(footer()->moreButton()->isHidden());
  EXPECT_EQ(footer()->numLabel()->text(), QStringLiteral("邀请越多好友,获取越多奖励"));
  const QRectF text = footer()->numLabel()->frame();
  EXPECT_EQ(text.top(), 14);
  // The text keeps 15 from the right edge, taking the room the hidden button leaves.
  EXPECT_EQ(footer()->contentView()->bounds().width() - text.right(), 15);
  app.driver.saveSnapshot(QStringLiteral("rewards_records_empty"));
}

TEST_F(InviteRecordsTest, RuleRowsTakeTheirComputedHeights) {
  open();
  const auto& rules = page->invideRules()->invideRules;
  // Six rules at least, so that the loop reaches index 4, the row with its own spacing, and
  // ordinary rows on both sides of it.
  ASSERT_GE(rules.size(), 6u);
  const auto table = page->tableView();
  for (std::size_t i = 0; i < rules.size(); ++i) {
    EXPECT_GT(rules[i]->cellHeight, 0);
    // Space the table adds below the computed height: 20 for the fifth rule and 5 for the others.
    const double extra = i == 4 ? 20 : 5;
    EXPECT_DOUBLE_EQ(
        table->rectForRowAtIndexPath(ui::IndexPath{Page::kRules, static_cast<int>(i)}).height(),
        rules[i]->cellHeight + extra)
        << i;
  }
  EXPECT_EQ(table->rectForHeaderInSection(Page::kRulesTitle).height(), 10);
  EXPECT_EQ(table->rectForHeaderInSection(Page::kUsers).height(), 0);

  // The banner's rule button scrolls the rules' title to the top.
  const auto banner = std::dynamic_pointer_cast<QVInvideTopImageCell>(shownRow(Page::kBanner));
  ASSERT_TRUE(banner);
  ASSERT_TRUE(app.driver.tap(*banner->ruleButton()));
  app.settle();
  // The target offset is the title's top less the top inset. When too little content follows the
  // title, the table stops at its maximum offset, hence the smaller of the two.
  EXPECT_NEAR(table->contentOffset().y(),
              std::min(table->rectForRowAtIndexPath(ui::IndexPath{Page::kRulesTitle, 0}).top() -
                           table->contentInset().top,
                       table->maximumContentOffset().y()),
              1);
  app.driver.saveSnapshot(QStringLiteral("rewards_records_rules"));
}

// The bar follows the direction of each scroll event, not the distance: a larger offset than
// before hides it, a smaller or equal one shows it.
TEST_F(InviteRecordsTest, TheContactBarHidesWhileTheContentMovesUp) {
  open();
  const double bottom = page->view()->bounds().height();
  // Shown, the bar's top is its own height above the bottom edge; hidden, its top sits on the
  // edge, just out of view.
  EXPECT_EQ(barTop(), bottom - QVInvideBottomView::kHeight);
  const auto table = page->tableView();
  struct Step {
    double offset;
    bool shown;
  };
  // Starting from 0: 50 is a move up and hides the bar, 20 is a move back and shows it, 80 hides
  // it again, and the second 80 is no move at all and shows it.
  for (const Step& step : {Step{50, false}, Step{20, true}, Step{80, false}, Step{80, true}}) {
    // Setting an equal offset might raise no event, so the page is told directly.
    if (table->contentOffset().y() == step.offset)
      page->scrollViewDidScroll(*table);  // an event without a change of the offset
    else
      table->setContentOffset(QPointF(0, step.offset));
    EXPECT_EQ(page->isContactBarShown(), step.shown) << step.offset;
    EXPECT_EQ(barTop(), step.shown ? bottom - QVInvideBottomView::kHeight : bottom) << step.offset;
  }
  table->setContentOffset(QPointF(0, 300));
  app.driver.runUntilIdle();
  app.driver.saveSnapshot(QStringLiteral("rewards_records_bar_hidden"));
}

TEST_F(InviteRecordsTest, TheHotLineDialsOnlyOnDial) {
  PhoneHandler phone;
  // Changed before the page opens. The alert shows the spaced number, while the dialled address is
  // built from the digits alone.
  app.changeSettings([](rt::AppSettings& settings) {
    settings.hotLine = QStringLiteral("400 - 820 - 6688");
    settings.hotLineDigits = QStringLiteral("4008206688");
  });
  open();
  ASSERT_TRUE(app.driver.tap(page->bottomView()->callButton()));
  app.settle();
  EXPECT_TRUE(app.driver.find(QStringLiteral("400 - 820 - 6688")));
  // The cancel button closes the alert without dialling.
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("取消")));
  EXPECT_TRUE(phone.dialled.empty());

  // A second call replaces the alert still shown; closing it by code dials nothing.
  page->showHotLine();
  app.settle();
  // Holds on to the first alert so that it can still be examined after the page has replaced it.
  const auto firstAlert = page->alertView();
  page->showHotLine();
  app.settle();
  EXPECT_NE(page->alertView(), firstAlert);
  EXPECT_FALSE(firstAlert->isVisible());
  // The tag marks this alert as the hot line's one; a replacement has to carry it too.
  EXPECT_EQ(page->alertView()->tag(), Page::kHotLineAlertTag);
  EXPECT_TRUE(phone.dialled.empty());
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("拨打")));
  app.settle();
  // One address for one press: neither the cancelled alert nor the replaced one has added any.
  EXPECT_EQ(phone.dialled, std::vector<QUrl>{QUrl(QStringLiteral("tel:4008206688"))});
  EXPECT_FALSE(page->alertView());
  EXPECT_FALSE(app.driver.find(QStringLiteral("400 - 820 - 6688"))) << "no alert is left";
}

// Signs in with a hand-made user instead of calling open(), because the client info below must be
// traceable to known fields.
TEST_F(InviteRecordsTest, TheChatIsPushedOnThePagesStackWithTheStyleAndClientInfo) {
  auto user = std::make_shared<QVUserModel>();
  user->user = std::make_shared<QVUser>();
  user->user->id = 10001;
  user->user->name = QStringLiteral("demo");
  user->user->phone = QStringLiteral("13800138000");
  user->user->setEmail(QStringLiteral("demo@example.com"));
  user->user->avatar_url = QStringLiteral("http://127.0.0.1/avatars/10001.png");
  // Reuses the app's token, so the session matches the one the test server deals with.
  user->user->authentication_token = QString::fromStdString(app.token());
  user->name = user->user->name;
  // The login must succeed before the page is created, just as open() signs in first.
  ASSERT_TRUE(QVLogin::loginInWithLoginUser(user));
  page = app.show(ui::ViewController::create<Page>());

  ASSERT_TRUE(app.driver.tap(page->bottomView()->onlineButton()));
  app.settle();
  const auto chat =
      std::dynamic_pointer_cast<svc::ChatViewController>(app.navigation->topViewController());
  ASSERT_TRUE(chat) << "pushed on the records page's own stack";
  EXPECT_EQ(chat->style().navBarColor, QColor(0xec, 0x36, 0x27));
  EXPECT_EQ(chat->style().outgoingBubbleColor, QColor(0xec, 0x36, 0x27));
  EXPECT_EQ(chat->style().buttonTextColor, QColor(Qt::white));
  EXPECT_EQ(chat->style().navBarTintColor, QColor(Qt::white));
  const auto& info = svc::Chat::shared().clientInfo();
  ASSERT_TRUE(info);
  // The whole map is compared, so a missing or an additional entry fails. The user's id travels as
  // text under "comment", and "source" is a fixed label that comes from no user field.
  EXPECT_EQ(*info,
            (svc::ChatClientInfo{
                {QStringLiteral("name"), QStringLiteral("demo")},
                {QStringLiteral("comment"), QStringLiteral("10001")},
                {QStringLiteral("tel"), QStringLiteral("13800138000")},
                {QStringLiteral("avatar"), QStringLiteral("http://127.0.0.1/avatars/10001.png")},
                {QStringLiteral("email"), QStringLiteral("demo@example.com")},
                {QStringLiteral("source"), QStringLiteral("iOS客户端")}}));
}

TEST_F(InviteRecordsTest, ShareOpensTheOverlayOverThePageDimmingIt) {
  open();
  ASSERT_TRUE(app.driver.tap(*app.driver.find(QStringLiteral("立即邀请"))));
  app.settle();
  const auto overlay =
      std::dynamic_pointer_cast<QVShareViewController>(app.navigation->presentedViewController());
  ASSERT_TRUE(overlay);
  // Opened from this page, the share screen is in its overlay form; the router opens the same
  // class with this flag false.
  EXPECT_TRUE(overlay->isShare());
  // This style keeps the presenting view in place beneath, which the visibility check below relies
  // on; a plain full-screen presentation may remove it.
  EXPECT_EQ(overlay->modalPresentationStyle(), ui::ModalPresentationStyle::OverFullScreen);
  EXPECT_FALSE(overlay->topView());
  // Black at alpha 102 of 255, which is 40 percent, dims the page without covering it.
  EXPECT_EQ(overlay->view()->backgroundColor(), QColor(0, 0, 0, 102));
  EXPECT_TRUE(ui::TestDriver::isVisible(*page->tableView())) << "the page stays behind it";
  app.driver.saveSnapshot(QStringLiteral("rewards_records_share_overlay"));
}

}  // namespace

#include "invite_records_test.moc"
