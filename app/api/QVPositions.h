#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/core/QVModel.h"

// One open holding of the signed-in account.
struct QVHolds : QVModel {
  std::optional<QString> symbol;  // identifies the holding; compared as exact text
  std::optional<QString> security_id;
  std::optional<double> qty;  // signed: negative for a short holding; readers take its integer part
  std::optional<double> avg_px;
  std::optional<QString> currency;
  std::optional<double> profit_and_loss;
  std::optional<double> converted_profit_and_loss;  // in dollars; the figure shown and sorted by
  std::optional<double> value;                      // price × qty, signed like qty
  std::optional<double> converted_value;
  std::optional<double> account_value;
  std::optional<double> used_margin;
  std::optional<QString> name;
  std::optional<double> price;  // the latest price; the position detail screen writes it
  std::optional<qint64> leverage;
  std::optional<int> precision;  // price decimals
  std::optional<qint64> product_id;
};
BOOST_DESCRIBE_STRUCT(QVHolds, (QVModel),
                      (symbol, security_id, qty, avg_px, currency, profit_and_loss,
                       converted_profit_and_loss, value, converted_value, account_value,
                       used_margin, name, price, leverage, precision, product_id))

// The signed-in account's snapshot: its figures and open holdings. The live one is the
// realtime feed's `position`, replaced (never changed) on every account event. Also the result
// of the account request, which carries the realtime-database token.
struct QVPositions : QVModel {
  std::optional<double> numAccSum;
  std::optional<QString> account;
  std::optional<double> account_value;    // dollars
  std::optional<double> used_margin;      // dollars held by the open holdings
  std::optional<double> converted_value;  // bonus credit, dollars
  std::optional<double> t;                // time stamp; only compared for order
  // Built by the feed from the account node's children; never read from JSON (a "holds" list
  // in a body stays unread). Present, possibly empty, on every snapshot of the feed.
  std::optional<std::vector<std::shared_ptr<QVHolds>>> holds;
  std::optional<QString> wilddog_token;  // the account request's realtime-database token
};
BOOST_DESCRIBE_STRUCT(QVPositions, (QVModel),
                      (numAccSum, account, account_value, used_margin, converted_value, t,
                       wilddog_token))
