/*
 * Builds lists of chart entries from plain numbers, in the order given and without sorting, and
 * turns messages into patterns for death tests.
 */
#pragma once

#include <QRegularExpression>
#include <string>
#include <vector>

#include "chartengine/data/ChartDataEntry.h"

namespace chartengine {
namespace chartdata_test {

// Each y is ten times its x: {1, 2} gives the points (1, 10) and (2, 20).
inline std::vector<ChartDataEntryPtr> entriesAt(const std::vector<double>& xs) {
  std::vector<ChartDataEntryPtr> entries;
  for (double x : xs)
    entries.push_back(ChartDataEntry::createWithX(x, x * 10));
  return entries;
}

inline std::vector<ChartDataEntryPtr> points(const std::vector<std::pair<double, double>>& xy) {
  std::vector<ChartDataEntryPtr> entries;
  for (const auto& [x, y] : xy)
    entries.push_back(ChartDataEntry::createWithX(x, y));
  return entries;
}

// The message as a death-test pattern that matches it literally.
inline std::string literally(const char* message) {
  // Without escaping, characters such as dots and brackets would act as pattern syntax.
  return QRegularExpression::escape(QString::fromUtf8(message)).toStdString();
}

}  // namespace chartdata_test
}  // namespace chartengine
