/*
 * Drives the pending orders page and the all orders page against scripted broker answers, through
 * fetches, cancels and pushed orders. A test scripts the answer for a path, triggers the request,
 * lets the app settle and compares the ids the page then holds. The script has to be in place
 * before its request reaches the server, and it serves later requests too until another replaces
 * it. Delayed answers make replies arrive in a different order from the requests, which is how the
 * stale answer checks work.
 */
#include <gtest/gtest.h>

#include "app/api/QVOrder.h"
#include "app/trading/QVEntrustViewController.h"
#include "app/trading/QVHistoryOrderCell.h"
#include "app/trading/QVOrderCancel.h"
#include "app/trading/QVTradeViewController.h"
#include "app/trading/QVTransTrustCell.h"
#include "platform/net/http_client.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "trading_test_support.h"

namespace {

using tradingtest::TradingApp;
namespace json = boost::json;

// The pending page (QVEntrustViewController) reads kActive and the all orders page
// (QVTradeViewController) reads kAll; both cancel through kCancel.
const std::string kActive = "/api/v2/orders/active_orders";
const std::string kAll = "/api/v2/orders";
const std::string kCancel = "/api/v2/orders/cancel";
// The text of the confirmation alert; finding it on screen tells whether a tap on delete was
// accepted.
const QString kQuestion = QStringLiteral("您确定删除此订单吗?");

// Only the id, the status and can_cancel vary. A row hides its delete button when can_cancel is
// false, so a test that taps delete needs the default.
json::object order(long long id, const char* status, bool cancellable = true) {
  return json::object{{"id", id},
                      {"side", 1},
                      {"ord_type", 2},
                      {"ord_type_name", "委托"},
                      {"qty", 1},
                      {"price", 1.25},
                      {"status_name", status},
                      {"can_cancel", cancellable},
                      {"last_updated", "2017-03-08 09:41:07"},
                      {"product", {{"name", "英镑美元"}, {"precision", 5}}}};
}

// A delay above zero keeps the request in flight long enough for the test to start another one.
broker::Answer list(std::vector<json::object> orders, double delay = 0) {
  json::array array;
  for (auto& each : orders)
    array.push_back(std::move(each));
  broker::Answer answer = broker::Answer::json(200, json::object{{"orders", array}});
  answer.delay = delay;
  return answer;
}

// A missing id becomes -1, which keeps it apart from the id 0 that one test sends.
std::vector<qint64> ids(const std::vector<std::shared_ptr<QVOrder>>& orders) {
  std::vector<qint64> found;
  for (const auto& each : orders)
    found.push_back(each->id.value_or(-1));
  return found;
}

class OrderPagesTest : public ::testing::Test {
 protected:
  OrderPagesTest() { app.signInWithoutFeed(); }

  template <class Page>
  std::shared_ptr<Page> open() {
    auto page = app.show(ui::ViewController::create<Page>());
    app.driver.advance(3.5);
    app.settle();
    return page;
  }
  // Taps the delete button of a row, which at most raises the question; the cancel goes out when
  // the test presses the alert's button. Cell must be the class the page uses, or the cast yields
  // null. A failed ASSERT here leaves only this helper, not the calling test.
  template <class Cell>
  void tapDelete(const std::shared_ptr<ui::TableView>& table, int row) {
    const auto cell =
        std::dynamic_pointer_cast<Cell>(table->cellForRowAtIndexPath(ui::IndexPath{0, row}));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(app.driver.tap(*cell->deleteBtn()));
    app.driver.runUntilIdle();
  }

  TradingApp app;
};

TEST_F(OrderPagesTest, APendingRefreshAsksTwiceAndKeepsOnlyTheLatestAnswer) {
  app.server.script("GET", kActive, list({order(1, "已报"), order(2, "已报")}));
  const auto page = open<QVEntrustViewController>();
  EXPECT_EQ(app.received(kActive).size(), 2u) << "now and 3 s later";
  EXPECT_EQ(ids(page->delegateOrderArr()), (std::vector<qint64>{1, 2}));
  app.driver.saveSnapshot(QStringLiteral("trading_pending_orders"));

  // A slow answer to an earlier fetch does not overwrite the answer to a later one.
  app.server.script("GET", kActive, list({order(9, "已报")}, 3.0));
  page->getActiveOrders();
  app.driver.runUntilIdle();
  // Two fetches came from opening the page, so the third is the slow one. It must have reached the
  // server before the script changes, or it would get the new answer and nothing stale would
  // arrive.
  rt::runUntil([&] { return app.received(kActive).size() == 3u; }, 5);
  app.server.script("GET", kActive, list({order(3, "已报")}));
  page->getActiveOrders();
  app.settle();
  // Waits for the slow answer as well, so that the check below runs after the stale list with
  // order 9 has come in.
  rt::runUntil([] { return net::HttpClient::shared().requestsInFlight() == 0; }, 5);
  app.driver.runUntilIdle();
  EXPECT_EQ(ids(page->delegateOrderArr()), (std::vector<qint64>{3}));

  // A failed fetch keeps the list.
  app.server.script("GET", kActive, broker::Answer::error(500, "down"));
  page->getActiveOrders();
  app.settle();
  EXPECT_EQ(ids(page->delegateOrderArr()), (std::vector<qint64>{3}));
}

TEST_F(OrderPagesTest, ACancelRemovesTheRowOfTheCancelledOrderWhereverItMoved) {
  app.server.script("GET", kActive, list({order(1, "已报"), order(2, "已报")}));
  const auto page = open<QVEntrustViewController>();
  tapDelete<QVTransTrustCell>(page->tableView(), 0);  // order 1
  ASSERT_TRUE(app.driver.find(kQuestion));

  // Before the cancel answers the list is fetched again and order 1 moved down.
  broker::Answer slow = broker::Answer::json(200, json::object{{"msg", "ok"}});
  // The delay holds the page in its cancelling state while the list is fetched again and a second
  // delete is tried.
  slow.delay = 3.0;
  app.server.script("DELETE", kCancel, slow);
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
  EXPECT_EQ(app.hud.back(), std::make_pair(QVHUD::Kind::Progress, QString()));
  // While the cancel is out the delete buttons do nothing.
  app.server.script("GET", kActive, list({order(2, "已报"), order(1, "已报")}));
  page->getActiveOrders();
  // Row 0 now holds order 2, although the cancel under way was started from row 0 for order 1.
  ASSERT_TRUE(app.waitFor([&] { return ids(page->delegateOrderArr()).front() == 2; }));
  ASSERT_TRUE(page->orderCancel().isCancelling());
  tapDelete<QVTransTrustCell>(page->tableView(), 0);
  EXPECT_FALSE(app.driver.find(kQuestion));
  rt::runUntil([] { return net::HttpClient::shared().requestsInFlight() == 0; }, 5);
  app.settle();
  const auto cancels = app.received(kCancel, "DELETE");
  ASSERT_EQ(cancels.size(), 1u);
  EXPECT_EQ(cancels[0].query, (broker::Fields{{"ord_id", "1"}}));
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Success), QStringLiteral("已提交!"));
  // Removal goes by id: taking out row 0, where the tap was, would have left order 1 instead.
  EXPECT_EQ(ids(page->delegateOrderArr()), (std::vector<qint64>{2}));

  // The cancelled order already gone from the list: the list is fetched again instead.
  app.server.script("DELETE", kCancel, broker::Answer::json(200, json::object{}));
  app.server.script("GET", kActive, list({order(4, "已报")}));
  tapDelete<QVTransTrustCell>(page->tableView(), 0);  // order 2
  // The list changes while the question about order 2 is open, so the confirmed cancel finds no
  // row to remove.
  app.server.script("GET", kActive, list({order(5, "已报")}));
  page->getActiveOrders();
  app.settle();
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
  app.settle();
  EXPECT_EQ(ids(page->delegateOrderArr()), (std::vector<qint64>{5}));
}

TEST_F(OrderPagesTest, AnOrderWithoutAPositiveIdIsNotSentButFetchedAgain) {
  app.server.script("GET", kActive, list({order(0, "已报")}));
  const auto page = open<QVEntrustViewController>();
  // Counted after opening, so the one extra fetch below is the reload made in place of the cancel.
  const auto fetches = app.received(kActive).size();
  tapDelete<QVTransTrustCell>(page->tableView(), 0);
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
  app.settle();
  EXPECT_TRUE(app.received(kCancel, "DELETE").empty());
  EXPECT_EQ(app.received(kActive).size(), fetches + 1);
}

TEST_F(OrderPagesTest, AFailedPendingCancelSaysWhyAndTakesTheProgressDown) {
  app.server.script("GET", kActive, list({order(1, "已报")}));
  const auto page = open<QVEntrustViewController>();
  struct Case {
    broker::Answer answer;
    QVHUD::Kind kind;
    const char* text;
  };
  // For 403, 404 and 500 the page shows its own text and not the server's "x", while for 422 it
  // passes on the server's message. The 502 without a body only dismisses the progress.
  const Case cases[] = {
      {broker::Answer::error(403, "x"), QVHUD::Kind::Error, "访问被禁止"},
      {broker::Answer::error(404, "x"), QVHUD::Kind::Error, "该订单不存在"},
      {broker::Answer::error(500, "x"), QVHUD::Kind::Error, "服务器错误"},
      {broker::Answer::error(422, "该订单已成交"), QVHUD::Kind::Error, "该订单已成交"},
      {broker::Answer::empty(502), QVHUD::Kind::Dismiss, ""},
  };
  // One page serves all the cases because a failed cancel leaves order 1 in the list, ready for
  // the next tap.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    app.server.script("DELETE", kCancel, c.answer);
    tapDelete<QVTransTrustCell>(page->tableView(), 0);
    ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
    app.settle();
    ASSERT_FALSE(app.hud.empty());
    EXPECT_EQ(app.hud.back(), std::make_pair(c.kind, QString::fromUtf8(c.text)));
    EXPECT_EQ(ids(page->delegateOrderArr()), (std::vector<qint64>{1}));
  }
}

TEST_F(OrderPagesTest, APushedOrderReplacesItsRowWhichBlinksOnce) {
  app.server.script("GET", kAll,
                    list({order(7, "已报"), order(123, "已报"), order(8, "已成交", false)}));
  const auto page = open<QVTradeViewController>();
  page->refreshView();
  app.settle();
  ASSERT_EQ(ids(page->historyOrderArr()), (std::vector<qint64>{7, 123, 8}));

  // Carries just an id and a status. The row takes over this very object, without merging it into
  // the old record, which is why the checks compare pointers.
  auto pushed = std::make_shared<QVOrder>();
  pushed->id = 123;
  pushed->status_name = QStringLiteral("已成交");
  QVNotify::post(QVNotes::OrderReload, pushed.get(), pushed);
  app.settle();
  EXPECT_EQ(page->historyOrderArr()[1], pushed);
  EXPECT_EQ(page->blinkIndex(), QVTradeViewController::kNoBlink) << "shown, so it blinked";
  const auto row = std::dynamic_pointer_cast<QVHistoryOrderCell>(
      page->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, 1}));
  ASSERT_TRUE(row);
  EXPECT_TRUE(row->isBlinking());
  EXPECT_EQ(row->stateLabel()->text(), QStringLiteral("已成交"));
  app.driver.saveSnapshot(QStringLiteral("trading_all_orders_blink"));
  // A pulse lasts two seconds, so 2.5 is past its end.
  app.driver.advance(2.5);
  EXPECT_FALSE(row->isBlinking());

  // The next fetch shows the server's record and nothing blinks.
  page->refreshView();
  app.settle();
  // A different object at the same index shows that the fetch rebuilt the list and did not keep
  // the pushed order.
  EXPECT_NE(page->historyOrderArr()[1], pushed);
  EXPECT_FALSE(row->isBlinking());

  // A push the list does not hold stays held; a later push replaces it.
  auto stranger = std::make_shared<QVOrder>();
  stranger->id = 999;
  QVNotify::post(QVNotes::OrderReload, stranger.get(), stranger);
  app.settle();
  EXPECT_EQ(page->order(), stranger);
  // Order 7 is in row 0, so this push is applied at once even though order 999 was still held.
  auto known = std::make_shared<QVOrder>();
  known->id = 7;
  QVNotify::post(QVNotes::OrderReload, known.get(), known);
  app.settle();
  EXPECT_EQ(page->historyOrderArr()[0], known);
}

TEST_F(OrderPagesTest, AllOrdersCancelReloadsOrSaysWhyAndKeepsOnlyTheLatestAnswer) {
  app.server.script("GET", kAll, list({order(7, "已报")}));
  const auto page = open<QVTradeViewController>();
  page->refreshView();
  app.settle();
  app.server.script("DELETE", kCancel, broker::Answer::json(200, json::object{}));
  // Scripted before the confirmation because a successful cancel fetches the list straight away.
  // The new status can reach the row only through that fetch.
  app.server.script("GET", kAll, list({order(7, "已撤单", false)}));
  tapDelete<QVHistoryOrderCell>(page->tableView(), 0);
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
  app.settle();
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Success), QStringLiteral("订单取消成功!"));
  EXPECT_EQ(page->historyOrderArr()[0]->status_name, QStringLiteral("已撤单"));

  // Makes order 7 cancellable again; the last answer had can_cancel false, which leaves no delete
  // button to tap.
  app.server.script("GET", kAll, list({order(7, "已报")}));
  page->refreshView();
  app.settle();
  app.server.script("DELETE", kCancel, broker::Answer::error(422, "该订单已成交"));
  tapDelete<QVHistoryOrderCell>(page->tableView(), 0);
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("确定")));
  app.settle();
  EXPECT_EQ(app.hud.back(), std::make_pair(QVHUD::Kind::Error, QStringLiteral("该订单已成交")));

  // A slow answer of an older fetch (a push) after a newer one (a pull-down) is dropped.
  app.server.script("GET", kAll, list({order(1, "已报")}, 3.0));
  page->getAllOrders();
  app.driver.runUntilIdle();
  rt::runUntil([&] { return app.received(kAll).size() >= 4u; }, 5);
  app.server.script("GET", kAll, list({order(2, "已报")}));
  page->refreshView();
  // Both answers must be in before the check, or the list could hold order 2 merely because the
  // older answer had not arrived yet.
  rt::runUntil([] { return net::HttpClient::shared().requestsInFlight() == 0; }, 5);
  app.settle();
  EXPECT_EQ(ids(page->historyOrderArr()), (std::vector<qint64>{2}));
}

}  // namespace
