// Whatever the sequence of requests, money is never made or lost by an order: random orders
// (some of them nonsense), cancels, closes and price steps from two accounts, and after every
// step each account's figures are finite and its balance is its start plus the cash flow of
// every fill. The cash flow of a fill is what it pays or takes in (−units × price ×
// usd_rate); what the account still holds is worth its opening cost, so
//   balance = start balance + Σ cash flows + cost of the holdings now − cost of those at start,
// whatever way the book averages and realises.
//
// A fixed seed runs every time, and one drawn anew, named in any failure so that it can be run
// again: QV_MONEY_SEED=<seed> runs that one instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/broker/broker_fixture.h"

namespace {

using brokertest::DemoBroker;
using brokertest::jsonOf;

constexpr int kSteps = 250;
constexpr unsigned kFixedSeed = 20240617;

struct Traded {
  const char* symbol;
  long long id;
  double basePrice;
};
// Open markets, one of them quoted in yen (a usd_rate other than 1).
const Traded kTraded[] = {
    {"EUR/USD", 101, 1.085}, {"USD/JPY", 103, 150.2}, {"XAU/USD", 201, 2030}, {"AAPL", 401, 185}};

// Quantities a client could send, nonsense among them.
const char* const kQuantities[] = {"1", "1",  "2",     "3",      "5",    "10",   "40",  "0.5",
                                   "0", "-2", "1e308", "1e-300", "0x10", "%201", "abc", "10001"};
// Limit and stop prices as factors of the live price, nonsense among them.
const double kPriceFactors[] = {0.9, 0.98, 0.995, 1.0, 1.005, 1.02, 1.1, 1e-300, 1e300, 500};

std::string status(const httplib::Result& answer) {
  return answer ? std::to_string(answer->status) : "no answer";
}

// The cost of a holding: what it was opened for, in dollars.
double cost(const broker::Store& store, const broker::Holding& holding) {
  const broker::DemoProduct* product = store.findProduct(holding.product_id);
  return holding.avg_px * holding.qty * product->usd_rate;
}

class Ledger {
 public:
  Ledger(DemoBroker& broker, std::vector<long long> accounts)
      : broker_(broker), accounts_(std::move(accounts)) {
    broker_.server.withStore([&](broker::Store& store) {
      for (const broker::DemoOrder& order : store.records.orders) {
        if (order.status == 2) filledBefore_.insert(order.id);
      }
      for (long long id : accounts_) {
        const auto& book = store.signInOfUser(id)->account.book;
        double opened = 0;
        for (const broker::Holding& holding : book.holdings())
          opened += cost(store, holding);
        start_[id] = book.balance() - opened;
      }
    });
  }

  // Checks every account; the description of what went wrong, empty when nothing did.
  std::string check() {
    std::string problems;
    broker_.server.withStore([&](broker::Store& store) {
      std::map<long long, double> cash;
      for (const broker::DemoOrder& order : store.records.orders) {
        if (filledBefore_.contains(order.id) || order.status != 2) continue;
        const broker::DemoProduct* product = store.findProduct(order.product_id);
        const double units = order.side == 1 ? order.filled : -order.filled;
        cash[order.user_id] -= units * order.avg_px * product->usd_rate;
      }
      for (long long id : accounts_) {
        const auto& book = store.signInOfUser(id)->account.book;
        double held = 0;
        for (const broker::Holding& holding : book.holdings()) {
          held += cost(store, holding);
          if (holding.qty != std::trunc(holding.qty) || holding.qty == 0)
            problems += " account " + std::to_string(id) + " holds " + std::to_string(holding.qty) +
                        " units;";
        }
        const double expected = start_[id] + cash[id] + held;
        const double balance = book.balance();
        if (!std::isfinite(balance) ||
            std::fabs(balance - expected) > 1e-6 * std::max(1.0, std::fabs(expected)))
          problems += " account " + std::to_string(id) + " balance " + std::to_string(balance) +
                      " where the fills make " + std::to_string(expected) + ";";
      }
    });
    for (long long id : accounts_) {
      const auto node = broker_.realtime("accounts/" + std::to_string(id));
      for (const char* figure : {"account_value", "used_margin", "numAccSum"}) {
        const auto* value = node.if_contains(figure);
        if (!value || !value->is_number() || !std::isfinite(value->to_number<double>()))
          problems += " account " + std::to_string(id) + " " + figure + " is not a number;";
      }
    }
    return problems;
  }

 private:
  DemoBroker& broker_;
  std::vector<long long> accounts_;
  std::set<long long> filledBefore_;   // their cash flowed before the start balance
  std::map<long long, double> start_;  // balance less the cost of what was held at the start
};

class Trader {
 public:
  Trader(DemoBroker& broker, unsigned seed) : broker_(broker), random_(seed) {
    accounts_.push_back({broker.demoToken, broker.demoId});
    accounts_.push_back(broker.signIn("nophone"));
    for (const Traded& traded : kTraded)
      prices_[traded.id] = traded.basePrice;
  }

  std::vector<long long> accountIds() const {
    std::vector<long long> ids;
    for (const auto& account : accounts_)
      ids.push_back(account.id);
    return ids;
  }

  // One request or price step; what it was, for the trace.
  std::string step() {
    const auto& account = accounts_[pick(accounts_.size())];
    const Traded& traded = kTraded[pick(std::size(kTraded))];
    switch (pick(10)) {
      case 0:
      case 1:
      case 2:
        return place(account, traded, 1, "");
      case 3:
      case 4:
        return place(account, traded, 2, "price");
      case 5:
        return place(account, traded, 3, "stop_px");
      case 6:
        return cancel(account);
      case 7:
        return close(account, traded);
      default:
        return move(traded);
    }
  }

 private:
  std::size_t pick(std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
  }

  std::string place(const DemoBroker::Account& account, const Traded& traded, int type,
                    const char* priceField) {
    std::string form =
        "product_id=" + std::to_string(traded.id) + "&side=" + std::to_string(1 + pick(2)) +
        "&ord_type=" + std::to_string(type) + "&qty=" + kQuantities[pick(std::size(kQuantities))];
    if (*priceField) {
      char price[64];
      std::snprintf(price, sizeof price, "%.10g",
                    prices_[traded.id] * kPriceFactors[pick(std::size(kPriceFactors))]);
      form += std::string("&") + priceField + "=" + price;
    }
    auto answer = broker_.post("/api/v2/orders", form, account.token);
    return "order " + form + " -> " + status(answer);
  }

  std::string cancel(const DemoBroker::Account& account) {
    const auto working =
        jsonOf(broker_.get("/api/v2/orders/active_orders", account.token)).at("orders").as_array();
    if (working.empty()) return "nothing to cancel";
    const auto id = working[pick(working.size())].as_object().at("id").as_int64();
    auto answer = broker_.del("/api/v2/orders/cancel?ord_id=" + std::to_string(id), account.token);
    return "cancel " + std::to_string(id) + " -> " + status(answer);
  }

  std::string close(const DemoBroker::Account& account, const Traded& traded) {
    std::string symbol = traded.symbol;
    if (const auto slash = symbol.find('/'); slash != std::string::npos)
      symbol.replace(slash, 1, "%2F");
    auto answer = broker_.del("/api/v2/holds/sell?symbol=" + symbol, account.token);
    return "close " + symbol + " -> " + status(answer);
  }

  // A step of up to 3 % either way, kept within half and twice the base price.
  std::string move(const Traded& traded) {
    double& price = prices_[traded.id];
    const double change = std::uniform_real_distribution<double>(-0.03, 0.03)(random_);
    price = std::clamp(price * (1 + change), traded.basePrice / 2, traded.basePrice * 2);
    broker_.server.pinPrice(traded.symbol, price);
    return std::string("price ") + traded.symbol + " " + std::to_string(price);
  }

  DemoBroker& broker_;
  std::mt19937 random_;
  std::vector<DemoBroker::Account> accounts_;
  std::map<long long, double> prices_;
};

void runSeed(unsigned seed) {
  SCOPED_TRACE("seed " + std::to_string(seed) + " (QV_MONEY_SEED=" + std::to_string(seed) +
               " runs it again)");
  DemoBroker broker;
  Trader trader(broker, seed);
  for (const Traded& traded : kTraded)
    broker.server.pinPrice(traded.symbol, traded.basePrice);
  Ledger ledger(broker, trader.accountIds());
  ASSERT_EQ(ledger.check(), "");
  for (int i = 0; i < kSteps; ++i) {
    const std::string what = trader.step();
    const std::string problems = ledger.check();
    ASSERT_EQ(problems, "") << "after step " << i << ": " << what;
  }
}

TEST(MoneyPropertyTest, BalancesFollowTheFillsWhateverTheRequests) {
  if (const char* chosen = std::getenv("QV_MONEY_SEED")) {
    runSeed(static_cast<unsigned>(std::strtoul(chosen, nullptr, 10)));
    return;
  }
  runSeed(kFixedSeed);
  runSeed(std::random_device()());
}

}  // namespace
