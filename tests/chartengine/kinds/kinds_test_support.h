#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "chartengine/kinds/bar/BarChartData.h"
#include "chartengine/kinds/bar/BarChartDataEntry.h"
#include "chartengine/kinds/bar/BarChartDataSet.h"
// Readable texts in failure messages.
#include "tests/chartengine/views/chart_test_support.h"

namespace chartengine {
namespace kinds_test {

// Plain bars at x = 0, 1, 2, ... with the given heights.
inline std::shared_ptr<BarChartDataSet> plainBars(const std::vector<double>& ys,
                                                  double firstX = 0) {
  std::vector<ChartDataEntryPtr> entries;
  for (size_t i = 0; i < ys.size(); ++i)
    entries.push_back(BarChartDataEntry::createWithX(firstX + static_cast<double>(i), ys[i]));
  return BarChartDataSet::createWithValues(std::move(entries), QStringLiteral("bars"));
}

// Stacked bars at x = 0, 1, 2, ... with the given stacks.
inline std::shared_ptr<BarChartDataSet> stackedBars(
    const std::vector<std::vector<double>>& stacks) {
  std::vector<ChartDataEntryPtr> entries;
  for (size_t i = 0; i < stacks.size(); ++i)
    entries.push_back(BarChartDataEntry::createWithX(static_cast<double>(i), stacks[i]));
  return BarChartDataSet::createWithValues(std::move(entries), QStringLiteral("stacks"));
}

// The (from, to) pairs of an entry's ranges; empty without ranges.
inline std::vector<std::pair<double, double>> spans(const BarChartDataEntry& entry) {
  std::vector<std::pair<double, double>> result;
  if (!entry.ranges()) return result;
  for (const Range& range : *entry.ranges())
    result.emplace_back(range.from(), range.to());
  return result;
}

}  // namespace kinds_test
}  // namespace chartengine
