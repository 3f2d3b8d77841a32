#pragma once

#include <memory>
#include <vector>

#include "app/core/QVModel.h"

// One bonus task. symbol: "reg", "login_app", "info", "trade", "share" or another kind.
struct QVUserTask : QVModel {
  std::optional<QString> symbol;
  std::optional<QString> name;
  std::optional<double> amount;  // the bonus in dollars
  bool status = false;           // done
};
BOOST_DESCRIBE_STRUCT(QVUserTask, (QVModel), (symbol, name, amount, status))

struct QVUserBonusTasks : QVModel {
  std::vector<std::shared_ptr<QVUserTask>> tasks;
};
BOOST_DESCRIBE_STRUCT(QVUserBonusTasks, (QVModel), (tasks))
