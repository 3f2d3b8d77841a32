// The order endpoints: placing, the lists, cancelling and the public feed.
#include <algorithm>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "tools/broker/record_routes.h"
#include "tools/broker/records_json.h"
#include "tools/broker/route_support.h"
#include "tools/broker/store.h"
#include "tools/broker/trading.h"

namespace broker::records {
namespace {

// The app asks for the whole list of its own orders and of its working orders; they come
// newest first, as pages of this size.
constexpr PageSizes kOwnOrderPages{500, 500};

template <class Wanted>
std::vector<const DemoOrder*> ordersNewestFirst(const Store& store, Wanted wanted) {
  std::vector<const DemoOrder*> orders;
  for (auto it = store.records.orders.rbegin(); it != store.records.orders.rend(); ++it) {
    if (wanted(*it)) orders.push_back(&*it);
  }
  return orders;
}

// A field of the ticket read strictly, or the refusal of a field that is there but unreadable.
template <class T>
std::optional<Answer> readField(const ReceivedRequest& request, const char* name,
                                std::optional<T> (*read)(std::string_view), const char* refusal,
                                bool required, std::optional<T>& into) {
  const auto text = paramText(request, name);
  if (!text) return required ? std::optional(Answer::error(422, refusal)) : std::nullopt;
  into = read(*text);
  if (!into) return Answer::error(422, refusal);
  return std::nullopt;
}

// The fields of POST /api/v2/orders, each read once and strictly: codes and ids as whole
// numbers, the quantity and prices as plain decimal numbers. Whether the values suit the
// product (whole units, prices near the market) is for placeOrder.
std::variant<OrderTicket, Answer> readTicket(const ReceivedRequest& request) {
  std::optional<double> qty;
  std::optional<long long> productId;
  std::optional<long long> side;
  std::optional<long long> type;
  std::optional<long long> validity;
  std::optional<double> price;
  std::optional<double> stopPrice;
  const std::optional<Answer> refused[] = {
      readField(request, "qty", decimalNumber, "请输入正确的委托数量", true, qty),
      readField(request, "product_id", wholeNumber, "该产品不存在", true, productId),
      readField(request, "side", wholeNumber, "请选择买入或卖出", true, side),
      readField(request, "ord_type", wholeNumber, "委托类型有误", true, type),
      readField(request, "time_in_force", wholeNumber, "有效期有误", false, validity),
      readField(request, "price", decimalNumber, "请输入正确的委托价格", false, price),
      readField(request, "stop_px", decimalNumber, "请输入正确的止损价格", false, stopPrice),
  };
  for (const std::optional<Answer>& refusal : refused) {
    if (refusal) return *refusal;
  }
  if (*side != 1 && *side != 2) return Answer::error(422, "请选择买入或卖出");
  if (*type < 1 || *type > 3) return Answer::error(422, "委托类型有误");
  if (validity && *validity != 0 && *validity != 1) return Answer::error(422, "有效期有误");
  return OrderTicket{*productId, int(*side), int(*type), int(validity.value_or(0)),
                     *qty,       price,      stopPrice};
}

}  // namespace

Answer orderPage(const ReceivedRequest& request, const Store& store,
                 const std::vector<const DemoOrder*>& orders, StampForm stamps, PageSizes sizes) {
  return pagedList(
      request, "orders", orders.size(),
      [&](PageWindow window) {
        return ordersJson(store,
                          {orders.begin() + static_cast<std::ptrdiff_t>(window.first),
                           orders.begin() + static_cast<std::ptrdiff_t>(window.end)},
                          stamps, store.viewerOf(request));
      },
      sizes);
}

// The traders' filled orders, latest change first (the demo's feed orders are stamped back from
// the clock at start, after the records): the demo's own accounts are not in the public feed.
Answer ordersFeeds(const ReceivedRequest& request, const PathParams&, Store& store) {
  std::vector<const DemoOrder*> orders = ordersNewestFirst(store, [&](const DemoOrder& order) {
    return !store.findUser(order.user_id) && order.status == 2;
  });
  std::stable_sort(orders.begin(), orders.end(), [](const DemoOrder* a, const DemoOrder* b) {
    return a->last_updated > b->last_updated;
  });
  return orderPage(request, store, orders, StampForm::ServiceStamp);
}

Answer ordersList(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  const long long userId = signIn->user.id;
  return orderPage(
      request, store,
      ordersNewestFirst(store, [&](const DemoOrder& order) { return order.user_id == userId; }),
      StampForm::LocalTime, kOwnOrderPages);
}

Answer ordersActive(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  const long long userId = signIn->user.id;
  return orderPage(request, store,
                   ordersNewestFirst(store,
                                     [&](const DemoOrder& order) {
                                       return order.user_id == userId && order.status == 0;
                                     }),
                   StampForm::LocalTime, kOwnOrderPages);
}

Answer ordersCreate(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  std::variant<OrderTicket, Answer> ticket = readTicket(request);
  if (const Answer* refused = std::get_if<Answer>(&ticket)) return *refused;
  const TradeResult placed = placeOrder(store, signIn->user.id, std::get<OrderTicket>(ticket));
  if (placed.refused()) return Answer::error(placed.status, placed.error);
  return Answer::json(
      201, boost::json::object{{"order", orderJson(store, *placed.order, StampForm::LocalTime)}});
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
