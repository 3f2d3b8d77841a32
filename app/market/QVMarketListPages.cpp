/*
 * Defines quote lists that differ only in a constant record passed to the shared base class, which
 * does the loading, drawing and tap handling; the constructors add nothing of their own.
 */
#include "app/market/QVMarketListPages.h"

namespace {

// sub_category, posts the stock reload, bottom inset, column header, unlocks the pager.
constexpr QVMarketListKind kStockA{1, true, 103, false, false};
constexpr QVMarketListKind kStockHK{2, true, 103, false, false};
constexpr QVMarketListKind kStockUSA{0, true, 103, false, false};
constexpr QVMarketListKind kStockIndex{3, true, 103, false, false};
// Unlike the stock lists, this one and kGoods draw a column header and leave 49 points at the
// bottom; only this one lets row 0 unlock the pager.
constexpr QVMarketListKind kForeign{4, false, 49, true, true};
constexpr QVMarketListKind kGoods{5, false, 49, true, false};

}  // namespace

QVMarketStockAViewController::QVMarketStockAViewController()
    : QVMarketListViewController(kStockA) {}
QVMarketStockHKViewController::QVMarketStockHKViewController()
    : QVMarketListViewController(kStockHK) {}
QVMarketStockUSAViewController::QVMarketStockUSAViewController()
    : QVMarketListViewController(kStockUSA) {}
QVMarketStockIndexViewController::QVMarketStockIndexViewController()
    : QVMarketListViewController(kStockIndex) {}
QVMarketForeignViewController::QVMarketForeignViewController()
    : QVMarketListViewController(kForeign) {}
QVMarketGoodsViewController::QVMarketGoodsViewController() : QVMarketListViewController(kGoods) {}
