#pragma once

#include <memory>
#include <vector>

#include "app/core/QVModel.h"

// One invited user.
struct QVInvide : QVModel {
  std::optional<qint64> id;
  std::optional<QString> name;
  std::optional<double> invited_amount;  // the reward this invitee brought
  std::optional<QString> avatar_url;
  std::optional<qint64> real;
  std::optional<qint64> status;  // 1 valid, -1 invalid, anything else still being processed
  std::optional<QString> created_at;
};
BOOST_DESCRIBE_STRUCT(QVInvide, (QVModel),
                      (id, name, invited_amount, avatar_url, real, status, created_at))

struct QVInvides : QVModel {
  std::vector<std::shared_ptr<QVInvide>> users;
};
BOOST_DESCRIBE_STRUCT(QVInvides, (QVModel), (users))
