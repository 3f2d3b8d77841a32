#pragma once

#include <memory>
#include <vector>

#include "app/api/QVCity.h"
#include "app/core/QVModel.h"

// One province with its cities, in the service's order.
struct QVProvince : QVModel {
  std::optional<qint64> id;
  std::optional<QString> title;
  std::vector<std::shared_ptr<QVCity>> cities;
  bool selected = false;  // the area picker's mark; the service never sends it

  bool isSelected() const { return selected; }
};
BOOST_DESCRIBE_STRUCT(QVProvince, (QVModel), (id, title, cities, selected))

struct QVProvinces : QVModel {
  std::vector<std::shared_ptr<QVProvince>> provinces;
};
BOOST_DESCRIBE_STRUCT(QVProvinces, (QVModel), (provinces))

struct QVProvinceModel : QVModel {
  std::shared_ptr<QVProvince> province;
};
BOOST_DESCRIBE_STRUCT(QVProvinceModel, (QVModel), (province))
