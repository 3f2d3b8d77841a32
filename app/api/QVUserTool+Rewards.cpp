// The user requests whose results are bonus tasks and invited users.
#include "app/api/QVInvides.h"
#include "app/api/QVRequestParams.h"
#include "app/api/QVUserBonusTasks.h"
#include "app/api/QVUserTool.h"
#include "app/core/QVBaseTool+Requests.h"

// There is no user ID and no parameter here; the token headers alone say whose tasks are wanted.
void QVUserTool::userBonusTasksWithSuccess(Success<QVUserBonusTasks> success, Failure failure,
                                           Completion completion) {
  GET<QVUserBonusTasks>(QStringLiteral("/api/v2/users/bonus_tasks"), authTokenHeaders(), {},
                        std::move(success), std::move(failure), std::move(completion));
}

// The list belongs to the user behind the token headers, since neither the path nor the parameters
// name one. With all three paging values absent, `parameters` stays empty and the service decides
// which part of the list to return.
void QVUserTool::getInvideUserListWithPage(std::optional<qint64> page,
                                           std::optional<qint64> per_page,
                                           std::optional<qint64> offset, Success<QVInvides> success,
                                           Failure failure, Completion completion) {
  net::Params parameters;
  QVRequestParams::setPaging(parameters, page, per_page, offset);
  GET<QVInvides>(QStringLiteral("/api/v2/users/invitee"), authTokenHeaders(), parameters,
                 std::move(success), std::move(failure), std::move(completion));
}
