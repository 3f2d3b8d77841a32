/*
 * Values a user's holdings at the store's live prices and turns the result into the JSON that the
 * accounts endpoint and the realtime nodes carry. The snapshot and the record both take their
 * totals from accountFigures, so they agree for the same prices, and amounts are rounded only when
 * they are written out. Payments change the position book first and publish the account
 * afterwards, so the node shows the new balance. Publishing goes through a callback in the store
 * and does nothing while that is unset.
 */
#include "tools/broker/accounts.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <string>

#include "tools/broker/records_json.h"
#include "tools/broker/store.h"

namespace broker {
namespace {

// A short holding has a negative quantity, so its value is negative and it gains as the price
// falls: (2000 - 2036.1) * -10 = 361.
boost::json::object holdingJson(const Store& store, const DemoProduct& product,
                                const Holding& holding) {
  // Read once, so that all the fields of the holding rest on the same price.
  const double price = store.livePrice(product);
  const double profit = PositionBook::floatingProfit(product, holding, price);
  return boost::json::object{
      {"symbol", product.symbol},
      {"security_id", std::to_string(product.id)},
      {"product_id", product.id},
      {"name", product.name},
      {"currency", "USD"},
      {"qty", holding.qty},
      {"avg_px", holding.avg_px},
      {"price", price},
      {"value", roundTo(price * holding.qty, product.precision)},
      {"converted_value", roundTo(price * holding.qty * product.usd_rate, 2)},
      {"profit_and_loss", roundTo((price - holding.avg_px) * holding.qty, 2)},
      {"converted_profit_and_loss", roundTo(profit, 2)},
      {"used_margin", roundTo(PositionBook::margin(product, holding), 2)},
      {"leverage", product.leverage},
      {"precision", product.precision},
  };
}

}  // namespace

AccountFigures accountFigures(const Store& store, const PositionBook& book) {
  AccountFigures figures{book.balance(), 0};
  for (const Holding& holding : book.holdings()) {
    const DemoProduct* product = store.findProduct(holding.product_id);
    // A holding whose product is not in the store adds neither profit nor margin; accountSnapshot
    // leaves it out as well.
    if (!product) continue;
    figures.account_value +=
        PositionBook::floatingProfit(*product, holding, store.livePrice(*product));
    figures.used_margin += PositionBook::margin(*product, holding);
  }
  return figures;
}

boost::json::object accountSnapshot(const Store& store, const DemoAccount& account) {
  const AccountFigures figures = accountFigures(store, account.book);
  // "numAccSum" adds the unrounded account value and rounds the sum once.
  boost::json::object node{
      {"account", account.account},
      {"account_value", roundTo(figures.account_value, 2)},
      {"used_margin", roundTo(figures.used_margin, 2)},
      {"converted_value", account.converted_value},
      {"numAccSum", roundTo(figures.account_value + account.converted_value, 2)},
      {"t", roundTo(store.now(), 3)},
  };
  // The product ids become keys beside the named figures; being all digits, they cannot clash with
  // those names.
  for (const Holding& holding : account.book.holdings()) {
    if (const DemoProduct* product = store.findProduct(holding.product_id))
      node[std::to_string(product->id)] = holdingJson(store, *product, holding);
  }
  return node;
}

boost::json::object accountRecord(const Store& store, const DemoAccount& account) {
  const AccountFigures figures = accountFigures(store, account.book);
  return boost::json::object{
      {"account", account.account},
      {"account_value", roundTo(figures.account_value, 2)},
      {"used_margin", roundTo(figures.used_margin, 2)},
      {"converted_value", account.converted_value},
      {"wilddog_token", account.wilddog_token},
  };
}

bool creditAccount(Store& store, long long userId, double dollars) {
  const auto signIn = store.signInOfUser(userId);
  // The order of the tests matters: the book is touched only once the user is found, and a refused
  // amount returns before anything is published.
  if (!signIn || !signIn->account.book.credit(dollars)) return false;
  publishAccount(store, userId);
  return true;
}

bool debitAccount(Store& store, long long userId, double dollars) {
  const auto signIn = store.signInOfUser(userId);
  if (!signIn || !signIn->account.book.debit(dollars)) return false;
  publishAccount(store, userId);
  return true;
}

void publishAccount(Store& store, long long userId) {
  // Returns before the snapshot is built when nobody listens.
  if (!store.publish) return;
  if (const auto signIn = store.signInOfUser(userId))
    store.publish("accounts/" + std::to_string(userId), accountSnapshot(store, signIn->account));
}

// The path comes from the order's own user, and each call replaces the order published there
// before.
void publishOrder(Store& store, const DemoOrder& order) {
  if (store.publish)
    store.publish("orders/" + std::to_string(order.user_id),
                  orderJson(store, order, StampForm::LocalTime));
}

}  // namespace broker
