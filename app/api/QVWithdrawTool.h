#pragma once

#include <QString>
#include <optional>

#include "app/core/QVBaseTool.h"

struct QVModel;
struct QVWithdrawModel;
struct QVWithdrawNew;
struct QVWithdraws;

// The withdrawal requests, each with the token header.
class QVWithdrawTool : public QVBaseTool {
 public:
  // GET "/api/v2/withdraws": "page", "per_page", "offset", and "q[status_eq]" only when a type
  // is given (a given 0 is sent).
  static void withdrawsWithType(std::optional<qint64> type, qint64 page, qint64 per_page,
                                qint64 offset, Success<QVWithdraws> success, Failure failure,
                                Completion completion);
  // POST "/api/v2/withdraws" with "payment_type", "no" and "amount". Success is a 201 holding
  // "withdraw"; one without it fails.
  static void withdrawsWithPayment_type(qint64 payment_type, const QString& no, double amount,
                                        Success<QVWithdrawModel> success, Failure failure,
                                        Completion completion);
  // GET "/api/v2/withdraws/new", no parameters.
  static void withdrawsNewWithSuccess(Success<QVWithdrawNew> success, Failure failure,
                                      Completion completion);
  // DELETE "/api/v2/withdraws/<id>", no parameters.
  static void withdrawsDeleteWithID(qint64 id, Success<QVModel> success, Failure failure,
                                    Completion completion);
};
