/*
 * Checks how orders are placed, cancelled and listed, and how order records are mapped. The table
 * of rows runs against scripted answers and then against the demo broker. Further tests look at
 * the exact parameters sent for each kind of order, at the feed going out without the token, and
 * at the life of an order in the demo store from placing to cancelling. The last test maps an
 * order body directly, without any request.
 */
#include <QByteArray>
#include <boost/json.hpp>

#include "app/api/QVOrder.h"
#include "app/api/QVOrderTool.h"
#include "app/api/QVUserTool.h"
#include "platform/json/mapper.h"
#include "tests/app/request_table.h"

namespace {

using requesttable::Probe;
using requesttable::Row;
namespace json = boost::json;

// Mixes the types the server may use for one field: ord_type and price are text, can_cancel is the
// number 1. The mapper must turn them into 2, 1.0842 and true.
const json::object kOrder{{"id", 700001},
                          {"side", 1},
                          {"side_name", "买入"},
                          {"ord_type", "2"},
                          {"qty", 1000},
                          {"price", "1.0842"},
                          {"can_cancel", 1},
                          {"product", {{"id", 101}, {"symbol", "EUR/USD"}, {"precision", 5}}},
                          {"user", {{"id", 10001}, {"name", "demo"}}}};

// The shared check of all order lists. It expects the pair that ordersRow scripts: the full kOrder
// first, then an order with nothing but an id.
void expectOrders(const Probe& probe) {
  const auto list = probe.model<QVOrders>();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->orders.size(), 2u);
  const QVOrder& order = *list->orders[0];
  EXPECT_EQ(order.id, 700001);
  EXPECT_EQ(order.ord_type, 2);
  EXPECT_EQ(order.price, 1.0842);
  EXPECT_TRUE(order.can_cancel);
  // The nested records may be null, so both are tested before their names are read.
  ASSERT_TRUE(order.product && order.user);
  EXPECT_EQ(order.product->symbol, QStringLiteral("EUR/USD"));
  EXPECT_EQ(order.user->name, QStringLiteral("demo"));
  EXPECT_FALSE(list->orders[1]->can_cancel) << "a missing can_cancel reads as not cancellable";
}

// Builds a row for a GET that returns orders. Such rows differ in call, path, fields and token;
// the answer and the check are the same, so they are fixed here.
Row ordersRow(std::string name, std::function<void(Probe&)> call, std::string path,
              requesttable::Fields fields, bool token) {
  // The second order is reduced to its id to show that a sparse record still maps and that
  // can_cancel then falls back to false.
  return Row(std::move(name), std::move(call), "GET", std::move(path), std::move(fields), token,
             broker::Answer::json(200, json::object{{"orders", json::array{kOrder, {{"id", 2}}}}}),
             expectOrders);
}

// List rows go through ordersRow, while placing and cancelling are written out because their verb,
// answer and check differ.
std::vector<Row> orderRows() {
  return {
      ordersRow(
          "ordersFeedsWithPage",
          [](Probe& p) {
            // The token flag is false for this list and for a user's orders, and true for the
            // calls about the signed-in user.
            QVOrderTool::ordersFeedsWithPage(1, 20, 0, p.success<QVOrders>(), p.failure(),
                                             p.completion());
          },
          "/api/v2/orders/feeds", {{"offset", "0"}, {"page", "1"}, {"per_page", "20"}}, false),
      ordersRow(
          "ordersWithSuccess",
          [](Probe& p) {
            QVOrderTool::ordersWithSuccess(p.success<QVOrders>(), p.failure(), p.completion());
          },
          "/api/v2/orders", {}, true),
      {"ordersCreatWithQty (limit order)",
       [](Probe& p) {
         // The arguments are quantity, product, side, order type, time in force, price and stop
         // price. Side and time in force are both 1 here, so this row cannot show a mix-up of the
         // two; the market order further down uses 2 and 0. The absent stop price must leave no
         // stop_px key.
         QVOrderTool::ordersCreatWithQty(1000, 101, 1, 2, 1, 1.0842, std::nullopt,
                                         p.success<QVOrderModel>(), p.failure(), p.completion());
       },
       "POST",
       "/api/v2/orders",
       {{"ord_type", "2"},
        {"price", "1.0842"},
        {"product_id", "101"},
        {"qty", "1000"},
        {"side", "1"},
        {"time_in_force", "1"}},
       true,
       broker::Answer::json(201, json::object{{"order", kOrder}}),
       [](const Probe& p) {
         const auto model = p.model<QVOrderModel>();
         ASSERT_TRUE(model && model->order);
         EXPECT_EQ(model->order->side_name, QStringLiteral("买入"));
         EXPECT_EQ(model->order->qty, 1000.0);
       }},
      ordersRow(
          "ordersActiveOrdersWithSuccess",
          [](Probe& p) {
            QVOrderTool::ordersActiveOrdersWithSuccess(p.success<QVOrders>(), p.failure(),
                                                       p.completion());
          },
          "/api/v2/orders/active_orders", {}, true),
      {"ordersCancleWithOrderID",
       [](Probe& p) {
         // The id is sent as ord_id in the query, and the path is the same for any order.
         QVOrderTool::ordersCancleWithOrderID(700002, p.success<QVModel>(), p.failure(),
                                              p.completion());
       },
       "DELETE",
       "/api/v2/orders/cancel",
       {{"ord_id", "700002"}},
       true,
       broker::Answer::json(200, json::object{{"msg", "撤单成功"}}),
       [](const Probe& p) {
         ASSERT_TRUE(p.model<QVModel>());
         EXPECT_EQ(p.model<QVModel>()->msg, QStringLiteral("撤单成功"));
       }},
      ordersRow(
          "QVUserTool userOrdersWithID",
          [](Probe& p) {
            // The first argument goes into the path and the second becomes product_id; the last
            // three are page, page size and offset.
            QVUserTool::userOrdersWithID(10002, 201, 1, 10, 0, p.success<QVOrders>(), p.failure(),
                                         p.completion());
          },
          "/api/v2/users/10002/orders",
          {{"offset", "0"}, {"page", "1"}, {"per_page", "10"}, {"product_id", "201"}}, false),
      ordersRow(
          "QVUserTool userFolloweeOrdersWithPage",
          [](Probe& p) {
            QVUserTool::userFolloweeOrdersWithPage(1, 20, 0, p.success<QVOrders>(), p.failure(),
                                                   p.completion());
          },
          "/api/v2/users/followee_orders", {{"offset", "0"}, {"page", "1"}, {"per_page", "20"}},
          true),
  };
}

class OrderToolTest : public requesttable::RequestTableTest {
 protected:
  // Makes one call and returns the parameters that reached the server, from the query for a DELETE
  // and from the form otherwise. Both routes are scripted up front so that the caller can pass
  // either kind of call. It also checks the token, so its users need not.
  requesttable::Fields formOf(const std::function<void(Probe&)>& makeCall) {
    // The helper runs several times within a test. Without clearing, the second call would find
    // two requests in the log and read the first one again.
    server.clearLog();
    server.script("POST", "/api/v2/orders",
                  broker::Answer::json(201, json::object{{"order", json::object{}}}));
    server.script("DELETE", "/api/v2/orders/cancel", broker::Answer::json(200, json::object{}));
    call(makeCall);
    const auto received = server.received();
    EXPECT_EQ(received.size(), 1u);
    // An ASSERT cannot be used in a function that returns a value, so the empty case is left by
    // hand before the index. The expectation above has already marked the test as failed.
    if (received.empty()) return {};
    EXPECT_EQ(received[0].header("X-Access-Token"), std::string(kToken));
    return received[0].method == "DELETE" ? received[0].query : received[0].form;
  }
};

TEST_F(OrderToolTest, EveryEndpointSendsItsRequestAndMapsItsAnswer) {
  runScripted(orderRows());
}

TEST_F(OrderToolTest, EveryEndpointIsAnsweredByTheDemoBroker) {
  runAgainstDemo(orderRows());
}

// Compares whole field sets, so a surplus key fails just as a missing one does.
TEST_F(OrderToolTest, TheOrdersTheAppSendsCarryOnlyTheirOwnParameters) {
  using Fields = requesttable::Fields;
  // Market order from the panel: price 0, no stop price.
  EXPECT_EQ(formOf([](Probe& p) {
              // A price of 0 is given and must be sent as "0", in contrast to an absent price.
              // Failure and completion are null here, so the call has to work without them.
              QVOrderTool::ordersCreatWithQty(10, 201, 2, 1, 0, 0.0, std::nullopt,
                                              p.success<QVOrderModel>(), nullptr, nullptr);
            }),
            (Fields{{"ord_type", "1"},
                    {"price", "0"},
                    {"product_id", "201"},
                    {"qty", "10"},
                    {"side", "2"},
                    {"time_in_force", "0"}}));
  // Stop-loss order: a stop price and no price.
  EXPECT_EQ(formOf([](Probe& p) {
              // The price key must be missing this time. The stop price needs all nine digits: a
              // format with six significant digits would send 2010.12.
              QVOrderTool::ordersCreatWithQty(3, 201, 1, 3, 1, std::nullopt, 2010.12345,
                                              p.success<QVOrderModel>(), nullptr, nullptr);
            }),
            (Fields{{"ord_type", "3"},
                    {"product_id", "201"},
                    {"qty", "3"},
                    {"side", "1"},
                    {"stop_px", "2010.12345"},
                    {"time_in_force", "1"}}));
  // Nothing given: an empty POST that still carries the token.
  EXPECT_EQ(formOf([](Probe& p) {
              // An empty result here means an empty form and not a lost request, since formOf
              // expects exactly one request in the log.
              QVOrderTool::ordersCreatWithQty(
                  std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                  std::nullopt, std::nullopt, p.success<QVOrderModel>(), nullptr, nullptr);
            }),
            Fields{});
  EXPECT_EQ(formOf([](Probe& p) {
              // Without an id the request still goes out, just without ord_id.
              QVOrderTool::ordersCancleWithOrderID(std::nullopt, p.success<QVModel>(), nullptr,
                                                   nullptr);
            }),
            Fields{});
}

TEST_F(OrderToolTest, TheFeedNeverCarriesTheToken) {
  // The body has no orders key because only the outgoing request matters in this test.
  server.script("GET", "/api/v2/orders/feeds", broker::Answer::json(200, json::object{}));
  call([](Probe& p) {
    QVOrderTool::ordersFeedsWithPage(1, 20, 0, p.success<QVOrders>(), p.failure(), p.completion());
  });
  ASSERT_EQ(server.received().size(), 1u);
  // The order requests above carry the fixture's token, so its absence here is decided by the feed
  // call itself.
  EXPECT_FALSE(server.received()[0].header("X-Access-Token"));
}

// Runs as one sequence on the same store: a market order, a limit order, its cancellation, a
// second attempt and the list. Later steps use the limit order's id, so the order of the calls
// matters.
TEST_F(OrderToolTest, ADemoMarketOrderIsFilledAndALimitOrderCanBeCancelled) {
  std::string token;
  // The calls below go to the demo's own store, so the client is given the token held there in
  // place of the one set before.
  server.withStore([&](broker::Store& store) { token = store.token; });
  QVAccessToken::set(QString::fromStdString(token));

  auto probe = call([](Probe& p) {
    QVOrderTool::ordersCreatWithQty(2, 201, 1, 1, 0, 0.0, std::nullopt, p.success<QVOrderModel>(),
                                    p.failure(), p.completion());
  });
  ASSERT_TRUE(probe->model<QVOrderModel>() && probe->model<QVOrderModel>()->order);
  const auto market = probe->model<QVOrderModel>()->order;
  // The order asked for 2, so this is a complete fill, which is also why it can no longer be
  // cancelled.
  EXPECT_EQ(market->filled, 2.0);
  EXPECT_FALSE(market->can_cancel);
  EXPECT_EQ(market->status_name, QStringLiteral("已成交"));

  probe = call([](Probe& p) {
    // Side 2, order type 2 and a price of 1.2 for product 101. The order has to stay open after it
    // is placed, or there would be nothing to cancel.
    QVOrderTool::ordersCreatWithQty(1, 101, 2, 2, 1, 1.2, std::nullopt, p.success<QVOrderModel>(),
                                    p.failure(), p.completion());
  });
  const auto limit = probe->model<QVOrderModel>()->order;
  // The id is tested as well as the record: an unset id would send a cancel request without
  // ord_id.
  ASSERT_TRUE(limit && limit->id);
  EXPECT_TRUE(limit->can_cancel);

  probe = call([&](Probe& p) {
    QVOrderTool::ordersCancleWithOrderID(limit->id, p.success<QVModel>(), p.failure(),
                                         p.completion());
  });
  // On success the success entry comes last, whereas a failure is followed by completion. Reading
  // the last entry therefore tells the outcome here.
  EXPECT_EQ(probe->order.back(), "success");
  probe = call([&](Probe& p) {
    QVOrderTool::ordersCancleWithOrderID(limit->id, p.success<QVModel>(), p.failure(),
                                         p.completion());
  });
  // The same id is sent twice, and the second answer depends on the state left by the first.
  EXPECT_EQ(probe->status, 422) << "a cancelled order cannot be cancelled again";

  probe = call([](Probe& p) {
    QVOrderTool::ordersWithSuccess(p.success<QVOrders>(), p.failure(), p.completion());
  });
  const auto list = probe->model<QVOrders>();
  ASSERT_TRUE(list && !list->orders.empty());
  // The limit order was placed after the market order, so it must lead the list. A cancelled order
  // stays listed, with its status changed.
  EXPECT_EQ(list->orders[0]->id, limit->id) << "newest first";
  EXPECT_EQ(list->orders[0]->status_name, QStringLiteral("已撤单"));
}

// One body with the value forms a mapper has to cope with: numbers as text, whole numbers for
// floating fields, a null and nested records.
TEST(OrderRecordsTest, AnOrderEventBodyMapsWithItsNestedRecords) {
  const auto json = jsonmap::parse(QByteArray(R"({
      "id": "700105", "side_name": "卖出", "avg_px": 207.45, "profit_rate": "4.6",
      "cost_ratio": 25, "product_id": 402, "last_updated": "2026-12-16 22:10:05",
      "qty": 30, "filled": "30", "side": 2, "ord_type": 1, "ord_type_name": "即时",
      "time_in_force": 0, "time_in_force_name": "当日有效", "status_name": "已成交",
      "status": 2, "type": "Order", "can_cancel": false, "stop_px": null,
      "product": {"id": 402, "name": "特斯拉", "symbol": "TSLA", "precision": 2},
      "user": {"id": 10006, "name": "美股观察家", "email": "x@example.com"}})"));
  const auto order = jsonmap::mapObject<QVOrder>(json.get());
  ASSERT_TRUE(order);
  // The body has the id as the text "700105", and the field is a number.
  EXPECT_EQ(order->id, 700105);
  EXPECT_EQ(order->profit_rate, 4.6);
  EXPECT_EQ(order->filled, 30.0);
  EXPECT_EQ(order->side, 2);
  // An explicit null and the missing price on the next line must read the same way, as unset.
  EXPECT_FALSE(order->stop_px);
  EXPECT_FALSE(order->price);
  EXPECT_EQ(order->type, QStringLiteral("Order"));
  ASSERT_TRUE(order->product && order->user);
  EXPECT_EQ(order->product->name, QStringLiteral("特斯拉"));
  // The body gives an address but no email_valid key, so the flag stays false: an address alone
  // does not count as confirmed.
  EXPECT_FALSE(order->user->email_valid) << "nested users follow the e-mail rule too";

  // A list body without its key gives a valid object with no orders, so callers can loop over it
  // without a special case.
  const auto empty = jsonmap::mapObject<QVOrders>(jsonmap::parse(QByteArray("{}")).get());
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->orders.empty());
}

}  // namespace
