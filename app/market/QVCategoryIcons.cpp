/*
 * Translates a market number into an image name through two independent switches, one per place of
 * use. They share no table, so a new market needs a case in both, or one place gets the empty
 * name.
 */
#include "app/market/QVCategoryIcons.h"

namespace QVCategoryIcons {

QString rowImageName(qint64 subCategory) {
  switch (subCategory) {
    case 0:
      return QStringLiteral("search_US");
    case 1:
      return QStringLiteral("search_A");
    case 2:
      return QStringLiteral("search_HK");
    case 3:
      return QStringLiteral("search_IX");
    case 4:
      return QStringLiteral("search_wai");
    case 5:
      return QStringLiteral("search_goods");
    default:
      return {};
  }
}

QString tileImageName(qint64 subCategory) {
  switch (subCategory) {
    case 0:
      return QStringLiteral("mar_ico_US");
    case 1:
      return QStringLiteral("mar_ico_A");
    case 2:
      // Breaks the "mar_ico_" pattern of its neighbours, so these names cannot be composed from a
      // prefix and a suffix.
      return QStringLiteral("HK");
    case 3:
      return QStringLiteral("mar_ico_IX");
    case 4:
      return QStringLiteral("mar_ico_wai");
    case 5:
      return QStringLiteral("mar_ico_goods");
    default:
      return {};
  }
}

}  // namespace QVCategoryIcons
