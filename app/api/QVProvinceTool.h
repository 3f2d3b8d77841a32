#pragma once

#include "app/core/QVBaseTool.h"

struct QVProvinces;

// The public list of provinces with their cities.
class QVProvinceTool : public QVBaseTool {
 public:
  static void provincesWithSuccess(Success<QVProvinces> success, Failure failure,
                                   Completion completion);
};
