/*
 * Turns an entry's value into label text through inherited number formatting. The create functions
 * differ in the initializer they run, which finishes before the caller gets the object.
 */
#include "chartengine/data/DefaultValueFormatter.h"

namespace chartengine {

std::shared_ptr<DefaultValueFormatter> DefaultValueFormatter::create() {
  std::shared_ptr<DefaultValueFormatter> formatter(new DefaultValueFormatter());
  formatter->initPlain();
  return formatter;
}

std::shared_ptr<DefaultValueFormatter> DefaultValueFormatter::createWithFormatter(
    std::shared_ptr<NumberFormatter> numberFormatter) {
  // The shared pointer owns the object before the initializer runs, so an exception there still
  // frees it.
  std::shared_ptr<DefaultValueFormatter> formatter(new DefaultValueFormatter());
  formatter->initWithFormatter(std::move(numberFormatter));
  return formatter;
}

std::shared_ptr<DefaultValueFormatter> DefaultValueFormatter::createWithDecimals(qint64 decimals) {
  std::shared_ptr<DefaultValueFormatter> formatter(new DefaultValueFormatter());
  formatter->initWithDecimals(decimals);
  return formatter;
}

// Entry, data set index and view port handler are not read, so both pointers may be null.
QString DefaultValueFormatter::stringForValue(double value, const std::shared_ptr<ChartDataEntry>&,
                                              qint64, ViewPortHandler*) {
  return format(value);
}

}  // namespace chartengine
