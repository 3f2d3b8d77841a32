#pragma once

#include <QString>
#include <optional>

// The price texts of the product screen's header.
namespace QVDetailPriceText {

// A price with the product's decimals: "--" without a value; with a precision above 0, that
// many decimals (computed in double); with none, 0 or a negative one, the number's plain
// description.
QString priceText(const std::optional<double>& value, const std::optional<int>& precision);

// Whether `precision` asks for decimals at all (present and above 0).
bool hasDecimals(const std::optional<int>& precision);

}  // namespace QVDetailPriceText
