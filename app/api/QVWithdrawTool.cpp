/*
 * Turns the withdrawal calls into HTTP requests on one resource: list, create, form options and
 * delete. Each method fills a parameter set where it needs one, adds the token header and moves
 * the three callbacks into a verb helper of QVBaseTool. The type in angle brackets is the one the
 * success callback receives. No state is kept here between calls.
 */
#include "app/api/QVWithdrawTool.h"

#include "app/api/QVRequestParams.h"
#include "app/api/QVWithdraw.h"
#include "app/core/QVBaseTool+Requests.h"
#include "app/core/QVModel.h"

namespace {

const QString kWithdraws = QStringLiteral("/api/v2/withdraws");

}  // namespace

void QVWithdrawTool::withdrawsWithType(std::optional<qint64> type, qint64 page, qint64 per_page,
                                       qint64 offset, Success<QVWithdraws> success, Failure failure,
                                       Completion completion) {
  net::Params parameters;
  QVRequestParams::setPaging(parameters, page, per_page, offset);
  // The type goes out as a status filter: 1, QVWithdrawStatus::Submitted, is sent as
  // "q[status_eq]" 1.
  QVRequestParams::setIfPresent(parameters, QStringLiteral("q[status_eq]"), type);
  GET<QVWithdraws>(kWithdraws, authTokenHeaders(), parameters, std::move(success),
                   std::move(failure), std::move(completion));
}

void QVWithdrawTool::withdrawsWithPayment_type(qint64 payment_type, const QString& no,
                                               double amount, Success<QVWithdrawModel> success,
                                               Failure failure, Completion completion) {
  net::Params parameters;
  parameters.insert(QStringLiteral("payment_type"), payment_type);
  parameters.insert(QStringLiteral("no"), no);
  parameters.insert(QStringLiteral("amount"), amount);
  // Only the verb tells this from the list request, which uses the same path.
  POST<QVWithdrawModel>(kWithdraws, authTokenHeaders(), parameters, std::move(success),
                        std::move(failure), std::move(completion), QStringLiteral("withdraw"));
}

void QVWithdrawTool::withdrawsNewWithSuccess(Success<QVWithdrawNew> success, Failure failure,
                                             Completion completion) {
  GET<QVWithdrawNew>(QStringLiteral("/api/v2/withdraws/new"), authTokenHeaders(), {},
                     std::move(success), std::move(failure), std::move(completion));
}

void QVWithdrawTool::withdrawsDeleteWithID(qint64 id, Success<QVModel> success, Failure failure,
                                           Completion completion) {
  // The first arg fills %1 and the second %2, so id 7 gives "/api/v2/withdraws/7".
  DELETE<QVModel>(QStringLiteral("%1/%2").arg(kWithdraws).arg(id), authTokenHeaders(), {},
                  std::move(success), std::move(failure), std::move(completion));
}
