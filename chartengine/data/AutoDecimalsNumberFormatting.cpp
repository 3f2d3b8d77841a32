/*
 * Turns numbers into text through a replaceable formatter, and keeps an optional decimal count and
 * a flag for automatic decimals beside it. The init methods build on the setters, whose order
 * matters because installing a formatter clears the flag.
 */
#include "chartengine/data/AutoDecimalsNumberFormatting.h"

namespace chartengine {

void AutoDecimalsNumberFormatting::setFormatter(std::shared_ptr<NumberFormatter> formatter) {
  hasAutoDecimals_ = false;
  formatter_ = std::move(formatter);
}

void AutoDecimalsNumberFormatting::setDecimals(std::optional<qint64> decimals) {
  decimals_ = decimals;
  // An empty count is stored, but the formatter keeps its present digits.
  if (!decimals) return;
  if (const auto numberFormatter = formatter()) {
    // Equal minimum and maximum fix the digit count: with 2, the value 1.5 gets two fraction
    // digits.
    numberFormatter->setMinimumFractionDigits(*decimals);
    numberFormatter->setMaximumFractionDigits(*decimals);
    numberFormatter->setUsesGroupingSeparator(true);
  }
}

void AutoDecimalsNumberFormatting::initPlain() {
  setFormatter(std::make_shared<NumberFormatter>());
  setHasAutoDecimals(true);
}

void AutoDecimalsNumberFormatting::initWithFormatter(std::shared_ptr<NumberFormatter> formatter) {
  setFormatter(std::move(formatter));
}

void AutoDecimalsNumberFormatting::initWithDecimals(qint64 decimals) {
  auto numberFormatter = std::make_shared<NumberFormatter>();
  numberFormatter->setUsesGroupingSeparator(true);
  setFormatter(std::move(numberFormatter));
  // Needs the formatter already installed, since the digits are written into it.
  setDecimals(decimals);
  setHasAutoDecimals(true);
}

QString AutoDecimalsNumberFormatting::format(double value) const {
  const auto numberFormatter = formatter();
  if (!numberFormatter) return QString();
  return numberFormatter->stringFromNumber(value);
}

}  // namespace chartengine
