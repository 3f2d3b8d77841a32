#pragma once

#include <boost/json/fwd.hpp>
#include <functional>
#include <string>
#include <vector>

#include "tools/broker/demo_records.h"

namespace broker {

struct ReceivedRequest;

struct DemoProduct {
  long long id = 0;
  std::string name;
  std::string en_name;
  std::string symbol;
  int category = 0;
  int sub_category = 0;  // 0 US stocks, 1 A shares, 2 Hong Kong stocks, 3 indices, 4 forex,
                         // 5 commodities
  bool status = true;    // market open
  bool published = true;
  int precision = 2;
  double usd_rate = 1;
  int leverage = 100;
  double prev_close = 0;
  double spread = 0;  // offer minus bid, in price units
  long long buy_count = 0;
  long long sell_count = 0;
};

struct DemoUser {
  long long id = 0;
  std::string name;
  std::string password;
  std::string phone;
  std::string email;
  std::string avatar_url;
  std::string summary;
  int gender = 0;
};

struct DemoAccount {
  double account_value = 0;
  double used_margin = 0;
  double converted_value = 0;
  std::string account;
  std::string wilddog_token;
};

// `value` rounded to `decimals` places, as the service writes prices and amounts; a value that
// is not finite, or decimals outside 0 to 10, leave it as it is.
double roundTo(double value, int decimals);

// The broker's data: what the demo serves and what route handlers read and change. Guarded
// by the server; handlers get it under its lock.
class Store {
 public:
  std::vector<DemoProduct> products;
  DemoUser user;
  DemoAccount account;
  DemoRecords records;  // traders, follows, watchlist, orders, messages, regions, rewards
  std::string token;    // the API token handed out at login and expected in "X-Access-Token"
  // Seconds since the epoch; live prices follow it.
  std::function<double()> clock;

  // Plausible products, a demo account and a fresh token (demo_data.cpp).
  static Store demo();

  const DemoProduct* findProduct(long long id) const;
  bool acceptsToken(const ReceivedRequest& request) const;

  // The price now: open markets drift around the previous close, closed ones stand still.
  double livePrice(const DemoProduct& product) const;
  boost::json::object productJson(const DemoProduct& product) const;
  // The signed-in demo user as the user endpoints answer it, token included.
  boost::json::object userJson() const;
  boost::json::object accountJson() const;
};

}  // namespace broker
