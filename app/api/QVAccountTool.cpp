/*
 * Sends the two account requests, the online report and the paged list of transactions, through
 * the POST and GET templates of the base tool. The callbacks are moved on into the request, so
 * neither method may touch them afterwards.
 */
#include "app/api/QVAccountTool.h"

#include "app/api/QVAccountTransaction.h"
#include "app/api/QVRequestParams.h"
#include "app/core/QVBaseTool+Requests.h"
#include "app/core/QVModel.h"

void QVAccountTool::accountsOnlineWithSuccess(Success<QVModel> success, Failure failure,
                                              Completion completion) {
  POST<QVModel>(QStringLiteral("/api/v2/accounts/online"), authTokenHeaders(), {},
                std::move(success), std::move(failure), std::move(completion));
}

void QVAccountTool::accountsTransactionsWithPage(qint64 page, qint64 per_page, qint64 offset,
                                                 Success<QVAccountTransactions> success,
                                                 Failure failure, Completion completion) {
  net::Params parameters;
  // The paging must be filled in before GET is called, since the parameters are handed over as
  // they stand then.
  QVRequestParams::setPaging(parameters, page, per_page, offset);
  GET<QVAccountTransactions>(QStringLiteral("/api/v2/accounts/transactions"), authTokenHeaders(),
                             parameters, std::move(success), std::move(failure),
                             std::move(completion));
}
