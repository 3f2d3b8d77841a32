/*
 * Sends one GET for the account record with the authTokenHeaders() headers and moves the three
 * callbacks on to the shared request code.
 */
#include "app/trading/QVPusherTool.h"

#include "app/core/QVBaseTool+Requests.h"
#include "app/trading/QVPositions.h"

void QVPusherTool::getUserAccountInforWithSuccess(Success<QVPositions> success, Failure failure,
                                                  Completion completion) {
  GET<QVPositions>(QStringLiteral("/api/v2/accounts"), authTokenHeaders(), {}, std::move(success),
                   std::move(failure), std::move(completion));
}
