#pragma once

#include "app/core/QVBaseTool.h"

struct QVUserCties;

// The public list of investment varieties.
class QVUserCtiesTool : public QVBaseTool {
 public:
  static void userCtiesWithSuccess(Success<QVUserCties> success, Failure failure,
                                   Completion completion);
};
