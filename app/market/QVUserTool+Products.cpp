// The user request whose result is a product list.
#include "app/core/QVBaseTool+Requests.h"
#include "app/market/QVProducts.h"
#include "app/signin/QVUserTool.h"

// The user's id becomes part of the path itself, so id 42 asks for users/42/trade_products; the
// three callbacks are moved on and are not usable here afterwards.
void QVUserTool::userTradeProductsWithUserID(qint64 userID, Success<QVProducts> success,
                                             Failure failure, Completion completion) {
  GET<QVProducts>(QStringLiteral("/api/v2/users/%1/trade_products").arg(userID), {}, {},
                  std::move(success), std::move(failure), std::move(completion));
}
