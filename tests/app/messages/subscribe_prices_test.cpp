/*
 * Tests the price alert list against a market app, first with the server's own demo notices and
 * then with scripted pages. The list asks for notices page by page, and the x-page and
 * x-total-pages headers decide whether its footer offers more. Rows lead to the product a notice
 * names, and app.opened records the screens reached that way. An answer must be scripted before
 * open() or a refresh, since both send a request.
 */
#include <gtest/gtest.h>

#include "app/api/QVNotification.h"
#include "app/api/QVProduct.h"
#include "app/messages/QVSubscribePriceCell.h"
#include "app/messages/QVSubscribePricesViewController.h"
#include "platform/runtime/clock.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/controls/label.h"
#include "tests/app/market/market_test_support.h"

namespace {

using markettest::MarketApp;

const std::string kNotices = "/api/v2/notifications";

// A product id of 0 leaves the notificationable_id key out altogether, which is how a notice
// without a product is made. {57, 0} gives notice 1 with product 57 and notice 2 with none.
broker::Answer noticePage(const std::vector<long long>& productIds, int page, int total) {
  boost::json::array notices;
  long long id = 1;
  for (long long productId : productIds) {
    boost::json::object notice{{"id", id++},
                               {"content", "欧元美元 已上涨至 1.10000"},
                               {"created_at", "2026-12-17T09:30:00+0800"},
                               {"category", 1}};
    if (productId) notice["notificationable_id"] = productId;
    notices.push_back(notice);
  }
  return broker::Answer::json(200, boost::json::object{{"notifications", notices}})
      .withHeader("x-page", std::to_string(page))
      .withHeader("x-total-pages", std::to_string(total));
}

class SubscribePricesTest : public ::testing::Test {
 protected:
  // The clock is set before the list is shown, so it is already right when the first notices are
  // laid out. May be called repeatedly in one test; each call puts a new controller in list.
  void open() {
    // The demo's notices are of the morning of 2026-12-17.
    app.driver.clock()->setWallTime(QDateTime(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC));
    list = app.show(ui::ViewController::create<QVSubscribePricesViewController>());
    list->setTitle(QStringLiteral("报价提醒"));
    app.settle();
  }
  int rows() { return list->tableView()->numberOfRowsInSection(0); }

  MarketApp app;
  std::shared_ptr<QVSubscribePricesViewController> list;
};

TEST_F(SubscribePricesTest, LoadsPageTwoAndATapOpensTheWatchedProduct) {
  app.signIn();
  open();
  const auto first = app.received(kNotices).at(0);
  EXPECT_EQ(first.queryValue("category"), "1");
  EXPECT_EQ(first.queryValue("page"), "1");
  EXPECT_EQ(first.queryValue("per_page"), "20");
  EXPECT_EQ(first.header("X-Access-Token"), app.token());
  ASSERT_EQ(rows(), 20);
  ASSERT_FALSE(ui::refreshFooter(*list->tableView())->isHidden()) << "the demo has 25 notices";
  const auto cell = std::dynamic_pointer_cast<QVSubscribePriceCell>(
      list->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->captionLabel()->text(), QStringLiteral("报价提醒"));
  EXPECT_FALSE(cell->contentLabel()->text().isEmpty());
  app.driver.saveSnapshot(QStringLiteral("market_alert_notices"));

  const auto table = list->tableView();
  // Moves to the very end first, so that the short upward drag pulls past the last row and sets
  // off the footer's load.
  table->setContentOffset(table->maximumContentOffset());
  app.driver.drag(QPointF(187, 450), QPointF(187, 380));
  app.settle();
  EXPECT_EQ(app.received(kNotices).back().queryValue("page"), "2");
  ASSERT_GT(rows(), 20);

  const int last = rows() - 1;
  // The last row lies far below the screen, so it is brought into view before its cell is looked
  // up and tapped.
  table->scrollToRowAtIndexPath(ui::IndexPath{0, last}, ui::TableViewScrollPosition::Bottom, false);
  app.driver.runUntilIdle();
  const auto lastNotice = list->subPrices()->notifications.back();
  ASSERT_TRUE(app.driver.tap(*table->cellForRowAtIndexPath(ui::IndexPath{0, last})));
  app.settle();
  ASSERT_EQ(app.opened.size(), 1u);
  EXPECT_EQ(app.opened[0]->className, QStringLiteral("QVMarketDetialViewController"));
  EXPECT_EQ(app.opened[0]->values.product->id, lastNotice->notificationable_id);
}

TEST_F(SubscribePricesTest, AnEmptyFirstPageEmptiesTheList) {
  // Page 1 of 1 is also the last page, hence the hidden footer.
  app.server.script("GET", kNotices, noticePage({57, 0}, 1, 1));
  open();
  ASSERT_EQ(rows(), 2);
  EXPECT_TRUE(list->noDataLabel()->isHidden());
  EXPECT_TRUE(ui::refreshFooter(*list->tableView())->isHidden());

  // A notice without a product opens nothing; one with 57 opens product 57.
  list->didSelectRowAtIndexPath(*list->tableView(), ui::IndexPath{0, 1});
  EXPECT_TRUE(app.opened.empty());
  list->didSelectRowAtIndexPath(*list->tableView(), ui::IndexPath{0, 0});
  ASSERT_EQ(app.opened.size(), 1u);
  EXPECT_EQ(app.opened[0]->values.product->id, 57);

  app.navigation->popToRootViewControllerAnimated(false);
  // Scripted before the refresh starts, as that sends the request at once. Page 1 of 0 with no
  // items stands for a list that has become empty since the first load.
  app.server.script("GET", kNotices, noticePage({}, 1, 0));
  ui::refreshHeader(*list->tableView())->beginRefreshing();
  app.settle();
  EXPECT_FALSE(list->noDataLabel()->isHidden());
  EXPECT_EQ(rows(), 0) << "no old notice stays under the empty text";
  app.driver.saveSnapshot(QStringLiteral("market_alert_notices_empty"));
}

TEST_F(SubscribePricesTest, FailuresShowTheirTextAndTheLastPageEndsTheFooterAtOnce) {
  struct Case {
    int status;
    const char* text;
  };
  // Each status has its own text, and 401 and 422 expect an empty one. The header must be idle
  // after each of them, or the list would seem to go on refreshing.
  for (const Case& c : {Case{404, "系统通知不存在"}, Case{403, "访问被禁止"}, Case{401, ""},
                        Case{422, ""}, Case{500, "服务器错误"}}) {
    // Clears what the previous round showed; otherwise the text of 403 would still be the last one
    // when 401 is checked.
    app.hud.clear();
    app.server.script("GET", kNotices, broker::Answer::error(c.status, "no"));
    open();
    EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QString::fromUtf8(c.text)) << c.status;
    EXPECT_EQ(ui::refreshHeader(*list->tableView())->state(), ui::RefreshState::Idle);
  }

  // The very first answer calls itself page 3 of 3, so the list is at its end without loading the
  // pages before.
  app.server.script("GET", kNotices, noticePage({1, 2, 3}, 3, 3));
  open();
  // Taken after open(), so that a difference can only come from loadMore(). On the last page it
  // must send nothing and still bring the footer back to idle.
  const std::size_t asked = app.received(kNotices).size();
  list->loadMore();
  app.settle();
  EXPECT_EQ(app.received(kNotices).size(), asked);
  EXPECT_EQ(ui::refreshFooter(*list->tableView())->state(), ui::RefreshState::Idle);
}

}  // namespace
