#include "app/api/QVAccountTool.h"

#include "app/core/QVBaseTool+Requests.h"
#include "app/core/QVModel.h"

void QVAccountTool::accountsOnlineWithSuccess(Success<QVModel> success, Failure failure,
                                              Completion completion) {
  POST<QVModel>(QStringLiteral("/api/v2/accounts/online"), authTokenHeaders(), {},
                std::move(success), std::move(failure), std::move(completion));
}
