#pragma once

#include <memory>
#include <vector>

#include "app/api/QVUserCty.h"
#include "app/core/QVModel.h"

// Every investment variety, in the service's order.
struct QVUserCties : QVModel {
  std::vector<std::shared_ptr<QVUserCty>> user_cties;
};
BOOST_DESCRIBE_STRUCT(QVUserCties, (QVModel), (user_cties))
