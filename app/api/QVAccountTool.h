#pragma once

#include "app/core/QVBaseTool.h"

struct QVModel;

// The "/api/v2/accounts" requests of the funds subsystem: the online heartbeat.
class QVAccountTool : public QVBaseTool {
 public:
  // POST "/api/v2/accounts/online" with the token header and no parameters; success on 201.
  static void accountsOnlineWithSuccess(Success<QVModel> success, Failure failure,
                                        Completion completion);
};
