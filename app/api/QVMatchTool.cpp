/*
 * Reads the trading competitions, either a page of them or a single one by id. Both methods pass
 * empty headers, so they work without a signed-in user, and both start from the same base path.
 */
#include "app/api/QVMatchTool.h"

#include "app/api/QVRequestParams.h"
#include "app/api/QVTradingCompetition.h"
#include "app/core/QVBaseTool+Requests.h"

namespace {

const QString kCompetitions = QStringLiteral("/api/v2/trading_competitions");

}  // namespace

void QVMatchTool::tradingCompetitionsWithPage(qint64 page, qint64 per_page, qint64 offset,
                                              Success<QVTradingCompetitions> success,
                                              Failure failure, Completion completion) {
  net::Params parameters;
  QVRequestParams::setPaging(parameters, page, per_page, offset);
  GET<QVTradingCompetitions>(kCompetitions, {}, parameters, std::move(success), std::move(failure),
                             std::move(completion));
}

void QVMatchTool::tradingCompetitionsWithId(qint64 id, Success<QVTradingCompetitionModel> success,
                                            Failure failure, Completion completion) {
  // The id becomes the last path segment, so 7 asks for "/api/v2/trading_competitions/7" and no
  // parameters are needed.
  GET<QVTradingCompetitionModel>(kCompetitions + u'/' + QString::number(id), {}, {},
                                 std::move(success), std::move(failure), std::move(completion));
}
