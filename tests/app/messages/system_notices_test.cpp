#include <gtest/gtest.h>

#include "app/api/QVNotification.h"
#include "app/messages/QVNotificationListCell.h"
#include "app/messages/QVSystemMessageListViewController.h"
#include "messages_test_support.h"
#include "platform/runtime/device.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/controllers/alert_controller.h"
#include "platform/ui/controllers/alert_view.h"
#include "platform/ui/controls/label.h"

namespace {

using messagestest::MessagesApp;

const std::string kNotices = "/api/v2/notifications";

// `count` notices numbered from `first`, as page `page` of `total`.
broker::Answer notices(int count, int page = 1, int total = 1, int first = 1) {
  std::vector<boost::json::object> list;
  for (int i = 0; i < count; ++i) {
    list.push_back({{"id", first + i},
                    {"content", "系统通知 " + std::to_string(first + i) +
                                    "：平台将于周六凌晨维护两小时，"
                                    "届时暂停交易与出入金，请提前安排。"},
                    {"created_at", messagestest::stampBefore(3 * 3600 + i * 60)},
                    {"category", 0}});
  }
  return messagestest::listAnswer("notifications", list, page, total);
}

class SystemNoticesTest : public ::testing::Test {
 protected:
  SystemNoticesTest() { app.signIn(); }

  void open() {
    list = app.show(ui::ViewController::create<QVSystemMessageListViewController>());
    list->setTitle(QStringLiteral("系统消息"));
    app.settle();
  }
  int rows() { return list->tableView()->numberOfRowsInSection(0); }
  bool footerShown() { return !ui::refreshFooter(*list->tableView())->isHidden(); }
  // Pulls the footer up at the end of the list.
  void pullUp() {
    const auto table = list->tableView();
    table->setContentOffset(table->maximumContentOffset());
    app.driver.drag(QPointF(187, 450), QPointF(187, 380));
    app.settle();
  }
  std::string lastPageAsked() {
    return app.received(kNotices).back().queryValue("page").value_or("");
  }

  MessagesApp app;
  std::shared_ptr<QVSystemMessageListViewController> list;
};

TEST_F(SystemNoticesTest, PagesOfTwentyAreAskedAndTheFooterFollowsTheirSize) {
  app.server.script("GET", kNotices, notices(20, 1, 2));
  open();
  const auto first = app.received(kNotices).at(0);
  EXPECT_EQ(first.queryValue("category"), "0");
  EXPECT_EQ(first.queryValue("page"), "1");
  EXPECT_EQ(first.queryValue("per_page"), "20");
  EXPECT_EQ(first.queryValue("offset"), "0");
  EXPECT_EQ(first.header("X-Access-Token"), app.token());
  ASSERT_EQ(rows(), 20);
  EXPECT_TRUE(footerShown());
  EXPECT_TRUE(list->noDataLabel()->isHidden());
  app.driver.saveSnapshot(QStringLiteral("messages_notices_footer"));

  app.server.script("GET", kNotices, notices(4, 2, 2, 21));
  pullUp();
  EXPECT_EQ(lastPageAsked(), "2");
  EXPECT_EQ(rows(), 24);
  EXPECT_FALSE(footerShown());
}

TEST_F(SystemNoticesTest, TheFooterShowsForTenOrMoreOnlyWhileMorePagesRemain) {
  struct Case {
    int count;
    int page;
    int total;
    bool footer;
  };
  for (const Case& c : {Case{3, 1, 1, false}, Case{9, 1, 2, false}, Case{10, 1, 2, true},
                        Case{12, 1, 2, true}, Case{20, 1, 1, false}, Case{20, 0, 0, false}}) {
    SCOPED_TRACE(testing::Message() << c.count << " of page " << c.page << "/" << c.total);
    app.server.script("GET", kNotices, notices(c.count, c.page, c.total));
    open();
    EXPECT_EQ(rows(), c.count);
    EXPECT_EQ(footerShown(), c.footer);
  }
}

TEST_F(SystemNoticesTest, AnEmptyPageKeepsTheRowsAndAnEmptyRefreshShowsTheEmptyText) {
  app.server.script("GET", kNotices, notices(12, 1, 2));
  open();
  app.server.script("GET", kNotices, notices(0, 2, 2));
  pullUp();
  EXPECT_EQ(rows(), 12);
  EXPECT_FALSE(footerShown());
  EXPECT_TRUE(list->noDataLabel()->isHidden());

  app.server.script("GET", kNotices, notices(0, 1, 0));
  list->reloadView();
  app.settle();
  EXPECT_TRUE(list->tableView()->isHidden());
  EXPECT_FALSE(list->noDataLabel()->isHidden());
  EXPECT_EQ(list->noDataLabel()->text(), QStringLiteral("还没有通知哦!"));
  app.driver.saveSnapshot(QStringLiteral("messages_notices_empty"));

  app.server.script("GET", kNotices, notices(2));
  list->reloadView();
  app.settle();
  EXPECT_FALSE(list->tableView()->isHidden());
  EXPECT_TRUE(list->noDataLabel()->isHidden());
  EXPECT_EQ(rows(), 2);
}

TEST_F(SystemNoticesTest, FailuresShowTheirStatusTextAndEndTheRefreshing) {
  struct Case {
    int status;
    const char* text;
  };
  for (const Case& c : {Case{403, "访问被禁止"}, Case{404, "系统通知不存在"},
                        Case{406, "数据格式错误"}, Case{410, "系统通知已被删除"},
                        Case{500, "服务器错误"}, Case{422, ""}, Case{401, "登录失效"}}) {
    SCOPED_TRACE(c.status);
    app.hud.clear();
    app.server.script("GET", kNotices, broker::Answer::error(c.status, "no"));
    open();
    EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QString::fromUtf8(c.text));
    EXPECT_EQ(ui::refreshHeader(*list->tableView())->state(), ui::RefreshState::Idle);
  }
}

TEST_F(SystemNoticesTest, ANoticeShowsWholeInAnAlertThatTheNextReplaces) {
  app.server.script("GET", kNotices, notices(3));
  open();
  ASSERT_TRUE(app.driver.tap(*app.cellAt<QVNotificationListCell>(*list->tableView(), 0)));
  app.driver.runUntilIdle();
  const auto first = list->alertView();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->title(), QStringLiteral("系统消息"));
  EXPECT_TRUE(first->message().startsWith(QStringLiteral("系统通知 1：")));
  EXPECT_EQ(first->buttonTitleAtIndex(0), QStringLiteral("确认"));
  app.letTransitionsEnd();
  app.driver.saveSnapshot(QStringLiteral("messages_notices_alert"));

  list->didSelectRowAtIndexPath(*list->tableView(), ui::IndexPath{0, 1});
  app.letTransitionsEnd();
  EXPECT_FALSE(first->isVisible());
  ASSERT_NE(list->alertView(), first);
  EXPECT_TRUE(list->alertView()->message().startsWith(QStringLiteral("系统通知 2：")));
  EXPECT_TRUE(app.pressAlertButton(QStringLiteral("确认")));
  app.letTransitionsEnd();
  EXPECT_FALSE(list->alertView()->isVisible());
}

TEST_F(SystemNoticesTest, ARowPutsTheTimeAtTheRightAndOneLineOfTextUnderIt) {
  app.server.script("GET", kNotices, notices(1));
  open();
  const auto cell = app.cellAt<QVNotificationListCell>(*list->tableView(), 0);
  cell->layoutIfNeeded();
  const double width = rt::Device::current().screenSize().width();
  EXPECT_EQ(cell->captionLabel()->text(), QStringLiteral("系统消息"));
  EXPECT_EQ(cell->captionLabel()->frame().topLeft(), QPointF(17, 18));
  EXPECT_EQ(cell->timeLabel()->text(), QStringLiteral("3小时前"));
  EXPECT_DOUBLE_EQ(cell->timeLabel()->frame().right(), width - 20);
  EXPECT_DOUBLE_EQ(cell->timeLabel()->frame().top(), 18);
  const QRectF content = cell->contentLabel()->frame();
  EXPECT_EQ(content.size(), QSizeF(width - 22, 32));
  EXPECT_DOUBLE_EQ(content.left(), 17);
  EXPECT_DOUBLE_EQ(content.top(), cell->timeLabel()->frame().bottom() + 5);
  EXPECT_EQ(cell->contentLabel()->numberOfLines(), 1);
}

// Mended: the page number moved on before the request, so a failed page was skipped.
TEST_F(SystemNoticesTest, AFailedPageIsAskedForAgain) {
  app.server.script("GET", kNotices, notices(20, 1, 3));
  open();
  app.server.script("GET", kNotices, broker::Answer::error(500, "down"));
  pullUp();
  EXPECT_EQ(lastPageAsked(), "2");
  app.server.script("GET", kNotices, notices(20, 2, 3, 21));
  pullUp();
  EXPECT_EQ(lastPageAsked(), "2") << "the failed page again";
  EXPECT_EQ(rows(), 40);
}

// Mended: a load-more answer that came after a pull-down went out was appended to the new list.
TEST_F(SystemNoticesTest, APageOnItsWayIsDroppedByAPullDown) {
  app.server.script("GET", kNotices, notices(20, 1, 2));
  open();
  app.server.script("GET", kNotices, notices(20, 2, 2, 21).after(1.0));
  list->loadMoreData();
  app.server.script("GET", kNotices, notices(5, 1, 1));
  list->loadNewData();
  ASSERT_TRUE(app.waitFor([&] { return app.received(kNotices).size() == 3; }));
  rt::runUntil([] { return false; }, 1.3);
  app.settle();
  EXPECT_EQ(rows(), 5);
}

}  // namespace
