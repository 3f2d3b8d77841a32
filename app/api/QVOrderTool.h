#pragma once

#include <optional>

#include "app/core/QVBaseTool.h"

struct QVModel;
struct QVOrders;
struct QVOrderModel;

// The "/api/v2/orders" requests. Every value left out is not sent.
class QVOrderTool : public QVBaseTool {
 public:
  // The public feed of traders' orders; never carries the token.
  static void ordersFeedsWithPage(std::optional<qint64> page, std::optional<qint64> per_page,
                                  std::optional<qint64> offset, Success<QVOrders> success,
                                  Failure failure, Completion completion);
  // The signed-in user's whole order list, unpaged.
  static void ordersWithSuccess(Success<QVOrders> success, Failure failure, Completion completion);
  // Places an order. A success status whose answer holds no "order" reaches failure.
  static void ordersCreatWithQty(std::optional<double> qty, std::optional<qint64> product_id,
                                 std::optional<qint64> side, std::optional<qint64> ord_type,
                                 std::optional<qint64> time_in_force, std::optional<double> price,
                                 std::optional<double> stop_px, Success<QVOrderModel> success,
                                 Failure failure, Completion completion);
  static void ordersActiveOrdersWithSuccess(Success<QVOrders> success, Failure failure,
                                            Completion completion);
  static void ordersCancleWithOrderID(std::optional<qint64> orderID, Success<QVModel> success,
                                      Failure failure, Completion completion);
};
