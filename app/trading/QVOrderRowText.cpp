/*
 * Maps an order's optional fields to the texts and colours of a list row. The functions are
 * independent and keep no state; each tests the order, then the fields it needs, before reading
 * them, so a partly filled order still gives a complete row. Prices share one precision lookup.
 */
#include "app/trading/QVOrderRowText.h"

#include "app/api/QVOrder.h"
#include "app/core/QVTool.h"
#include "app/market/QVQuoteText.h"

namespace QVOrderRowText {

namespace {

// Takes a reference, so callers must rule out a null order first.
int productPrecision(const QVOrder& order) {
  return order.product ? order.product->precision.value_or(0) : 0;
}

}  // namespace

QString name(const QVOrder* order) {
  if (!order || !order->product || !order->product->name) return QStringLiteral("--");
  return *order->product->name;
}

QString typeName(const QVOrder* order) {
  return order && order->ord_type_name ? *order->ord_type_name : QStringLiteral("--");
}

// A null order or an absent type reads as 0 and so gets the last colour.
QColor typeColor(const QVOrder* order) {
  const qint64 type = order ? order->ord_type.value_or(0) : 0;
  if (type == 2) return QVTool::colorWithHexString(QStringLiteral("#ff9600"));
  if (type == 3) return QVTool::colorWithHexString(QStringLiteral("#2998f5"));
  return QVTool::colorWithHexString(QStringLiteral("#ec3627"));
}

bool isBuy(const QVOrder* order) {
  return order && order->side == 1;
}

QString sideText(const QVOrder* order) {
  return isBuy(order) ? QStringLiteral("买") : QStringLiteral("卖");
}

// The placeholder covers both an absent time and one that does not parse.
QString timeText(const QVOrder* order) {
  if (!order || !order->last_updated) return QStringLiteral(" -- ");
  const QDateTime date = QVTool::dateMDWithString(*order->last_updated);
  if (!date.isValid()) return QStringLiteral(" -- ");
  return QVTool::monthAndDayStringFormatWithData(date);
}

QString quantityText(const QVOrder* order) {
  return order && order->qty ? QVQuoteText::plainNumber(*order->qty) : QStringLiteral("--");
}

// With price 1.5 and stop_px 1.4, type 2 formats 1.5 and type 3 formats 1.4. An absent price of
// either kind is formatted as 0, not as the placeholder.
QString priceText(const QVOrder* order) {
  if (!order || !order->product) return QStringLiteral("--");
  const qint64 type = order->ord_type.value_or(0);
  if (type == 2) return QVTool::getRoundFloat(order->price.value_or(0), productPrecision(*order));
  if (type == 3) return QVTool::getRoundFloat(order->stop_px.value_or(0), productPrecision(*order));
  return QStringLiteral("--");
}

QString statusText(const QVOrder* order) {
  return order && order->status_name ? *order->status_name : QStringLiteral("--");
}

QString filledText(const QVOrder* order) {
  return order && order->filled ? QVQuoteText::plainNumber(*order->filled) : QStringLiteral("--");
}

// Needs no product, unlike priceText(): without one the average is formatted with precision 0.
QString averagePriceText(const QVOrder* order) {
  if (!order || !order->avg_px) return QStringLiteral(" -- ");
  return QVTool::getRoundFloat(*order->avg_px, productPrecision(*order));
}

}  // namespace QVOrderRowText
