#include "tools/broker/realtime_demo.h"

#include <algorithm>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "tools/broker/accounts.h"
#include "tools/broker/funds.h"
#include "tools/broker/records_json.h"
#include "tools/broker/server.h"
#include "tools/broker/store.h"
#include "tools/broker/trading.h"

namespace broker {
namespace {

// Tick times go up by at least this much, so a tick written while the clock stands still
// (a test's clock, a pinned price) still counts as newer.
constexpr double kTickStep = 0.001;

boost::json::object tick(Store& store, const DemoProduct& product) {
  double& last = store.lastTicks[product.id];
  last = roundTo(std::max(store.now(), last + kTickStep), 3);
  boost::json::object node = store.productJson(product);
  node["price"] = node["current_price"];
  node["currency"] = "USD";
  node["security_id"] = std::to_string(product.id);
  node["t"] = last;
  return node;
}

// The account's most recently placed order, if it has any.
const DemoOrder* latestOrder(const Store& store, long long userId) {
  const DemoOrder* latest = nullptr;
  for (const DemoOrder& order : store.records.orders) {
    if (order.user_id == userId) latest = &order;
  }
  return latest;
}

}  // namespace

std::string productNodePath(const DemoProduct& product) {
  std::string key;
  for (const char c : product.symbol) {
    key += c == '/' ? '-' : (c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
  }
  return "products/" + key;
}

void publishMarket(Store& store) {
  funds::settleDeposits(store);
  matchOrders(store);
  if (!store.publish) return;
  for (const DemoProduct& product : store.products)
    store.publish(productNodePath(product), tick(store, product));
  for (const SignIn& signIn : store.signIns())
    publishAccount(store, signIn.user.id);
}

void publishDemoRealtime(Server& server) {
  server.withStore([&](Store& store) {
    publishMarket(store);
    for (const SignIn& signIn : store.signIns()) {
      const DemoOrder* order = latestOrder(store, signIn.user.id);
      if (order && server.realtimeJson("orders/" + std::to_string(signIn.user.id)) == "null")
        publishOrder(store, *order);
    }
  });
}

}  // namespace broker
