/*
 * Drives the message centre from end to end: a test server supplies the category counts, svc::Chat
 * is given its messages, and the rows are read back or tapped. The chat row comes first, so the
 * categories start at index 1. Scripting has to precede open() or loadData(), because these send
 * the request; settling then lets the answer reach the table. Tests that check the app-wide total
 * in MsgCalculate set it themselves, since it is shared state. Others hand data straight to one
 * cell to probe its badge, subtitle and time.
 */
#include <gtest/gtest.h>

#include "app/api/QVMessage.h"
#include "app/base/MsgCalculate.h"
#include "app/base/QVCustomerChat.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVTool.h"
#include "app/messages/QVMessageCategoryCell.h"
#include "app/messages/QVMessageCenterViewController.h"
#include "app/messages/QVMessageListViewController.h"
#include "app/messages/QVMessageViewController.h"
#include "app/messages/QVSubscribePricesViewController.h"
#include "app/messages/QVSystemMessageListViewController.h"
#include "app/session/QVLogin.h"
#include "messages_test_support.h"
#include "platform/graphics/image.h"
#include "platform/runtime/user_defaults.h"
#include "platform/services/chat.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"

namespace {

using messagestest::MessagesApp;
using messagestest::stampBefore;

const std::string kCategories = "/api/v2/users/messages";

boost::json::object category(const char* key, long long unread, const char* content = "",
                             qint64 secondsAgo = 3600) {
  return {{"category", key},
          {"content", content},
          {"created_at", stampBefore(secondsAgo)},
          {"unread_count", unread}};
}

// The ages make the rows read differently: 600 s gives 10 minutes, 120 s gives 2, 26 h gives
// yesterday and 3 × 86400 s gives 3 days. The order of the list is the order of rows 1 to 4.
broker::Answer fourCategories(long long orders = 3, long long messages = 5, long long notices = 150,
                              long long alerts = 0) {
  return messagestest::listAnswer(
      "messages", {category("order", orders, "金牛先生 买入 现货黄金", 600),
                   category("message", messages, "明天见", 120),
                   category("notification", notices, "您的入金申请已到账。", 26 * 3600),
                   category("subscribe", alerts, "现货黄金 已上涨至 2100.00", 3 * 86400)});
}

// Counts back from the fixed testNow(), whereas category() reads the running clock. The default
// 300 s reads as 5 minutes, and still would if that clock had moved on by less than a minute.
svc::ChatMessage chatMessage(const QString& text, unsigned type = 0, qint64 secondsAgo = 300) {
  return {text, messagestest::testNow().addSecs(-secondsAgo), type};
}

// centre stays null until open() runs, so a test can sign in and script answers before the first
// load. gtest builds a fresh fixture, and so a fresh app, for each test.
class MessageCentreTest : public ::testing::Test {
 protected:
  void open() {
    centre = app.show(ui::ViewController::create<QVMessageCenterViewController>());
    app.settle();
  }
  int rows() { return centre->tableView()->numberOfRowsInSection(0); }
  std::shared_ptr<QVMessageCategoryCell> row(int index) {
    return app.cellAt<QVMessageCategoryCell>(*centre->tableView(), index);
  }
  void choose(int index) {
    ASSERT_TRUE(app.driver.tap(*row(index)));
    app.letTransitionsEnd();
    app.settle();
  }
  // updateMessageCount takes a change, not a total, so the old count is cleared first: with 17
  // left from an earlier case, setCount(20) gives 20 and not 37.
  static void setCount(qint64 count) {
    MsgCalculate::cleanMessageCount();
    MsgCalculate::updateMessageCount(count);
  }

  MessagesApp app;
  std::shared_ptr<QVMessageCenterViewController> centre;
};

TEST_F(MessageCentreTest, SignedOutOnlyTheChatRowIsListedAndNoCategoryIsAsked) {
  open();
  EXPECT_EQ(centre->title(), QStringLiteral("消息中心"));
  ASSERT_EQ(rows(), 1);
  EXPECT_EQ(row(0)->titleLabel()->text(), QStringLiteral("在线客服"));
  EXPECT_EQ(row(0)->iconView()->image().name(), QStringLiteral("news_ico_cus"));
  EXPECT_TRUE(row(0)->popView()->isHidden());
  // The screen has settled by now, so an empty list means that no request was sent, not that one
  // is still on its way.
  EXPECT_TRUE(app.received(kCategories).empty());
  app.driver.saveSnapshot(QStringLiteral("messages_centre_signed_out"));
}

TEST_F(MessageCentreTest, SignedInTheCategoriesFollowTheChatRowWithTheirBadges) {
  ASSERT_TRUE(app.signIn());
  app.server.script("GET", kCategories, fourCategories());
  // The first list holds the unread messages, the second those already read. Two unread ones give
  // the badge "2"; subtitle and time come from the last of them, 300 s old, not from the one of
  // 900 s.
  svc::Chat::shared().scriptMessagesForTesting({chatMessage(QStringLiteral("您好"), 0, 900),
                                                chatMessage(QStringLiteral("请问有什么可以帮您?"))},
                                               {});
  open();
  ASSERT_EQ(app.received(kCategories).size(), 1u);
  EXPECT_EQ(app.received(kCategories)[0].header("X-Access-Token"), app.token());
  ASSERT_EQ(rows(), 5);

  struct Expected {
    const char* title;
    const char* icon;
    const char* badge;  // empty: none
    const char* count;
    const char* subtitle;
    const char* time;
  };
  const Expected expected[] = {
      {"在线客服", "news_ico_cus", "news_ico_di_01", "2", "请问有什么可以帮您?", "5分钟前"},
      {"交易消息", "news_ico_tra", "news_ico_di_01", "3", "金牛先生 买入 现货黄金", "10分钟前"},
      {"我的私信", "news_ico_let", "news_ico_di_01", "5", "明天见", "2分钟前"},
      {"系统消息", "news_ico_noc", "news_ico_di_02", "···", "您的入金申请已到账。", "昨天"},
      {"报价提醒", "news_ico_mon", "", "", "现货黄金 已上涨至 2100.00", "3天前"},
  };
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const auto cell = row(i);
    const Expected& e = expected[i];
    EXPECT_EQ(cell->titleLabel()->text(), QString::fromUtf8(e.title));
    EXPECT_EQ(cell->iconView()->image().name(), QString::fromLatin1(e.icon));
    EXPECT_EQ(cell->popView()->isHidden(), *e.badge == '\0');
    if (*e.badge) EXPECT_EQ(cell->popView()->image().name(), QString::fromLatin1(e.badge));
    EXPECT_EQ(cell->unReadLabel()->text(), QString::fromUtf8(e.count));
    EXPECT_EQ(cell->subTitleLabel()->text(), QString::fromUtf8(e.subtitle));
    EXPECT_EQ(cell->timeLabel()->text(), QString::fromUtf8(e.time));
  }
  app.driver.saveSnapshot(QStringLiteral("messages_centre_badges"));
}

TEST_F(MessageCentreTest, ARowsBadgeFollowsItsCount) {
  open();
  const auto cell = row(0);
  struct Case {
    long long count;
    const char* badge;
    const char* text;
  };
  // 1 to 9 take one picture, 10 to 99 the other, and from 100 on dots replace the number; zero and
  // below hide the badge. One cell goes through the cases in turn, so -4 after 150 shows that an
  // old badge is taken away again.
  const Case cases[] = {{0, "", ""},
                        {1, "news_ico_di_01", "1"},
                        {9, "news_ico_di_01", "9"},
                        {10, "news_ico_di_02", "10"},
                        {99, "news_ico_di_02", "99"},
                        {100, "news_ico_di_02", "···"},
                        {150, "news_ico_di_02", "···"},
                        {-4, "", ""},
                        {0, "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    QVMessage message;
    message.category = QStringLiteral("notification");
    message.unread_count = c.count;
    cell->setMessage(message);
    EXPECT_EQ(cell->popView()->isHidden(), *c.badge == '\0');
    EXPECT_EQ(cell->unReadLabel()->isHidden(), *c.badge == '\0');
    if (*c.badge) EXPECT_EQ(cell->popView()->image().name(), QString::fromLatin1(c.badge));
    EXPECT_EQ(cell->unReadLabel()->text(), QString::fromUtf8(c.text));
  }
  // A category without its keys shows its title and nothing else.
  QVMessage bare;
  bare.category = QStringLiteral("order");
  cell->setMessage(bare);
  EXPECT_EQ(cell->titleLabel()->text(), QStringLiteral("交易消息"));
  EXPECT_TRUE(cell->subTitleLabel()->text().isEmpty());
  EXPECT_TRUE(cell->timeLabel()->isHidden());
}

TEST_F(MessageCentreTest, TheChatRowNamesWhatTheLastMessageHolds) {
  open();
  const auto cell = row(0);
  struct Case {
    unsigned type;
    const char* shown;
  };
  // 9 reads [图文] only because 5 came just before it on the same cell; a case of another kind put
  // between them would change what 9 has to show.
  const Case cases[] = {{0, "文字"}, {1, "[图片]"}, {2, "[语音]"}, {3, "[文件]"},
                        {4, "文字"}, {5, "[图文]"}, {9, "[图文]"}};  // 9: the last text stays
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The older message has type 1, so a row built from the first entry instead of the last would
    // read [图片] each time. The false flag marks the list as read, which keeps the badge hidden.
    cell->setMQMessages(
        {chatMessage(QStringLiteral("更早的"), 1), chatMessage(QStringLiteral("文字"), c.type)},
        false);
    EXPECT_EQ(cell->subTitleLabel()->text(), QString::fromUtf8(c.shown));
    EXPECT_TRUE(cell->popView()->isHidden()) << "earlier messages are read";
  }
  // The empty list has to clear the [图文] left by the last case. The flag says unread, but with no
  // messages there is nothing to count.
  cell->setMQMessages({}, true);
  EXPECT_TRUE(cell->subTitleLabel()->text().isEmpty());
  EXPECT_TRUE(cell->timeLabel()->isHidden());
  EXPECT_TRUE(cell->popView()->isHidden());
}

// The centre's rows read times by the calendar ("昨天"), the lists by whole hours since.
TEST_F(MessageCentreTest, BothRelativeTimesAtTheirEdges) {
  open();
  const auto cell = row(0);
  struct Case {
    qint64 secondsAgo;
    const char* calendar;
    const char* hours;
  };
  // The two formats part at 24 h. The row counts whole days elapsed, so one second short of 48 h
  // is still 昨天, although counted back from noon it falls on the date before yesterday. The list
  // format adds one to the whole days: 24 h gives 1 + 1 = 2天前 and 8760 h gives 365 + 1 = 366天前,
  // while 8761 h turns into 1年前.
  const Case cases[] = {
      {59, "刚刚", "刚刚"},
      {60, "1分钟前", "1分钟前"},
      {3599, "59分钟前", "59分钟前"},
      {3600, "1小时前", "1小时前"},
      {23 * 3600 + 3599, "23小时前", "23小时前"},
      {24 * 3600, "昨天", "2天前"},
      {48 * 3600 - 1, "昨天", "2天前"},
      {48 * 3600, "2天前", "3天前"},
      {8760 * 3600, "365天前", "366天前"},
      {8761 * 3600, "365天前", "1年前"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondsAgo);
    QVMessage message;
    message.category = QStringLiteral("order");
    // Stamped inside the loop, just before use, so that time spent on earlier cases cannot push 59
    // s into the next minute.
    message.created_at = QString::fromStdString(stampBefore(c.secondsAgo));
    cell->setMessage(message);
    EXPECT_EQ(cell->timeLabel()->text(), QString::fromUtf8(c.calendar));
    EXPECT_EQ(QVTool::intervalToCurrentDate(QVTool::dateWithString(*message.created_at)),
              QString::fromUtf8(c.hours));
  }
}

TEST_F(MessageCentreTest, ACategoryRowOpensItsTitledScreenAndTakesItsCountOff) {
  ASSERT_TRUE(app.signIn());
  app.server.script("GET", kCategories, fourCategories(3, 5, 7, 0));
  open();
  struct Case {
    int row;
    const char* title;
    qint64 countAfter;  // from 20
    std::function<bool(ui::ViewController&)> isScreen;
  };
  // The total starts at 20 and loses the row's own count: 20 - 3 = 17 for orders, 20 - 7 = 13 for
  // notices. The 5 private messages stay in the total and reach the list as unRead(). The price
  // alerts have 0, so the total stands still, yet the change is posted.
  const Case cases[] = {
      {1, "交易消息", 17,
       [](ui::ViewController& s) { return dynamic_cast<QVMessageViewController*>(&s) != nullptr; }},
      {2, "我的私信", 20,
       [](ui::ViewController& s) {
         auto* list = dynamic_cast<QVMessageListViewController*>(&s);
         return list && list->unRead() == 5 && list->content() == QStringLiteral("明天见");
       }},
      {3, "系统消息", 13,
       [](ui::ViewController& s) {
         return dynamic_cast<QVSystemMessageListViewController*>(&s) != nullptr;
       }},
      {4, "报价提醒", 20,
       [](ui::ViewController& s) {
         return dynamic_cast<QVSubscribePricesViewController*>(&s) != nullptr;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Set before the observer is added, so that posted counts only what the tap causes.
    setCount(20);
    int posted = 0;
    const auto listening = std::make_shared<int>(0);
    QVNotify::observe(QVNotes::MessageCountDidUpdate, listening, [&] { ++posted; });
    choose(c.row);
    const auto top = app.navigation->topViewController();
    ASSERT_TRUE(top && c.isScreen(*top));
    EXPECT_EQ(top->title(), QString::fromUtf8(c.title));
    EXPECT_EQ(MsgCalculate::messageCount(), c.countAfter);
    EXPECT_EQ(posted, c.row == 2 ? 0 : 1) << "the private messages' list takes its own off";
    app.navigation->popViewControllerAnimated(false);
    app.settle();
  }
}

TEST_F(MessageCentreTest, OpeningTheChatTakesItsUnreadMessagesOffAndSetsEnterMQUntilTheReturn) {
  ASSERT_TRUE(app.signIn());
  svc::Chat::shared().scriptMessagesForTesting(
      {chatMessage(QStringLiteral("第一条")), chatMessage(QStringLiteral("第二条"))}, {});
  open();
  // Two unread messages are scripted above, so opening the chat must leave 7 - 2 = 5.
  setCount(7);
  choose(0);
  EXPECT_EQ(MsgCalculate::messageCount(), 5);
  EXPECT_TRUE(rt::UserDefaults::standard().boolForKey(QVCustomerChat::kEnterMQ));
  EXPECT_NE(app.navigation->topViewController(), centre) << "the chat service's screen";
  const auto info = svc::Chat::shared().clientInfo();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->at(QStringLiteral("comment")), QString::number(app.userId()));
  EXPECT_EQ(info->at(QStringLiteral("source")), QStringLiteral("iOS客户端"));

  app.navigation->popViewControllerAnimated(false);
  app.settle();
  EXPECT_FALSE(rt::UserDefaults::standard().boolForKey(QVCustomerChat::kEnterMQ));

  // Read now: only the newest earlier message shows, and opening the chat takes nothing off.
  svc::Chat::shared().scriptMessagesForTesting({},
                                               {chatMessage(QStringLiteral("旧消息"), 0, 86400)});
  centre->loadData();
  app.settle();
  EXPECT_EQ(row(0)->subTitleLabel()->text(), QStringLiteral("旧消息"));
  EXPECT_TRUE(row(0)->popView()->isHidden());
  int posted = 0;
  const auto listening = std::make_shared<int>(0);
  QVNotify::observe(QVNotes::MessageCountDidUpdate, listening, [&] { ++posted; });
  choose(0);
  EXPECT_EQ(MsgCalculate::messageCount(), 5);
  EXPECT_EQ(posted, 1) << "a change of 0, still announced";
}

TEST_F(MessageCentreTest, SignedOutTheChatGetsNoClientInformation) {
  // Information is planted first, so the check below proves that opening the chat signed out
  // removes it, not just that none was ever set.
  svc::Chat::shared().setClientInfo(
      svc::ChatClientInfo{{QStringLiteral("name"), QStringLiteral("x")}});
  open();
  choose(0);
  EXPECT_FALSE(svc::Chat::shared().clientInfo());
}

// Mended: a failed category request hid the whole list, chat row included, for good.
TEST_F(MessageCentreTest, AFailedCategoryRequestKeepsTheRowsShown) {
  ASSERT_TRUE(app.signIn());
  app.server.script("GET", kCategories, fourCategories());
  open();
  ASSERT_EQ(rows(), 5);
  // Needs the good load before it, as there must be rows to keep: the failure has to leave the
  // chat row and four categories.
  app.server.script("GET", kCategories, broker::Answer::error(500, "down"));
  centre->loadData();
  app.settle();
  EXPECT_FALSE(centre->tableView()->isHidden());
  EXPECT_EQ(rows(), 5) << "the last categories stay";
  EXPECT_TRUE(app.hud.empty()) << "and nothing is said";
  app.driver.saveSnapshot(QStringLiteral("messages_centre_after_failure"));

  app.server.script("GET", kCategories, fourCategories(0, 0, 1, 0));
  centre->loadData();
  app.settle();
  EXPECT_EQ(row(3)->unReadLabel()->text(), QStringLiteral("1"));
}

// Mended: of overlapping loads the older answer applied last; and an answer asked for before
// a sign-in change showed the previous user's categories.
TEST_F(MessageCentreTest, OnlyTheNewestLoadAndTheCurrentSignInApply) {
  ASSERT_TRUE(app.signIn());
  // This answer carries 1 for the orders and is held back by 1.0; the next carries 2 without
  // delay. The older one thus arrives last, and row 1 must still show 2.
  app.server.script("GET", kCategories, fourCategories(1).after(1.0));
  open();
  app.server.script("GET", kCategories, fourCategories(2));
  centre->loadData();
  app.settle();
  ASSERT_TRUE(app.waitFor([&] { return app.received(kCategories).size() == 2; }));
  // A condition that never holds makes runUntil use up its whole limit; 1.3 outlasts the 1.0
  // delay, so the late answer is in before the row is read.
  rt::runUntil([] { return false; }, 1.3);  // the slow first answer arrives
  app.settle();
  EXPECT_EQ(row(1)->unReadLabel()->text(), QStringLiteral("2"));

  app.server.script("GET", kCategories, fourCategories(9).after(0.5));
  centre->loadData();
  // Follows loadData() without settling, so the sign-out falls while the request is under way. The
  // 0.8 wait then covers the 0.5 delay; an applied answer would give 5 rows.
  QVLogin::loginOut();
  rt::runUntil([] { return false; }, 0.8);
  app.settle();
  EXPECT_EQ(rows(), 1) << "signed out: no categories, none from before";
}

}  // namespace

namespace {

// Builds its own app because the fixture's has the default size, and the size is fixed on
// construction.
TEST(SmallMessageCentreTest, TheRowsFitTheSmallestScreen) {
  messagestest::MessagesApp app(apptest::kSmallScreen);
  ASSERT_TRUE(app.signIn());
  app.server.script("GET", kCategories, fourCategories(12, 1, 150, 0));
  const auto centre = app.show(ui::ViewController::create<QVMessageCenterViewController>());
  app.settle();
  const auto row = app.cellAt<QVMessageCategoryCell>(*centre->tableView(), 1);
  // Forces a layout pass so that the frames read below are current. On a width of 320 the subtitle
  // must be 197.5 wide and the time must end at 305 or before.
  row->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(row->subTitleLabel()->frame().width(), 320 - 122.5);
  EXPECT_LE(row->timeLabel()->frame().right(), 320 - 15);
  app.driver.saveSnapshot(QStringLiteral("messages_centre_small"));
}

}  // namespace
