#pragma once

#include <memory>

#include "app/core/QVModel.h"

// A tradable product: a currency pair, a commodity, an index or a stock.
struct QVProduct : QVModel {
  std::optional<qint64> id;
  std::optional<QString> name;
  std::optional<QString> en_name;
  std::optional<QString> symbol;
  // One trader's figures on this product; only in a master's list of traded products.
  std::optional<qint64> ptrade_count;
  std::optional<double> win_rate;
  std::optional<double> avg_rate;
  std::optional<double> prev_close;
  std::optional<qint64> category;
  // The market list: 0 US stocks, 1 A shares, 2 Hong Kong stocks, 3 indices, 4 forex,
  // 5 commodities.
  std::optional<qint64> sub_category;
  bool status = false;  // true while the product's market is open
  std::optional<int> precision;
  std::optional<double> usd_rate;
  std::optional<double> current_price;
  std::optional<double> change_in_percent;
  bool published = false;
  std::optional<qint64> leverage;
  bool like = false;  // in the signed-in user's watchlist
  std::optional<qint64> buy_count;
  std::optional<qint64> sell_count;
  std::optional<qint64> orders_count;
  std::optional<double> bid_price;
  std::optional<double> offer_price;
  std::optional<double> t;  // time stamp of the latest tick; only compared for order
  bool subscribe = false;   // the signed-in user has a price alert on it
};
BOOST_DESCRIBE_STRUCT(QVProduct, (QVModel),
                      (id, name, en_name, symbol, ptrade_count, win_rate, avg_rate, prev_close,
                       category, sub_category, status, precision, usd_rate, current_price,
                       change_in_percent, published, leverage, like, buy_count, sell_count,
                       orders_count, bid_price, offer_price, t, subscribe))

// One live tick; it may carry any product key besides its own.
struct QVPushProduct : QVProduct {
  std::optional<double> price;
  std::optional<QString> currency;
  std::optional<QString> security_id;
};
BOOST_DESCRIBE_STRUCT(QVPushProduct, (QVProduct), (price, currency, security_id))

// The result of the single-product requests: {"product": {...}}.
struct QVProductModel : QVModel {
  std::shared_ptr<QVProduct> product;
};
BOOST_DESCRIBE_STRUCT(QVProductModel, (QVModel), (product))
