#pragma once

#include <memory>
#include <vector>

#include "app/api/QVProduct.h"
#include "app/api/QVUser.h"
#include "app/core/QVModel.h"

// One order. Screens show the *_name texts as received and interpret no status code.
struct QVOrder : QVModel {
  std::optional<qint64> id;  // sent back as "ord_id" to cancel
  std::optional<QString> side_name;
  std::optional<double> avg_px;
  std::optional<double> profit_rate;  // percent
  std::optional<double> cost_ratio;   // percent
  std::optional<qint64> product_id;
  std::optional<QString> last_updated;
  std::optional<double> qty;
  std::optional<double> price;  // limit price; 0 for a market order
  std::optional<double> stop_px;
  std::optional<double> filled;
  std::optional<qint64> side;      // 1 buy, 2 sell
  std::optional<qint64> ord_type;  // 1 market, 2 limit, 3 stop
  std::optional<QString> ord_type_name;
  std::optional<qint64> time_in_force;  // 0 the trading day, 1 until cancelled
  std::optional<QString> time_in_force_name;
  std::optional<QString> status_name;
  std::optional<qint64> status;
  std::optional<QString> type;
  std::shared_ptr<QVUser> user;
  std::shared_ptr<QVProduct> product;
  bool can_cancel = false;
};
BOOST_DESCRIBE_STRUCT(QVOrder, (QVModel),
                      (id, side_name, avg_px, profit_rate, cost_ratio, product_id, last_updated,
                       qty, price, stop_px, filled, side, ord_type, ord_type_name, time_in_force,
                       time_in_force_name, status_name, status, type, user, product, can_cancel))

struct QVOrders : QVModel {
  std::vector<std::shared_ptr<QVOrder>> orders;
};
BOOST_DESCRIBE_STRUCT(QVOrders, (QVModel), (orders))

// The result of placing an order: {"order": {...}}.
struct QVOrderModel : QVModel {
  std::shared_ptr<QVOrder> order;
};
BOOST_DESCRIBE_STRUCT(QVOrderModel, (QVModel), (order))
