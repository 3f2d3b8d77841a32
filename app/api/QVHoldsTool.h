#pragma once

#include <QString>
#include <optional>

#include "app/core/QVBaseTool.h"

struct QVModel;

// The "/api/v2/holds" requests.
class QVHoldsTool : public QVBaseTool {
 public:
  // Closes the signed-in user's whole holding of `symbol` at market: DELETE
  // "/api/v2/holds/sell" with "symbol" (left out when absent) and the token header; success on
  // 200.
  static void holdSellWithSymbol(const std::optional<QString>& symbol, Success<QVModel> success,
                                 Failure failure, Completion completion);
};
