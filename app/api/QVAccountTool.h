#pragma once

#include "app/core/QVBaseTool.h"

struct QVAccountTransactions;
struct QVModel;

// The "/api/v2/accounts" requests of the funds subsystem, each with the token header.
class QVAccountTool : public QVBaseTool {
 public:
  // POST "/api/v2/accounts/online", no parameters; success on 201.
  static void accountsOnlineWithSuccess(Success<QVModel> success, Failure failure,
                                        Completion completion);
  // GET "/api/v2/accounts/transactions" with "page", "per_page" and "offset".
  static void accountsTransactionsWithPage(qint64 page, qint64 per_page, qint64 offset,
                                           Success<QVAccountTransactions> success, Failure failure,
                                           Completion completion);
};
