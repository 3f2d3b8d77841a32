#include "tools/broker/store.h"

#include <boost/json/object.hpp>
#include <chrono>
#include <cmath>

#include "tools/broker/received_request.h"
#include "tools/broker/records_json.h"

namespace broker {

double roundTo(double value, int decimals) {
  if (!std::isfinite(value) || decimals < 0 || decimals > 10) return value;
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

namespace {

double nowOr(const std::function<double()>& clock) {
  if (clock) return clock();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

const DemoProduct* Store::findProduct(long long id) const {
  for (const DemoProduct& product : products) {
    if (product.id == id) return &product;
  }
  return nullptr;
}

bool Store::acceptsToken(const ReceivedRequest& request) const {
  const auto given = request.header("X-Access-Token");
  return given && !token.empty() && *given == token;
}

double Store::livePrice(const DemoProduct& product) const {
  if (!product.status) return product.prev_close;
  const double t = nowOr(clock);
  const double phase = double(product.id % 97);
  const double drift = 0.004 * std::sin(t / 37.0 + phase) + 0.0015 * std::sin(t / 5.3 + 2 * phase);
  return roundTo(product.prev_close * (1 + drift), product.precision);
}

boost::json::object Store::productJson(const DemoProduct& product) const {
  const double price = livePrice(product);
  const double change =
      product.prev_close > 0 ? (price - product.prev_close) / product.prev_close * 100 : 0;
  const double t = nowOr(clock);
  const long long stamp = std::isfinite(t) && std::fabs(t) < 9e15 ? static_cast<long long>(t) : 0;
  return boost::json::object{
      {"id", product.id},
      {"name", product.name},
      {"en_name", product.en_name},
      {"symbol", product.symbol},
      {"category", product.category},
      {"sub_category", product.sub_category},
      {"status", product.status},
      {"published", product.published},
      {"precision", product.precision},
      {"usd_rate", product.usd_rate},
      {"leverage", product.leverage},
      {"current_price", price},
      {"prev_close", product.prev_close},
      {"change_in_percent", roundTo(change, 4)},
      {"bid_price", roundTo(price - product.spread / 2, product.precision)},
      {"offer_price", roundTo(price + product.spread / 2, product.precision)},
      {"t", stamp},
      {"like", false},
      {"subscribe", 0},
      {"buy_count", product.buy_count},
      {"sell_count", product.sell_count},
      {"orders_count", product.buy_count + product.sell_count},
  };
}

boost::json::object Store::userJson() const {
  return signedInUserJson(*this);
}

boost::json::object Store::accountJson() const {
  return boost::json::object{
      {"account", account.account},
      {"account_value", account.account_value},
      {"used_margin", account.used_margin},
      {"converted_value", account.converted_value},
      {"wilddog_token", account.wilddog_token},
  };
}

}  // namespace broker
