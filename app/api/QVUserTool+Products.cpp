// The user request whose result is a product list.
#include "app/api/QVProducts.h"
#include "app/api/QVUserTool.h"
#include "app/core/QVBaseTool+Requests.h"

void QVUserTool::userTradeProductsWithUserID(qint64 userID, Success<QVProducts> success,
                                             Failure failure, Completion completion) {
  GET<QVProducts>(QStringLiteral("/api/v2/users/%1/trade_products").arg(userID), {}, {},
                  std::move(success), std::move(failure), std::move(completion));
}
