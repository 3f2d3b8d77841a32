#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/core/QVModel.h"

// One movement of the account's money, named as the server names its kind and state.
struct QVAccountTransaction : QVModel {
  std::optional<qint64> id;
  std::optional<qint64> xcfd_id;
  std::optional<double> total_sum;  // signed
  std::optional<QString> asset;
  std::optional<QString> transaction_type_name;
  std::optional<QString> status_name;
  std::optional<QString> time;
  std::optional<QString> remark;
};
BOOST_DESCRIBE_STRUCT(QVAccountTransaction, (QVModel),
                      (id, xcfd_id, total_sum, asset, transaction_type_name, status_name, time,
                       remark))

struct QVAccountTransactions : QVModel {
  std::vector<std::shared_ptr<QVAccountTransaction>> transactions;
};
BOOST_DESCRIBE_STRUCT(QVAccountTransactions, (QVModel), (transactions))
