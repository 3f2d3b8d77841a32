#pragma once

#include <QString>
#include <optional>

#include "app/core/QVBaseTool.h"

struct DinpayOptions;
struct QVDepositModel;
struct QVDepositNew;
struct QVDeposits;
struct QVModel;

// The deposit requests, each with the token header. Keys are sent only as listed.
class QVDepositTool : public QVBaseTool {
 public:
  // GET "/api/v2/deposits": "page", "per_page", "offset", "q[s]" = "created_at desc", and
  // "q[status_eq]" only when a type is given (a given 0 is sent).
  static void depositsWithType(std::optional<qint64> type, qint64 page, qint64 per_page,
                               qint64 offset, Success<QVDeposits> success, Failure failure,
                               Completion completion);
  // POST "/api/v2/deposits": "payment_type" and "rmb_amount" always, "alipay", "no" and
  // "payment_no" when given. Success is a 201 holding "deposit"; one without it fails.
  static void depositsWithPayment_type(qint64 payment_type, const std::optional<QString>& alipay,
                                       const std::optional<QString>& no,
                                       const std::optional<QString>& payment_no, double rmb_amount,
                                       Success<QVDepositModel> success, Failure failure,
                                       Completion completion);
  // GET "/api/v2/deposits/new", no parameters.
  static void depositsNewWithSuccess(Success<QVDepositNew> success, Failure failure,
                                     Completion completion);
  // DELETE "/api/v2/deposits/<id>", no parameters.
  static void depositsDeleteWithID(qint64 id, Success<QVModel> success, Failure failure,
                                   Completion completion);
  // GET "api/v2/deposits/dinpay_options" (relative: the base address has no path, so it reaches
  // the same tree) with "id".
  static void dinPayWithID(qint64 id, Success<DinpayOptions> success, Failure failure,
                           Completion completion);
};
