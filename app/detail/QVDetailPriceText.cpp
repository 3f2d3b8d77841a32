#include "app/detail/QVDetailPriceText.h"

#include "app/core/QVTool.h"
#include "app/market/QVQuoteText.h"

namespace QVDetailPriceText {

bool hasDecimals(const std::optional<int>& precision) {
  return precision && *precision > 0;
}

QString priceText(const std::optional<double>& value, const std::optional<int>& precision) {
  if (!value) return QStringLiteral("--");
  if (hasDecimals(precision)) return QVTool::getRoundFloat(*value, *precision);
  return QVQuoteText::plainNumber(*value);
}

}  // namespace QVDetailPriceText
