/*
 * Closes a holding through a single DELETE request that names it by the symbol parameter instead
 * of a path segment, and passes the outcome to the caller's callbacks.
 */
#include "app/api/QVHoldsTool.h"

#include "app/api/QVRequestParams.h"
#include "app/core/QVBaseTool+Requests.h"
#include "app/core/QVModel.h"

void QVHoldsTool::holdSellWithSymbol(const std::optional<QString>& symbol, Success<QVModel> success,
                                     Failure failure, Completion completion) {
  net::Params parameters;
  QVRequestParams::setIfPresent(parameters, QStringLiteral("symbol"), symbol);
  DELETE<QVModel>(QStringLiteral("/api/v2/holds/sell"), authTokenHeaders(), parameters,
                  std::move(success), std::move(failure), std::move(completion));
}
