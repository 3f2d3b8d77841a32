#include "app/market/QVQuoteText.h"

#include <array>
#include <charconv>
#include <cmath>

#include "app/api/QVProduct.h"
#include "app/core/QVTool.h"

namespace QVQuoteText {

QString plainNumber(double value) {
  if (!std::isfinite(value)) return QVTool::getRoundFloat(value, 0);
  std::array<char, 64> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  if (error != std::errc()) return {};
  return QString::fromLatin1(buffer.data(), end - buffer.data());
}

QString priceText(const QVProduct& product) {
  if (!product.current_price) return QStringLiteral("NA");
  if (product.precision && *product.precision > 0)
    return QVTool::getRoundFloat(*product.current_price, *product.precision);
  return plainNumber(*product.current_price);
}

Change changeText(const QVProduct& product) {
  if (!product.change_in_percent) return {QStringLiteral("NA"), Qt::black};
  const double change = *product.change_in_percent;
  const QString number = QVTool::getRoundFloat(change, 2);
  if (change > 0) return {QStringLiteral("+%1%").arg(number), QVTool::redColor()};
  return {number + u'%', QVTool::greenColor()};
}

}  // namespace QVQuoteText
