/*
 * Turns order actions into HTTP requests under "/api/v2/orders": reading lists, placing an order
 * and cancelling one. The methods keep no state between calls; they gather the given values into a
 * parameter set and hand it, with the callbacks, to the GET, POST or DELETE template of the base
 * class. The template argument names the type the answer is read into.
 */
#include "app/api/QVOrderTool.h"

#include "app/api/QVOrder.h"
#include "app/api/QVRequestParams.h"
#include "app/core/QVBaseTool+Requests.h"

using QVRequestParams::setIfPresent;

void QVOrderTool::ordersFeedsWithPage(std::optional<qint64> page, std::optional<qint64> per_page,
                                      std::optional<qint64> offset, Success<QVOrders> success,
                                      Failure failure, Completion completion) {
  net::Params parameters;
  QVRequestParams::setPaging(parameters, page, per_page, offset);
  // The empty braces stand where the other requests pass authTokenHeaders(), which is what keeps
  // the token out of this one.
  GET<QVOrders>(QStringLiteral("/api/v2/orders/feeds"), {}, parameters, std::move(success),
                std::move(failure), std::move(completion));
}

void QVOrderTool::ordersWithSuccess(Success<QVOrders> success, Failure failure,
                                    Completion completion) {
  GET<QVOrders>(QStringLiteral("/api/v2/orders"), authTokenHeaders(), {}, std::move(success),
                std::move(failure), std::move(completion));
}

void QVOrderTool::ordersCreatWithQty(std::optional<double> qty, std::optional<qint64> product_id,
                                     std::optional<qint64> side, std::optional<qint64> ord_type,
                                     std::optional<qint64> time_in_force,
                                     std::optional<double> price, std::optional<double> stop_px,
                                     Success<QVOrderModel> success, Failure failure,
                                     Completion completion) {
  // Values go out as given, with no check that they fit together, so the caller pairs them: a
  // limit buy of 2 units has qty 2, side 1, ord_type 2 and a price, with stop_px left empty.
  net::Params parameters;
  setIfPresent(parameters, QStringLiteral("qty"), qty);
  setIfPresent(parameters, QStringLiteral("product_id"), product_id);
  setIfPresent(parameters, QStringLiteral("side"), side);
  setIfPresent(parameters, QStringLiteral("ord_type"), ord_type);
  setIfPresent(parameters, QStringLiteral("time_in_force"), time_in_force);
  setIfPresent(parameters, QStringLiteral("price"), price);
  setIfPresent(parameters, QStringLiteral("stop_px"), stop_px);
  // The last argument names the key the answer must hold. Without it, a success status with no
  // order in the body would not be turned into a failure.
  POST<QVOrderModel>(QStringLiteral("/api/v2/orders"), authTokenHeaders(), parameters,
                     std::move(success), std::move(failure), std::move(completion),
                     QStringLiteral("order"));
}

void QVOrderTool::ordersActiveOrdersWithSuccess(Success<QVOrders> success, Failure failure,
                                                Completion completion) {
  GET<QVOrders>(QStringLiteral("/api/v2/orders/active_orders"), authTokenHeaders(), {},
                std::move(success), std::move(failure), std::move(completion));
}

void QVOrderTool::ordersCancleWithOrderID(std::optional<qint64> orderID, Success<QVModel> success,
                                          Failure failure, Completion completion) {
  net::Params parameters;
  setIfPresent(parameters, QStringLiteral("ord_id"), orderID);
  // The path is the same for any order, so the ord_id parameter is what picks the one to cancel;
  // it takes the id of a QVOrder.
  DELETE<QVModel>(QStringLiteral("/api/v2/orders/cancel"), authTokenHeaders(), parameters,
                  std::move(success), std::move(failure), std::move(completion));
}
