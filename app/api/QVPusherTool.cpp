/*
 * Issues the GET for the account data, passing the token headers and no parameters, with the
 * result typed as QVPositions.
 */
#include "app/api/QVPusherTool.h"

#include "app/api/QVPositions.h"
#include "app/core/QVBaseTool+Requests.h"

void QVPusherTool::getUserAccountInforWithSuccess(Success<QVPositions> success, Failure failure,
                                                  Completion completion) {
  GET<QVPositions>(QStringLiteral("/api/v2/accounts"), authTokenHeaders(), {}, std::move(success),
                   std::move(failure), std::move(completion));
}
