/*
 * Requests one page of ranked users, the ranking being chosen by a path suffix.
 */
#include "app/api/QVRanksTool.h"

#include "app/api/QVRequestParams.h"
#include "app/api/QVUserModel.h"
#include "app/core/QVBaseTool+Requests.h"

void QVRanksTool::ranksWithType(const QString& type, std::optional<qint64> page,
                                std::optional<qint64> per_page, std::optional<qint64> offset,
                                Success<QVUsers> success, Failure failure, Completion completion) {
  net::Params parameters;
  QVRequestParams::setPaging(parameters, page, per_page, offset);
  // `type` lands directly after "ranks", so it must bring its own slash: "/win" gives
  // "/api/v2/ranks/win".
  GET<QVUsers>(QStringLiteral("/api/v2/ranks%1").arg(type), authTokenHeaders(), parameters,
               std::move(success), std::move(failure), std::move(completion));
}
