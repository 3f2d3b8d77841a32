/*
 * Turns an axis value into label text through the number formatting it inherits. Each create
 * function constructs the object and runs one initializer on it before handing it out.
 */
#include "chartengine/data/DefaultAxisValueFormatter.h"

namespace chartengine {

std::shared_ptr<DefaultAxisValueFormatter> DefaultAxisValueFormatter::create() {
  // The constructor is protected, so std::make_shared cannot reach it, while new inside a member
  // can.
  std::shared_ptr<DefaultAxisValueFormatter> formatter(new DefaultAxisValueFormatter());
  formatter->initPlain();
  return formatter;
}

std::shared_ptr<DefaultAxisValueFormatter> DefaultAxisValueFormatter::createWithFormatter(
    std::shared_ptr<NumberFormatter> numberFormatter) {
  std::shared_ptr<DefaultAxisValueFormatter> formatter(new DefaultAxisValueFormatter());
  formatter->initWithFormatter(std::move(numberFormatter));
  return formatter;
}

std::shared_ptr<DefaultAxisValueFormatter> DefaultAxisValueFormatter::createWithDecimals(
    qint64 decimals) {
  std::shared_ptr<DefaultAxisValueFormatter> formatter(new DefaultAxisValueFormatter());
  formatter->initWithDecimals(decimals);
  return formatter;
}

// The axis is not read, so it may be null.
QString DefaultAxisValueFormatter::stringForValue(double value, AxisBase*) {
  return format(value);
}

}  // namespace chartengine
