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

// Money paid into or out of the user's account outside trading: the balance moves
// (PositionBook::credit, debit) and "accounts/<user id>" is rewritten at once. False, and
// nothing changes, for an unknown user or an amount the book refuses.
bool creditAccount(Store& store, long long userId, double dollars);
bool debitAccount(Store& store, long long userId, double dollars);

// Rewrite "accounts/<user id>" with the user's snapshot, and "orders/<user id>" with an order.
void publishAccount(Store& store, long long userId);
void publishOrder(Store& store, const DemoOrder& order);

}  // namespace broker
