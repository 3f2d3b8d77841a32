#pragma once

#include <QColor>
#include <QString>
#include <optional>

struct QVOrder;

// What the two order rows of the trading tab show of an order (the pending-order row and the
// order-history row). Every function takes a null order and answers its placeholder.
namespace QVOrderRowText {

// The product's name; "--" without a product or a name.
QString name(const QVOrder* order);
// The order type's name as sent; "--" when absent.
QString typeName(const QVOrder* order);
// The badge's colour by order type: "#ff9600" limit (2), "#2998f5" stop (3), "#ec3627" else.
QColor typeColor(const QVOrder* order);
// Only side 1 is a buy; every other side, none included, is shown as a sell.
bool isBuy(const QVOrder* order);
QString sideText(const QVOrder* order);
// `last_updated`, a local "yyyy-MM-dd HH:mm:ss", as "MM-dd HH:mm:ss"; " -- " when absent or not
// in that form.
QString timeText(const QVOrder* order);
// The plain decimal text of `qty` (QVQuoteText::plainNumber; "--" when absent).
QString quantityText(const QVOrder* order);
// The limit price (type 2) or stop price (type 3) with the product's precision (0 without
// one); "--" for other types and without a product.
QString priceText(const QVOrder* order);
// `status_name` as sent; "--" when absent.
QString statusText(const QVOrder* order);
// The plain decimal text of `filled` ("--" when absent).
QString filledText(const QVOrder* order);
// `avg_px` with the product's precision (0 without a product or precision); " -- " when absent.
QString averagePriceText(const QVOrder* order);

}  // namespace QVOrderRowText
