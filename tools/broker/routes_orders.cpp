// The order endpoints: placing, the lists, cancelling and the public feed.
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "tools/broker/record_routes.h"
#include "tools/broker/records_json.h"
#include "tools/broker/route_support.h"
#include "tools/broker/store.h"

namespace broker::records {
namespace {

boost::json::array ordersNewestFirst(const Store& store,
                                     bool (*wanted)(const Store&, const DemoOrder&)) {
  boost::json::array orders;
  for (auto it = store.records.orders.rbegin(); it != store.records.orders.rend(); ++it) {
    if (wanted(store, *it)) orders.push_back(orderJson(store, *it));
  }
  return orders;
}

bool isOwn(const Store& store, const DemoOrder& order) {
  return order.user_id == store.user.id;
}

}  // namespace

Answer ordersFeeds(const ReceivedRequest& request, const PathParams&, Store& store) {
  return pagedList(request, "orders",
                   ordersNewestFirst(store, [](const Store& s, const DemoOrder& order) {
                     return !isOwn(s, order) && order.status == 2;
                   }));
}

Answer ordersList(const ReceivedRequest& request, const PathParams&, Store& store) {
  if (!store.acceptsToken(request)) return unauthorized();
  return Answer::json(200, boost::json::object{{"orders", ordersNewestFirst(store, isOwn)}});
}

Answer ordersActive(const ReceivedRequest& request, const PathParams&, Store& store) {
  if (!store.acceptsToken(request)) return unauthorized();
  return Answer::json(
      200, boost::json::object{
               {"orders", ordersNewestFirst(store, [](const Store& s, const DemoOrder& order) {
                  return isOwn(s, order) && order.status == 0;
                })}});
}

Answer ordersCreate(const ReceivedRequest& request, const PathParams&, Store& store) {
  if (!store.acceptsToken(request)) return unauthorized();
  const auto qty = paramDouble(request, "qty");
  const auto productId = paramInt(request, "product_id");
  const auto side = paramInt(request, "side");
  const auto type = paramInt(request, "ord_type");
  const long long validity = paramInt(request, "time_in_force").value_or(0);
  const DemoProduct* product = productId ? store.findProduct(*productId) : nullptr;
  if (!qty || *qty <= 0 || !product || !side || (*side != 1 && *side != 2) || !type || *type < 1 ||
      *type > 3 || (validity != 0 && validity != 1))
    return Answer::error(422, "invalid order");

  DemoOrder order;
  order.id = store.records.newId();
  order.user_id = store.user.id;
  order.product_id = product->id;
  order.side = int(*side);
  order.ord_type = int(*type);
  order.time_in_force = int(validity);
  order.qty = *qty;
  order.price = paramDouble(request, "price");
  order.stop_px = paramDouble(request, "stop_px");
  order.last_updated = localTimeText(store);
  if (order.ord_type == 1) {
    if (!product->status) return Answer::error(422, "market closed");
    const double price = store.livePrice(*product);
    order.avg_px = price + (order.side == 1 ? product->spread / 2 : -product->spread / 2);
    order.filled = order.qty;
    order.status = 2;
  } else if ((order.ord_type == 2 && !(order.price && *order.price > 0)) ||
             (order.ord_type == 3 && !(order.stop_px && *order.stop_px > 0))) {
    return Answer::error(422, "price required");
  }
  store.records.orders.push_back(order);
  return Answer::json(201, boost::json::object{{"order", orderJson(store, order)}});
}

Answer ordersCancel(const ReceivedRequest& request, const PathParams&, Store& store) {
  if (!store.acceptsToken(request)) return unauthorized();
  const auto id = paramInt(request, "ord_id");
  if (!id) return Answer::error(422, "ord_id required");
  for (DemoOrder& order : store.records.orders) {
    if (order.id != *id || !isOwn(store, order)) continue;
    if (order.status != 0) return Answer::error(422, "order cannot be cancelled");
    order.status = 4;
    order.last_updated = localTimeText(store);
    return message(200, "撤单成功");
  }
  return Answer::notFound();
}

}  // namespace broker::records
