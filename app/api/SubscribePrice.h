#pragma once

#include <memory>
#include <vector>

#include "app/core/QVModel.h"

// A price alert on one product: notify when the price rises to the upper price or falls to
// the lower one.
struct SubscribePrice : QVModel {
  std::optional<qint64> id;
  std::optional<qint64> user_id;
  std::optional<qint64> product_id;
  std::optional<double> greater_than_price;
  std::optional<double> less_than_price;
};
BOOST_DESCRIBE_STRUCT(SubscribePrice, (QVModel),
                      (id, user_id, product_id, greater_than_price, less_than_price))

struct SubscribePrices : QVModel {
  std::vector<std::shared_ptr<SubscribePrice>> subscribe_prices;
};
BOOST_DESCRIBE_STRUCT(SubscribePrices, (QVModel), (subscribe_prices))
