/*
 * Checks the conversation list: loading and paging, opening a chat, the unread count and deleting
 * by swipe. Rows are built with conversation(), wrapped by page() and scripted on the server
 * before open() shows the screen and waits for the load. Results are read from the table, the HUD
 * record and the requests received. The unread total in MsgCalculate is static and outlives a
 * test, so tests that read it set it first.
 */
#include <gtest/gtest.h>

#include "app/api/QVMessage.h"
#include "app/base/MsgCalculate.h"
#include "app/core/QVAppNotifications.h"
#include "app/messages/QVChatViewController.h"
#include "app/messages/QVMessageListCell.h"
#include "app/messages/QVMessageListViewController.h"
#include "messages_test_support.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"

namespace {

using messagestest::MessagesApp;

const std::string kConversations = "/api/v2/messages";
const std::string kDelete = "/api/v2/messages/destroy_conversation";

// Builds one row of the server's answer. The row's own id is 900 more than the partner's, 10902
// for partner 10002, so a request with the wrong one of the two is noticed. Partner 0 leaves the
// participant out altogether.
boost::json::object conversation(long long partner, const char* name, const char* content,
                                 qint64 secondsAgo = 120) {
  boost::json::object row{{"id", 900 + partner},
                          {"content", content},
                          {"created_at", messagestest::stampBefore(secondsAgo)}};
  if (partner) row["participant"] = {{"id", partner}, {"name", name}};
  return row;
}

// By default the answer is page 1 of 1, for which the list keeps its footer hidden.
broker::Answer page(std::vector<boost::json::object> rows, int number = 1, int total = 1) {
  return messagestest::listAnswer("messages", rows, number, total);
}

// `count` conversations with partners from `first`.
broker::Answer manyRows(int count, int number, int total, long long first = 20001) {
  std::vector<boost::json::object> rows;
  for (int i = 0; i < count; ++i)
    rows.push_back(conversation(first + i, "交易员", "你好"));
  return page(rows, number, total);
}

class ConversationsTest : public ::testing::Test {
 protected:
  ConversationsTest() { app.signIn(); }

  // May be called again within a test: each call shows a new screen and list then points to that
  // one. The unread count and the text are set before showing, and together they decide which row
  // takes the count off.
  void open(qint64 unRead = 0, std::optional<QString> content = std::nullopt) {
    auto screen = ui::ViewController::create<QVMessageListViewController>();
    screen->setTitle(QStringLiteral("我的私信"));
    screen->setUnRead(unRead);
    screen->setContent(std::move(content));
    list = app.show(screen);
    app.settle();
  }
  int rows() { return list->tableView()->numberOfRowsInSection(0); }
  std::shared_ptr<QVMessageListCell> row(int index) {
    return app.cellAt<QVMessageListCell>(*list->tableView(), index);
  }
  void choose(int index) {
    // Calls the selection handler directly instead of tapping, then waits so that a pushed chat is
    // on top when the test looks.
    list->didSelectRowAtIndexPath(*list->tableView(), ui::IndexPath{0, index});
    app.letTransitionsEnd();
  }
  void backToList() {
    app.navigation->popToRootViewControllerAnimated(false);
    app.settle();
  }
  // Swipes row `index` to the left and answers whether its delete button shows.
  bool swipe(int index) {
    const auto cell = row(index);
    const QPointF centre = ui::TestDriver::screenCenter(*cell);
    // Drags 240 to the left across the row's middle: with the centre at x 180, from 300 to 60.
    app.driver.drag(centre + QPointF(120, 0), centre - QPointF(120, 0));
    app.letTransitionsEnd();
    return app.driver.find(QStringLiteral("删除")) != nullptr;
  }
  void confirmDelete() {
    // The button found is dereferenced at once, so this may follow only a swipe() that answered
    // true.
    ASSERT_TRUE(app.driver.tap(*app.driver.find(QStringLiteral("删除"))));
    app.settle();
  }

  MessagesApp app;
  std::shared_ptr<QVMessageListViewController> list;
};

TEST_F(ConversationsTest, EachConversationShowsItsPartnerLatestTextAndTime) {
  // The two ages fall into different units: 120 seconds read as 2 minutes and 10800 seconds as 3
  // hours.
  app.server.script("GET", kConversations,
                    page({conversation(10004, "外汇小白兔", "请问怎么设置止损？", 2 * 60),
                          conversation(10002, "金牛先生", "明天见", 3 * 3600)}));
  open();
  const auto asked = app.received(kConversations).at(0);
  EXPECT_EQ(asked.queryValue("page"), "1");
  EXPECT_EQ(asked.queryValue("per_page"), "20");
  EXPECT_EQ(asked.header("X-Access-Token"), app.token());
  ASSERT_EQ(rows(), 2);
  EXPECT_TRUE(ui::refreshFooter(*list->tableView())->isHidden());
  const auto first = row(0);
  EXPECT_EQ(first->nameLabel()->text(), QStringLiteral("外汇小白兔"));
  EXPECT_EQ(first->messageLabel()->text(), QStringLiteral("请问怎么设置止损？"));
  EXPECT_EQ(first->timeLabel()->text(), QStringLiteral("2分钟前"));
  // The scripted participant has only an id and a name, and the head image then shows thumb.jpg.
  EXPECT_EQ(first->headImageView()->image().name(), QStringLiteral("thumb.jpg"));
  EXPECT_EQ(row(1)->timeLabel()->text(), QStringLiteral("3小时前"));
  app.driver.saveSnapshot(QStringLiteral("messages_conversations"));
}

TEST_F(ConversationsTest, PagesFollowTheFooterRuleAndAFailedPageIsAskedAgain) {
  app.server.script("GET", kConversations, manyRows(12, 1, 3));
  open();
  EXPECT_FALSE(ui::refreshFooter(*list->tableView())->isHidden());
  // Mended: the page number moved on before the request.
  app.server.script("GET", kConversations, broker::Answer::error(500, "down"));
  list->loadMoreData();
  app.settle();
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QStringLiteral("服务器错误"));
  // Page 2 of 3 comes back without rows. The footer has to hide even though the total promises
  // another page.
  app.server.script("GET", kConversations, manyRows(0, 2, 3));
  list->loadMoreData();
  app.settle();
  // The failed request was for page 2, so the next one asks for page 2 again. Had the number moved
  // on, it would be 3 and a page would be skipped.
  EXPECT_EQ(app.received(kConversations).back().queryValue("page"), "2");
  EXPECT_EQ(rows(), 12);
  EXPECT_TRUE(ui::refreshFooter(*list->tableView())->isHidden());
  // The 12 rows of the first page are still there, so an empty later page must not bring up the
  // empty text.
  EXPECT_TRUE(list->noDataLabel()->isHidden());

  app.server.script("GET", kConversations, page({}));
  list->reloadView();
  app.settle();
  EXPECT_FALSE(list->noDataLabel()->isHidden());
  EXPECT_EQ(list->noDataLabel()->text(), QStringLiteral("还没有私信哦!"));
  app.driver.saveSnapshot(QStringLiteral("messages_conversations_empty"));
}

TEST_F(ConversationsTest, LoadFailuresShowTheirStatusText) {
  struct Case {
    int status;
    const char* text;
  };
  // 401 stays last because it ends the sign-in and the cases before it need one.
  for (const Case& c :
       {Case{403, "访问被禁止"}, Case{404, "站内信不存在"}, Case{406, "格式无法解析"},
        Case{410, "站内信已被删除"}, Case{500, "服务器错误"}, Case{401, "登录失效"}}) {
    SCOPED_TRACE(c.status);
    app.hud.clear();
    app.server.script("GET", kConversations, broker::Answer::error(c.status, "no"));
    open();
    EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QString::fromUtf8(c.text));
    // A failed load must also bring the header back to idle, or it would go on showing a refresh
    // that is over.
    EXPECT_EQ(ui::refreshHeader(*list->tableView())->state(), ui::RefreshState::Idle);
  }
}

TEST_F(ConversationsTest, OpeningTheCentresConversationTakesItsCountOffOnce) {
  app.server.script("GET", kConversations,
                    page({conversation(10004, "外汇小白兔", "请问怎么设置止损？"),
                          conversation(10002, "金牛先生", "明天见")}));
  open(5, QStringLiteral("明天见"));
  // Cleared first so that the total is 9 whatever earlier tests left behind.
  MsgCalculate::cleanMessageCount();
  MsgCalculate::updateMessageCount(9);

  choose(0);
  EXPECT_EQ(MsgCalculate::messageCount(), 9) << "another conversation";
  const auto chat =
      std::dynamic_pointer_cast<QVChatViewController>(app.navigation->topViewController());
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->user()->id, 10004);
  backToList();

  choose(1);
  // The text given to open() matches this row's latest message, so its 5 unread come off the
  // total: 9 - 5 = 4. The list's own count drops to 0, which leaves nothing to take off when the
  // row is opened again.
  EXPECT_EQ(MsgCalculate::messageCount(), 4);
  EXPECT_EQ(list->unRead(), 0);
  backToList();
  choose(1);
  EXPECT_EQ(MsgCalculate::messageCount(), 4) << "once";
}

TEST_F(ConversationsTest, WithoutTheCentresTextNothingIsTakenOff) {
  app.server.script("GET", kConversations, page({conversation(10002, "金牛先生", "明天见")}));
  open(5, std::nullopt);
  MsgCalculate::cleanMessageCount();
  MsgCalculate::updateMessageCount(9);
  // The count of 5 alone is not enough: without a text no row can be matched, and the total stays
  // 9.
  choose(0);
  EXPECT_EQ(MsgCalculate::messageCount(), 9);
}

TEST_F(ConversationsTest, ASwipeDeletesTheConversationWithThePartnersId) {
  app.server.script("GET", kConversations,
                    page({conversation(10004, "外汇小白兔", "请问怎么设置止损？"),
                          conversation(10002, "金牛先生", "明天见")}));
  open();
  ASSERT_TRUE(swipe(1));
  app.driver.saveSnapshot(QStringLiteral("messages_conversations_delete"));
  confirmDelete();
  const auto deletes = app.received(kDelete, "DELETE");
  ASSERT_EQ(deletes.size(), 1u);
  // The partner's id is sent, not the row's own id, which would be 10902.
  EXPECT_EQ(deletes[0].queryValue("id"), "10002");
  EXPECT_EQ(deletes[0].header("X-Access-Token"), app.token());
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Success), QStringLiteral("删除成功"));
  ASSERT_EQ(rows(), 1);
  EXPECT_EQ(list->messagesArr()[0]->participant->id, 10004);

  // The only row left: the table empties, without the empty text until a reload says so.
  ASSERT_TRUE(swipe(0));
  confirmDelete();
  EXPECT_EQ(rows(), 0);
  EXPECT_TRUE(list->noDataLabel()->isHidden());
}

TEST_F(ConversationsTest, AFailedDeleteKeepsTheRow) {
  app.server.script("GET", kConversations, page({conversation(10002, "金牛先生", "明天见")}));
  open();
  struct Case {
    int status;
    const char* text;
  };
  // 422 has no text of its own, so its row expects no error and only the dismissal of the
  // progress. 401 is last because it ends the sign-in.
  for (const Case& c : {Case{404, "该站内信不存在"}, Case{403, "访问被禁止"},
                        Case{500, "服务器错误"}, Case{422, ""}, Case{401, "登录失效"}}) {
    SCOPED_TRACE(c.status);
    app.hud.clear();
    app.server.script("DELETE", kDelete, broker::Answer::error(c.status, "no"));
    // Called directly, so no case depends on a swipe or on a delete button left open by the one
    // before.
    list->deleteChatWithID(10002);
    app.settle();
    EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QString::fromUtf8(c.text));
    EXPECT_EQ(app.hud.back().first, *c.text ? QVHUD::Kind::Error : QVHUD::Kind::Dismiss)
        << "the spinner goes";
    EXPECT_EQ(rows(), 1);
  }
}

// Mended: a row without the partner's id sent requests without "id"; a second delete of the
// same conversation went out while the first was.
TEST_F(ConversationsTest, ARowWithoutAPartnerOffersNothingAndADeleteGoesOnce) {
  app.server.script("GET", kConversations,
                    page({conversation(0, "", "无人"), conversation(10002, "金牛先生", "明天见")}));
  open();
  EXPECT_FALSE(swipe(0)) << "no delete offered";
  choose(0);
  EXPECT_EQ(app.navigation->topViewController(), list) << "no chat opened";

  // The delayed answer keeps the first delete out while the second call is made, so the second has
  // to be dropped. One row is left afterwards, the one without a partner.
  app.server.script("DELETE", kDelete, broker::Answer::json(200, {{"msg", "删除成功"}}).after(0.5));
  list->deleteChatWithID(10002);
  list->deleteChatWithID(10002);
  app.settle();
  EXPECT_EQ(app.received(kDelete, "DELETE").size(), 1u);
  EXPECT_EQ(rows(), 1);
}

TEST_F(ConversationsTest, ADeleteAfterARefreshRemovesThePartnersRowWhereverItIsNow) {
  app.server.script(
      "GET", kConversations,
      page({conversation(10004, "外汇小白兔", "a"), conversation(10002, "金牛先生", "b")}));
  open();
  app.server.script("DELETE", kDelete, broker::Answer::json(200, {{"msg", "删除成功"}}).after(0.5));
  ASSERT_TRUE(swipe(1));
  // confirmDelete() is not used because it waits for the answer, and the reload below has to come
  // before it.
  ASSERT_TRUE(app.driver.tap(*app.driver.find(QStringLiteral("删除"))));
  // The list reloads before the answer: 金牛先生 is first now, with someone new.
  app.server.script(
      "GET", kConversations,
      page({conversation(10002, "金牛先生", "c"), conversation(10006, "美股观察家", "d"),
            conversation(10004, "外汇小白兔", "a")}));
  list->loadNewData();
  app.settle();
  ASSERT_EQ(rows(), 2);
  // The delete must find partner 10002 by id in the new list, where it moved from row 1 to row 0.
  // Removing row 1 by its old index would have taken 10006 away and left 10002 in place.
  EXPECT_EQ(list->messagesArr()[0]->participant->id, 10006);
  EXPECT_EQ(list->messagesArr()[1]->participant->id, 10004);
}

}  // namespace
