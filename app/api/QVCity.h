#pragma once

#include "app/core/QVModel.h"

// One city of the region list; also the `city` of a user.
struct QVCity : QVModel {
  std::optional<qint64> id;
  std::optional<QString> title;
  std::optional<qint64> province_id;
  std::optional<QString> province_title;
  bool selected = false;  // the area picker's mark; the service never sends it

  bool isSelected() const { return selected; }
};
BOOST_DESCRIBE_STRUCT(QVCity, (QVModel), (id, title, province_id, province_title, selected))
