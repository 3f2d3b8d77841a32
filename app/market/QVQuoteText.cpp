/*
 * Turns a product's quote values into display text, leaving the number formatting itself to
 * QVTool.
 */
#include "app/market/QVQuoteText.h"

#include "app/api/QVProduct.h"
#include "app/core/QVTool.h"

namespace QVQuoteText {

QString plainNumber(double value) {
  return QVTool::plainNumber(value);
}

QString priceText(const QVProduct& product) {
  if (!product.current_price) return QStringLiteral("NA");
  return QVTool::priceText(*product.current_price, product.precision);
}

Change changeText(const QVProduct& product) {
  if (!product.change_in_percent) return {QStringLiteral("NA"), Qt::black};
  const double change = *product.change_in_percent;
  const QString number = QVTool::getRoundFloat(change, 2);
  // The test uses the unrounded change, so 0.004 still takes this branch and reads "+0.00%"; a
  // negative number brings its own minus sign.
  if (change > 0) return {QStringLiteral("+%1%").arg(number), QVTool::redColor()};
  return {number + u'%', QVTool::greenColor()};
}

}  // namespace QVQuoteText
