// The order endpoints: placing, the lists, cancelling and the public feed.
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "tools/broker/demo_feed.h"
#include "tools/broker/record_routes.h"
#include "tools/broker/records_json.h"
#include "tools/broker/route_support.h"
#include "tools/broker/store.h"
#include "tools/broker/trading.h"

namespace broker::records {
namespace {

template <class Wanted>
boost::json::array ordersNewestFirst(const Store& store, Wanted wanted) {
  boost::json::array orders;
  for (auto it = store.records.orders.rbegin(); it != store.records.orders.rend(); ++it) {
    if (wanted(*it)) orders.push_back(orderJson(store, *it));
  }
  return orders;
}

}  // namespace

// The traders' filled orders, latest change first, stamped as the feed reads them: the demo's
// own accounts are not in the public feed.
Answer ordersFeeds(const ReceivedRequest& request, const PathParams&, Store& store) {
  boost::json::array orders;
  for (const DemoOrder* order : feedOrders(store))
    orders.push_back(orderJson(store, *order, StampForm::Server));
  return pagedList(request, "orders", orders);
}

Answer ordersList(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  const long long userId = signIn->user.id;
  return Answer::json(
      200, boost::json::object{{"orders", ordersNewestFirst(store, [&](const DemoOrder& order) {
                                  return order.user_id == userId;
                                })}});
}

Answer ordersActive(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  const long long userId = signIn->user.id;
  return Answer::json(
      200, boost::json::object{{"orders", ordersNewestFirst(store, [&](const DemoOrder& order) {
                                  return order.user_id == userId && order.status == 0;
                                })}});
}

Answer ordersCreate(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  const auto qty = paramDouble(request, "qty");
  const auto productId = paramInt(request, "product_id");
  const auto side = paramInt(request, "side");
  const auto type = paramInt(request, "ord_type");
  const long long validity = paramInt(request, "time_in_force").value_or(0);
  if (!qty || *qty <= 0) return Answer::error(422, "请输入正确的委托数量");
  if (!productId || !store.findProduct(*productId)) return Answer::error(422, "该产品不存在");
  if (!side || (*side != 1 && *side != 2)) return Answer::error(422, "请选择买入或卖出");
  if (!type || *type < 1 || *type > 3) return Answer::error(422, "委托类型有误");
  if (validity != 0 && validity != 1) return Answer::error(422, "有效期有误");

  const OrderTicket ticket{*productId,
                           int(*side),
                           int(*type),
                           int(validity),
                           *qty,
                           paramDouble(request, "price"),
                           paramDouble(request, "stop_px")};
  const TradeResult placed = placeOrder(store, signIn->user.id, ticket);
  if (placed.refused()) return Answer::error(placed.status, placed.error);
  return Answer::json(201, boost::json::object{{"order", orderJson(store, *placed.order)}});
}

Answer ordersCancel(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  const auto id = paramInt(request, "ord_id");
  if (!id) return Answer::error(422, "请选择要撤销的委托");
  const TradeResult cancelled = cancelOrder(store, signIn->user.id, *id);
  if (cancelled.refused()) return Answer::error(cancelled.status, cancelled.error);
  return message(200, "撤单成功");
}

}  // namespace broker::records
