#pragma once

#include <QString>
#include <QtGlobal>

// The picture of a product's market (its sub_category, 0 to 5) in the search rows and in the
// recommendation tiles; the empty name for any other market.
namespace QVCategoryIcons {

QString rowImageName(qint64 subCategory);
QString tileImageName(qint64 subCategory);

}  // namespace QVCategoryIcons
