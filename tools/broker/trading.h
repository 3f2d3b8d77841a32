#pragma once

#include <optional>
#include <string>

#include "tools/broker/demo_records.h"

namespace broker {

class Store;
struct DemoProduct;
struct Quote;

// Trading against the users' position books. Orders are placed, matched against the live
// quotes at every price step, and cancelled; holdings are closed at market. Every change is
// published at once: the order to "orders/<user id>" and the user's account snapshot to
// "accounts/<user id>". Runs under the server's lock, like the route handlers.
//
// Matching, side by side; every order fills at the market's price, the offer for a buy and the
// bid for a sell, never at a worse one of its own:
//   market order  fills at once;
//   limit order   works until the offer falls to its price (buy) or the bid rises to it
//                 (sell); one placed through the market fills at once;
//   stop order    works until the offer rises to its stop price (buy) or the bid falls to it
//                 (sell).
// A long holding's stop-profit is a sell limit above the price and its stop-loss a sell stop
// below it, so each fires when the bid crosses it. Working orders on a closed market wait.
//
// Margin: an order that would add margin needs it free, free margin being the account value
// less the margin its holdings use and the margin its working orders hold back (each at its own
// price, as if it alone filled). A working order holds its margin back from placing on, and its
// fill checks the free margin again: one that no longer fits is cancelled instead.

// How far from the live price a limit or stop price may lie: within a factor of this either way.
inline constexpr double kPriceBand = 100;

// An order as a client asks for it: the fields of POST /api/v2/orders.
struct OrderTicket {
  long long product_id = 0;
  int side = 0;      // 1 buy, 2 sell
  int ord_type = 0;  // 1 market, 2 limit, 3 stop
  int time_in_force = 0;
  double qty = 0;  // whole units, positive
  std::optional<double> price;
  std::optional<double> stop_px;
};

// The order a trading request placed or changed, or why it was refused: the status to answer
// and a text the app shows as it is.
struct TradeResult {
  std::optional<DemoOrder> order;
  int status = 0;
  std::string error;

  bool refused() const { return !order; }
};

// The price a working order fills at with the market at `quote`; nothing while it waits.
std::optional<double> fillPrice(const DemoOrder& order, const Quote& quote);

// Places an order for the user. Refused (422) on a closed market, for a quantity that is not a
// whole number of units from 1 to the product's most, without the price its type needs or with
// one outside `kPriceBand` of the live price either way, or when it needs more margin than the
// account has free; a market order, or one whose price the market has already reached, fills
// at once.
TradeResult placeOrder(Store& store, long long userId, const OrderTicket& ticket);
// Cancels the user's working order: 404 for an order that is not the user's, 422 for one that
// no longer works.
TradeResult cancelOrder(Store& store, long long userId, long long orderId);
// Closes the user's whole holding of `product` with a filled market order of the other side:
// 404 without a holding, 422 while the market is closed.
TradeResult closeHolding(Store& store, long long userId, const DemoProduct& product);

// Fills every working order whose price the live quotes have reached.
void matchOrders(Store& store);

}  // namespace broker
