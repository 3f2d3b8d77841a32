#pragma once

#include <boost/json/fwd.hpp>

namespace broker {

class Store;
class PositionBook;
struct DemoAccount;
struct DemoOrder;

// What an account is worth at live prices, in dollars: account_value = balance + the floating
// profit of every holding; used_margin = the margin every holding holds (position_book.h).
struct AccountFigures {
  double account_value = 0;
  double used_margin = 0;
};
AccountFigures accountFigures(const Store& store, const PositionBook& book);

// The account as its realtime node carries it: the figures ("account", "account_value",
// "used_margin", "converted_value", "numAccSum", "t") and one child per holding, keyed by the
// product id, with the holding's fields.
boost::json::object accountSnapshot(const Store& store, const DemoAccount& account);
// The account as GET /api/v2/accounts answers it: the figures and the realtime token.
boost::json::object accountRecord(const Store& store, const DemoAccount& account);

// Rewrite "accounts/<user id>" with the user's snapshot, and "orders/<user id>" with an order.
void publishAccount(Store& store, long long userId);
void publishOrder(Store& store, const DemoOrder& order);

}  // namespace broker
