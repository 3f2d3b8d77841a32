#include "tools/broker/realtime_demo.h"

#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>
#include <chrono>
#include <cmath>
#include <vector>

#include "tools/broker/server.h"
#include "tools/broker/store.h"

namespace broker {
namespace {

struct DemoHolding {
  long long productId;
  double qty;  // negative: short
  double avgPx;
  double contractSize;  // units of the product per lot
};

const std::vector<DemoHolding>& demoHoldings() {
  static const std::vector<DemoHolding> holdings = {
      {101, 2, 1.08345, 1000},
      {201, -1, 2036.10, 10},
      {401, 5, 183.20, 1},
  };
  return holdings;
}

double secondsNow(const Store& store) {
  if (store.clock) return store.clock();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

boost::json::object tick(const Store& store, const DemoProduct& product, double now) {
  boost::json::object node = store.productJson(product);
  node["price"] = node["current_price"];
  node["currency"] = "USD";
  node["security_id"] = std::to_string(product.id);
  node["t"] = roundTo(now, 3);
  return node;
}

boost::json::object account(const Store& store, double now) {
  boost::json::object node{
      {"account", store.account.account},
      {"converted_value", store.account.converted_value},
      {"t", roundTo(now, 3)},
  };
  double profit = 0;
  double margin = 0;
  for (const DemoHolding& holding : demoHoldings()) {
    const DemoProduct* product = store.findProduct(holding.productId);
    if (!product) continue;
    const double price = store.livePrice(*product);
    const double units = holding.qty * holding.contractSize;
    const double pnl = (price - holding.avgPx) * units;
    const double converted = pnl * product->usd_rate;
    const double used = product->leverage > 0 ? std::fabs(holding.avgPx * units) *
                                                    product->usd_rate / product->leverage
                                              : 0;
    profit += converted;
    margin += used;
    node[std::to_string(product->id)] = boost::json::object{
        {"symbol", product->symbol},
        {"security_id", std::to_string(product->id)},
        {"product_id", product->id},
        {"name", product->name},
        {"currency", "USD"},
        {"qty", holding.qty},
        {"avg_px", holding.avgPx},
        {"price", price},
        {"value", roundTo(price * holding.qty, product->precision)},
        {"converted_value", roundTo(price * units * product->usd_rate, 2)},
        {"profit_and_loss", roundTo(pnl, 2)},
        {"converted_profit_and_loss", roundTo(converted, 2)},
        {"used_margin", roundTo(used, 2)},
        {"leverage", product->leverage},
        {"precision", product->precision},
    };
  }
  const double value = store.account.account_value + profit;
  node["account_value"] = roundTo(value, 2);
  node["used_margin"] = roundTo(margin, 2);
  node["numAccSum"] = roundTo(value + store.account.converted_value, 2);
  return node;
}

boost::json::object latestOrder(const Store& store) {
  const DemoProduct* product = store.findProduct(101);
  boost::json::object order{
      {"id", 880001},
      {"side", 1},
      {"side_name", "买入"},
      {"ord_type", 1},
      {"ord_type_name", "即时"},
      {"time_in_force", 0},
      {"time_in_force_name", "当日有效"},
      {"qty", 2},
      {"price", 0},
      {"filled", 2},
      {"avg_px", 1.08345},
      {"status", 2},
      {"status_name", "已成交"},
      {"can_cancel", 0},
      {"last_updated", "2024-01-15 09:30:00"},
  };
  if (product) {
    order["product_id"] = product->id;
    order["product"] = boost::json::object{{"id", product->id},
                                           {"symbol", product->symbol},
                                           {"name", product->name},
                                           {"precision", product->precision}};
  }
  return order;
}

}  // namespace

std::string productNodePath(const DemoProduct& product) {
  std::string key;
  for (const char c : product.symbol) {
    key += c == '/' ? '-' : (c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
  }
  return "products/" + key;
}

void publishDemoRealtime(Server& server) {
  std::vector<std::pair<std::string, boost::json::value>> writes;
  std::string uid;
  server.withStore([&](Store& store) {
    const double now = secondsNow(store);
    for (const DemoProduct& product : store.products)
      writes.emplace_back(productNodePath(product), tick(store, product, now));
    uid = std::to_string(store.user.id);
    writes.emplace_back("accounts/" + uid, account(store, now));
    writes.emplace_back("orders/" + uid, latestOrder(store));
  });
  const std::string orderPath = "orders/" + uid;
  for (auto& [path, value] : writes) {
    if (path == orderPath && server.realtimeJson(path) != "null") continue;
    server.realtimeSet(path, value);
  }
}

}  // namespace broker
