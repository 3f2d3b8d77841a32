#pragma once

#include "app/core/QVModel.h"

// One investment variety; the elements of a user's `user_cties`.
struct QVUserCty : QVModel {
  std::optional<qint64> id;
  std::optional<QString> name;
  bool select = false;  // switched on in the varieties editor; the service never sends it
};
BOOST_DESCRIBE_STRUCT(QVUserCty, (QVModel), (id, name, select))
