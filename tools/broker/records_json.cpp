/*
 * Builds the JSON for users, traders, products, orders and messages out of the store's records.
 * userJsonById chooses between a store user, a trader and a bare id; orders and messages nest its
 * result, and listedProductJson supplies an order's product. Optional values that are unset are
 * left out instead of being written as null. Order times go through timeText in the form the
 * caller names. The store is only read, and an id that cannot be found still gives a usable
 * object.
 */
#include "tools/broker/records_json.h"

#include <algorithm>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cmath>
#include <ctime>
#include <map>
#include <optional>

#include "tools/broker/messages.h"
#include "tools/broker/store.h"

namespace broker {
namespace {

// The labels of the profile editor's experience sheet, by code.
const char* experienceName(long long exp) {
  // Codes outside 1 to 4, including 0 and negative ones, get the default label.
  switch (exp) {
    case 1:
      return "初学者";
    case 2:
      return "一般";
    case 3:
      return "专业";
    case 4:
      return "资深";
    default:
      return "无";
  }
}

// Adds the figures to an object the caller has begun. The two optional ones leave no key when
// unset, while a zero in the others is written as 0.
void addStats(boost::json::object& user, const DemoTraderStats& stats) {
  user["month_profit_rate"] = stats.month_profit_rate;
  if (stats.winning_percentage) user["winning_percentage"] = *stats.winning_percentage;
  user["month_winning_percentage"] = stats.month_winning_percentage;
  user["total_profit_rate"] = stats.total_profit_rate;
  if (stats.max_profit) user["max_profit"] = *stats.max_profit;
  user["trade_count"] = stats.trade_count;
  user["month_trade_count"] = stats.month_trade_count;
}

// The time of the user's latest order, as a service stamp; empty without orders.
std::string lastOrderAt(const Store& store, long long userId) {
  std::optional<double> latest;
  // Goes through every order in the store. value_or seeds the maximum with the user's first order,
  // so no artificial starting time can win.
  for (const DemoOrder& order : store.records.orders) {
    if (order.user_id == userId)
      latest = std::max(latest.value_or(order.last_updated), order.last_updated);
  }
  return latest ? timeText(*latest, StampForm::ServiceStamp) : std::string();
}

// user and product come in by value and are moved into the result, so ordersJson can pass copies
// of its cached objects and orderJson can pass temporaries.
boost::json::object orderJsonWith(const DemoOrder& order, StampForm stamps, boost::json::value user,
                                  boost::json::value product) {
  static const char* const kTypeNames[] = {"", "即时", "委托", "止损"};
  // An unknown type is mapped to the empty name at index 0 to stay inside the table, while the
  // number itself is sent unchanged: 7 gives "ord_type" 7 with an empty name.
  const int type = order.ord_type >= 1 && order.ord_type <= 3 ? order.ord_type : 0;
  // Statuses other than 2 and 4 share the last label, but only 0 can be cancelled: an order with
  // status 1 carries that label and "can_cancel" false.
  const char* statusName = order.status == 2 ? "已成交" : order.status == 4 ? "已撤单" : "已报";
  boost::json::object json{
      {"id", order.id},
      {"product_id", order.product_id},
      {"side", order.side},
      {"side_name", order.side == 1 ? "买入" : "卖出"},
      {"ord_type", order.ord_type},
      {"ord_type_name", kTypeNames[type]},
      {"time_in_force", order.time_in_force},
      {"time_in_force_name", order.time_in_force == 1 ? "撤销前有效" : "当日有效"},
      {"qty", order.qty},
      {"filled", order.filled},
      {"avg_px", order.avg_px},
      {"status", order.status},
      {"status_name", statusName},
      {"profit_rate", order.profit_rate},
      {"cost_ratio", order.cost_ratio},
      {"last_updated", timeText(order.last_updated, stamps)},
      {"can_cancel", order.status == 0},
      {"type", "Order"},
      {"user", std::move(user)},
      {"product", std::move(product)},
  };
  if (order.price) json["price"] = *order.price;
  if (order.stop_px) json["stop_px"] = *order.stop_px;
  return json;
}

}  // namespace

std::string timeText(double seconds, StampForm form) {
  // The range test guards the cast, since converting NaN, infinity or a value too large for the
  // integer type is undefined. Such input becomes time 0, "1970-01-01T00:00:00+0000" as a service
  // stamp. Fractions are cut off, so 59.9 counts as 59.
  const std::time_t whole =
      std::isfinite(seconds) && std::fabs(seconds) < 1e15 ? static_cast<std::time_t>(seconds) : 0;
  std::tm parts{};
  const char* format = nullptr;
  // Local time follows the time zone of the process. The other branch must use UTC because its
  // format ends in a fixed "+0000".
  if (form == StampForm::LocalTime) {
    localtime_r(&whole, &parts);
    format = "%Y-%m-%d %H:%M:%S";
  } else {
    gmtime_r(&whole, &parts);
    format = "%Y-%m-%dT%H:%M:%S+0000";
  }
  // strftime returns 0 when the text does not fit. Even the largest time let through, around year
  // 31 million, stays well below 64 characters.
  char text[64];
  const std::size_t length = std::strftime(text, sizeof text, format, &parts);
  return std::string(text, length);
}

std::string stampText(const Store& store) {
  return timeText(store.now(), StampForm::ServiceStamp);
}

// Works for any user of the store, but only store.user gets more than the basic fields. The token
// is written as given; userJsonById passes an empty one and removes the key again.
boost::json::object signedInUserJson(const Store& store, const DemoUser& user,
                                     const std::string& token) {
  boost::json::object json{
      {"id", user.id},
      {"name", user.name},
      {"email", user.email},
      {"email_status", !user.email.empty()},
      {"avatar_url", store.absoluteUrl(user.avatar_url)},
      {"summary", user.summary},
      {"gender", user.gender != 0},
      {"authentication_token", token},
      {"level_name", "白银会员"},
      {"sn", "QV" + std::to_string(user.id)},
      {"type", 0},
      {"rank", 0},
  };
  if (!user.phone.empty()) json["phone"] = user.phone;
  // The profile, figures and counters the demo keeps are the demo user's.
  if (user.id != store.user.id) return json;
  const DemoRecords& records = store.records;
  // insert leaves an existing key alone, unlike assignment through []; none of these keys is set
  // above.
  json.insert({
      {"message_switch", records.profile.message_switch},
      {"order_switch", records.profile.order_switch},
      {"product_switch", records.profile.product_switch},
      {"invited_count", static_cast<long long>(records.invitees.size())},
  });
  // The bonuses are what the invitees brought, added up.
  double invitedBonus = 0;
  double depositBonus = 0;
  for (const DemoInvitee& invitee : records.invitees) {
    invitedBonus += invitee.registration_reward;
    depositBonus += invitee.deposit_reward;
  }
  // Invitees bringing 10 and 20 for registration and 5 and 0 for deposits give 30, 5 and a total
  // of 35.
  json["invited_bonus"] = invitedBonus;
  json["deposit_bonus"] = depositBonus;
  json["all_bonus"] = invitedBonus + depositBonus;
  const UnreadCounts unread = unreadCounts(store, user.id);
  // Orders, notices and alerts share one counter and messages have their own: 2, 1 and 3 unread
  // give 6 here.
  json["unread_notifications_counter"] = unread.orders + unread.notices + unread.alerts;
  json["unread_messages_counter"] = unread.messages;
  if (records.profile.exp) {
    json["exp"] = *records.profile.exp;
    json["exp_name"] = experienceName(*records.profile.exp);
  }
  if (records.profile.city_id) {
    for (const DemoProvince& province : records.provinces) {
      for (const DemoCity& city : province.cities) {
        // A city is found by its id alone, and its province comes from the list holding it. An id
        // that matches no city leaves "city" out.
        if (city.id != *records.profile.city_id) continue;
        json["city"] = boost::json::object{{"id", city.id},
                                           {"title", city.title},
                                           {"province_id", province.id},
                                           {"province_title", province.title}};
      }
    }
  }
  boost::json::array varieties;
  // The result follows the order of the profile's ids, not that of the varieties, and an id
  // without a variety is skipped.
  for (long long id : records.profile.user_cty_ids) {
    for (const DemoVariety& variety : records.varieties) {
      if (variety.id == id) varieties.push_back({{"id", variety.id}, {"name", variety.name}});
    }
  }
  json["user_cties"] = std::move(varieties);
  addStats(json, records.stats);
  // An empty text means the user has no orders, and the key is then left out.
  const std::string last = lastOrderAt(store, user.id);
  if (!last.empty()) json["last_order_at"] = last;
  return json;
}

namespace {

// Whether the account that asks follows the user `id`; nobody signed in follows nobody.
bool follows(const Store& store, std::optional<long long> viewer, long long id) {
  // The test of viewer comes first, so an empty optional is never dereferenced.
  return viewer && store.records.follows.follows(*viewer, id);
}

}  // namespace

boost::json::object traderJson(const Store& store, const DemoRecords::Trader& trader,
                               std::optional<long long> viewer) {
  // An empty avatar address stays empty instead of being passed to absoluteUrl. The statistics
  // come from the trader's own record, not from store.records.stats.
  boost::json::object json{
      {"id", trader.id},
      {"name", trader.name},
      {"avatar_url",
       trader.avatar_url.empty() ? std::string() : store.absoluteUrl(trader.avatar_url)},
      {"summary", trader.summary},
      {"gender", trader.gender},
      {"follow", follows(store, viewer, trader.id)},
      {"type", 0},
  };
  addStats(json, trader.stats);
  const std::string last = lastOrderAt(store, trader.id);
  if (!last.empty()) json["last_order_at"] = last;
  return json;
}

boost::json::object userJsonById(const Store& store, long long id,
                                 std::optional<long long> viewer) {
  // Store users are tried before traders, so an id found in both is shown as the user.
  if (const DemoUser* user = store.findUser(id)) {
    boost::json::object json = signedInUserJson(store, *user, "");
    json.erase("authentication_token");
    json["follow"] = follows(store, viewer, id);
    return json;
  }
  if (const auto* trader = store.records.findTrader(id)) return traderJson(store, *trader, viewer);
  // With no user or trader behind the id, the object holds the id alone, without "follow" or a
  // name. Orders and messages that refer to it can still be built.
  return boost::json::object{{"id", id}};
}

boost::json::object listedProductJson(const Store& store, long long productId) {
  const DemoProduct* product = store.findProduct(productId);
  if (!product) return boost::json::object{{"id", productId}};
  boost::json::object json = store.productJson(*product);
  const auto& likes = store.records.likes;
  // "like" and "subscribe" come from the store's shared lists and do not depend on who asks. One
  // alert on the product is enough for "subscribe" to be 1, and further alerts change nothing.
  json["like"] = std::find(likes.begin(), likes.end(), productId) != likes.end();
  bool alert = false;
  for (const DemoAlert& each : store.records.alerts)
    alert = alert || each.product_id == productId;
  json["subscribe"] = alert ? 1 : 0;
  return json;
}

boost::json::object orderJson(const Store& store, const DemoOrder& order, StampForm stamps) {
  // No viewer is passed, so "follow" in the nested user is false wherever it appears. ordersJson
  // takes a viewer for lists that need it.
  return orderJsonWith(order, stamps, userJsonById(store, order.user_id, std::nullopt),
                       listedProductJson(store, order.product_id));
}

boost::json::array ordersJson(const Store& store, const std::vector<const DemoOrder*>& orders,
                              StampForm stamps, std::optional<long long> viewer) {
  // Users and products are built once per call and reused. Building a user may scan all orders for
  // the latest one, so 50 orders by 3 users cost at most 3 such scans instead of 50. Caching by id
  // alone is enough because viewer and store stay the same throughout the call.
  std::map<long long, boost::json::value> users;
  std::map<long long, boost::json::value> products;
  boost::json::array list;
  list.reserve(orders.size());
  for (const DemoOrder* order : orders) {
    auto user = users.find(order->user_id);
    if (user == users.end())
      user = users.emplace(order->user_id, userJsonById(store, order->user_id, viewer)).first;
    auto product = products.find(order->product_id);
    if (product == products.end())
      product =
          products.emplace(order->product_id, listedProductJson(store, order->product_id)).first;
    // The cached objects are copied into each entry, so they remain whole for later orders. The
    // list keeps the order of the input, whose pointers must not be null.
    list.push_back(orderJsonWith(*order, stamps, user->second, product->second));
  }
  return list;
}

boost::json::object messageJson(const Store& store, const DemoMessage& message,
                                std::optional<long long> viewer) {
  // The creation time is passed on as stored, without timeText. Sender and receiver are each
  // looked up separately, with "follow" seen from the same viewer.
  return boost::json::object{
      {"id", message.id},
      {"content", message.content},
      {"read", message.read},
      {"created_at", message.created_at},
      {"sender", userJsonById(store, message.sender_id, viewer)},
      {"receiver", userJsonById(store, message.receiver_id, viewer)},
  };
}

}  // namespace broker
