#pragma once

#include <QtGlobal>

#include "app/core/QVBaseTool.h"

struct QVTradingCompetitionModel;
struct QVTradingCompetitions;

// The trading competitions: public requests, sent without the token header.
class QVMatchTool : public QVBaseTool {
 public:
  // GET "/api/v2/trading_competitions" with "page", "per_page" and "offset", always all three.
  static void tradingCompetitionsWithPage(qint64 page, qint64 per_page, qint64 offset,
                                          Success<QVTradingCompetitions> success, Failure failure,
                                          Completion completion);
  // GET "/api/v2/trading_competitions/<id>": one competition with its ranking.
  static void tradingCompetitionsWithId(qint64 id, Success<QVTradingCompetitionModel> success,
                                        Failure failure, Completion completion);
};
