#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "app/api/QVUserModel.h"
#include "app/core/QVModel.h"

// One trading competition. `state` is kept as the service sent it: 0 not started, 1 running,
// -1 ended; the list leaves any other value out. The ranking (`trading_competition_users`, best
// first) is empty while nobody ranks, and when the key is absent.
struct QVTradingCompetition : QVModel {
  std::optional<qint64> id;
  std::optional<QString> title;
  std::optional<QString> begin_dt;  // "yyyy-MM-dd"
  std::optional<QString> end_dt;    // "yyyy-MM-dd"
  std::optional<double> state;
  std::optional<QString> image_url;
  std::optional<QString> summary;  // an HTML fragment
  std::vector<std::shared_ptr<QVUserModel>> trading_competition_users;
};
BOOST_DESCRIBE_STRUCT(QVTradingCompetition, (QVModel),
                      (id, title, begin_dt, end_dt, state, image_url, summary,
                       trading_competition_users))

// The competition list, in the service's order.
struct QVTradingCompetitions : QVModel {
  std::vector<std::shared_ptr<QVTradingCompetition>> trading_competitions;
};
BOOST_DESCRIBE_STRUCT(QVTradingCompetitions, (QVModel), (trading_competitions))

// One competition with its ranking.
struct QVTradingCompetitionModel : QVModel {
  std::shared_ptr<QVTradingCompetition> trading_competition;
};
BOOST_DESCRIBE_STRUCT(QVTradingCompetitionModel, (QVModel), (trading_competition))
