/*
 * Builds the deposit requests: listing, creating, reading the options for a new deposit, deleting,
 * and fetching the signed gateway order. Each method gathers its parameters, adds the token header
 * and passes its callbacks to a request template whose type argument names the record the answer
 * is read into. No state is kept between calls.
 */
#include "app/api/QVDepositTool.h"

#include "app/api/QVDeposit.h"
#include "app/api/QVRequestParams.h"
#include "app/core/QVBaseTool+Requests.h"
#include "app/core/QVModel.h"

using QVRequestParams::setIfPresent;

namespace {

const QString kDeposits = QStringLiteral("/api/v2/deposits");

}  // namespace

// The type here is a deposit status, not a way of paying: 1 asks for unpaid deposits, and no value
// leaves the list unfiltered.
void QVDepositTool::depositsWithType(std::optional<qint64> type, qint64 page, qint64 per_page,
                                     qint64 offset, Success<QVDeposits> success, Failure failure,
                                     Completion completion) {
  net::Params parameters;
  QVRequestParams::setPaging(parameters, page, per_page, offset);
  parameters.insert(QStringLiteral("q[s]"), QStringLiteral("created_at desc"));
  setIfPresent(parameters, QStringLiteral("q[status_eq]"), type);
  GET<QVDeposits>(kDeposits, authTokenHeaders(), parameters, std::move(success), std::move(failure),
                  std::move(completion));
}

// The amount is in yuan, while the limit in the deposit options is in dollars, so callers must
// convert before comparing the two.
void QVDepositTool::depositsWithPayment_type(qint64 payment_type,
                                             const std::optional<QString>& alipay,
                                             const std::optional<QString>& no,
                                             const std::optional<QString>& payment_no,
                                             double rmb_amount, Success<QVDepositModel> success,
                                             Failure failure, Completion completion) {
  net::Params parameters;
  parameters.insert(QStringLiteral("payment_type"), payment_type);
  setIfPresent(parameters, QStringLiteral("alipay"), alipay);
  setIfPresent(parameters, QStringLiteral("no"), no);
  setIfPresent(parameters, QStringLiteral("payment_no"), payment_no);
  parameters.insert(QStringLiteral("rmb_amount"), rmb_amount);
  // The last argument names the key the answer must hold; it has to match the field of
  // QVDepositModel.
  POST<QVDepositModel>(kDeposits, authTokenHeaders(), parameters, std::move(success),
                       std::move(failure), std::move(completion), QStringLiteral("deposit"));
}

void QVDepositTool::depositsNewWithSuccess(Success<QVDepositNew> success, Failure failure,
                                           Completion completion) {
  GET<QVDepositNew>(QStringLiteral("/api/v2/deposits/new"), authTokenHeaders(), {},
                    std::move(success), std::move(failure), std::move(completion));
}

void QVDepositTool::depositsDeleteWithID(qint64 id, Success<QVModel> success, Failure failure,
                                         Completion completion) {
  // Chained arg calls fill the lowest marker left, so the path goes in first and then the id: 42
  // gives "/api/v2/deposits/42".
  DELETE<QVModel>(QStringLiteral("%1/%2").arg(kDeposits).arg(id), authTokenHeaders(), {},
                  std::move(success), std::move(failure), std::move(completion));
}

void QVDepositTool::dinPayWithID(qint64 id, Success<DinpayOptions> success, Failure failure,
                                 Completion completion) {
  net::Params parameters;
  // The id travels as a parameter here, not as part of the path as in the deletion.
  parameters.insert(QStringLiteral("id"), id);
  GET<DinpayOptions>(QStringLiteral("api/v2/deposits/dinpay_options"), authTokenHeaders(),
                     parameters, std::move(success), std::move(failure), std::move(completion));
}
