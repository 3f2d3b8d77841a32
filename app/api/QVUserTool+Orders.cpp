// The user requests whose results are order lists.
#include "app/api/QVOrder.h"
#include "app/api/QVRequestParams.h"
#include "app/api/QVUserTool.h"
#include "app/core/QVBaseTool+Requests.h"

// The path alone says whose orders are wanted, since no token headers are passed. An absent
// productID adds no "product_id" key, so the request then names no product to filter by.
void QVUserTool::userOrdersWithID(const QVUserIDText& userID, std::optional<qint64> productID,
                                  std::optional<qint64> page, std::optional<qint64> per_page,
                                  std::optional<qint64> offset, Success<QVOrders> success,
                                  Failure failure, Completion completion) {
  net::Params parameters;
  QVRequestParams::setPaging(parameters, page, per_page, offset);
  QVRequestParams::setIfPresent(parameters, QStringLiteral("product_id"), productID);
  GET<QVOrders>(QStringLiteral("/api/v2/users/%1/orders").arg(userID.text()), {}, parameters,
                std::move(success), std::move(failure), std::move(completion));
}

// Takes no user ID: the token headers are all that tells the service whose followees are meant.
// Absent paging values are left out, so page 2 with the other two unset sends just "page".
void QVUserTool::userFolloweeOrdersWithPage(std::optional<qint64> page,
                                            std::optional<qint64> per_page,
                                            std::optional<qint64> offset, Success<QVOrders> success,
                                            Failure failure, Completion completion) {
  net::Params parameters;
  QVRequestParams::setPaging(parameters, page, per_page, offset);
  GET<QVOrders>(QStringLiteral("/api/v2/users/followee_orders"), authTokenHeaders(), parameters,
                std::move(success), std::move(failure), std::move(completion));
}
