/*
 * Describes a verified identity and the wrapper whose one field matches the key "identity" around
 * it.
 */
#pragma once

#include <memory>

#include "app/core/QVModel.h"

// A verified real name.
struct QVIdentity : QVModel {
  std::optional<qint64> id;
  std::optional<QString> name;
  std::optional<QString> id_num;
  std::optional<QString> created_at;
};
BOOST_DESCRIBE_STRUCT(QVIdentity, (QVModel), (id, name, id_num, created_at))

struct QVIdentityModel : QVModel {
  // Null until an identity is filled in, so check it before use.
  std::shared_ptr<QVIdentity> identity;
};
BOOST_DESCRIBE_STRUCT(QVIdentityModel, (QVModel), (identity))
