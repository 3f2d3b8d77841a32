#pragma once

#include <QString>
#include <optional>

#include "app/core/QVBaseTool.h"

struct QVUsers;

// The master rankings: GET "/api/v2/ranks" followed by `type` ("" ranks by the month's profit,
// "/win" by the overall win rate), one page of masters with the signed-in user's token when
// there is one (the answer's `follow` is then the viewer's).
class QVRanksTool : public QVBaseTool {
 public:
  static void ranksWithType(const QString& type, std::optional<qint64> page,
                            std::optional<qint64> per_page, std::optional<qint64> offset,
                            Success<QVUsers> success, Failure failure, Completion completion);
};
