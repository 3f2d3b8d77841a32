#pragma once

#include "app/core/QVBaseTool.h"

struct QVPositions;

// The account request of the realtime feed.
class QVPusherTool : public QVBaseTool {
 public:
  // GET "/api/v2/accounts" with the token header; the result's `wilddog_token` signs in to
  // the realtime database.
  static void getUserAccountInforWithSuccess(Success<QVPositions> success, Failure failure,
                                             Completion completion);
};
