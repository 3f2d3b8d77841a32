/*
 * Fills the feed with made-up filled orders whose ages are counted back from the store's clock.
 * Earlier feed orders are recognised by their id range and removed first, so repeated calls do not
 * pile them up. Traders, products and figures then follow from a running index by remainders,
 * which gives varied but repeatable orders for the same store.
 */
#include "tools/broker/demo_feed.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "tools/broker/store.h"

namespace broker {
namespace {

// In seconds, the unit of the store's clock that these ages are subtracted from.
constexpr double kMinute = 60;
constexpr double kHour = 60 * kMinute;
constexpr double kDay = 24 * kHour;

// How long ago each feed order last changed, latest first: seconds, minutes, hours, a day and a
// half, then days and weeks.
const double kAgo[] = {
    25,         50,         3 * kMinute, 11 * kMinute, 37 * kMinute, 1 * kHour + 5 * kMinute,
    2 * kHour,  4 * kHour,  7 * kHour,   11 * kHour,   16 * kHour,   23 * kHour + 50 * kMinute,
    1.5 * kDay, 1.9 * kDay, 2.2 * kDay,  2.6 * kDay,   3 * kDay,     3.4 * kDay,
    4 * kDay,   4.5 * kDay, 5 * kDay,    5.5 * kDay,   6 * kDay,     6.6 * kDay,
    7 * kDay,   8 * kDay,   9 * kDay,    10 * kDay,    11 * kDay,    12 * kDay,
    13 * kDay,  14 * kDay,  16 * kDay,   18 * kDay,    20 * kDay,    23 * kDay,
    26 * kDay,  30 * kDay,  35 * kDay,   41 * kDay,    48 * kDay,    60 * kDay,
};

// What the traders trade: forex, metals, indices and stocks, open and closed markets (Tencent
// and US copper are closed).
const long long kProducts[] = {101, 201, 401, 601, 102, 203, 402, 207, 103, 301, 405, 421};

double roundedTo(double value, int precision) {
  // The clamp limits the scale to between 1 and 100000000. With precision 4, 1.08456 becomes
  // 1.0846.
  const double scale = std::pow(10.0, std::clamp(precision, 0, 8));
  return std::round(value * scale) / scale;
}

}  // namespace

void addFeedOrders(Store& store) {
  constexpr long long kFirstId = 710001;
  auto& orders = store.records.orders;
  orders.erase(std::remove_if(orders.begin(), orders.end(),
                              [](const DemoOrder& order) {
                                // Ids 710001 to 710042, one for each age in kAgo, belong to the
                                // feed; an order from elsewhere with such an id would be erased
                                // too. A longer kAgo widens the range.
                                return order.id >= kFirstId &&
                                       order.id <
                                           kFirstId + static_cast<long long>(std::size(kAgo));
                              }),
               orders.end());
  // A trader who never traded has nothing in the feed.
  std::vector<long long> traders;
  for (const auto& trader : store.records.traders) {
    if (trader.stats.trade_count > 0) traders.push_back(trader.id);
  }
  // Guards the remainder by traders.size() below. The old feed orders are already gone by now, so
  // such a store ends with an empty feed.
  if (traders.empty()) return;
  // Read once, so the gaps between the orders are exactly those of kAgo.
  const double now = store.now();
  long long id = kFirstId;
  int index = 0;
  for (const double ago : kAgo) {
    const long long productId = kProducts[index % std::size(kProducts)];
    const DemoProduct* product = store.findProduct(productId);
    if (!product) continue;
    DemoOrder order;
    order.id = id++;
    order.user_id = traders[static_cast<std::size_t>(index) % traders.size()];
    order.product_id = productId;
    // One order in three, at index 1, 4, 7 and so on, takes side 2.
    order.side = index % 3 == 1 ? 2 : 1;
    order.ord_type = 1;
    order.qty = product->sub_category == 4 ? 1000 : 5 + index % 7;
    order.filled = order.qty;
    // The remainder runs from 0 to 10, so the price lies within 2 percent of the previous close:
    // index 1 gives 4 - 5 = -1, a factor of 0.996.
    const double drift = 1 + 0.004 * ((index * 37) % 11 - 5);
    order.avg_px = roundedTo(product->prev_close * drift, product->precision);
    order.status = 2;
    // From -5.6 to 9.8, so gains and losses both appear: index 0 gives -5.6, index 1 gives -0.7.
    order.profit_rate = ((index * 53) % 23 - 8) * 0.7;
    order.cost_ratio = 5 + (index * 17) % 56;
    order.last_updated = now - ago;
    store.records.orders.push_back(order);
    ++index;
  }
}

}  // namespace broker
