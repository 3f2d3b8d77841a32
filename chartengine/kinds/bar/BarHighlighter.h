#pragma once

#include <optional>
#include <vector>

#include "chartengine/data/ChartHighlighter.h"
#include "chartengine/data/Range.h"

namespace chartengine {

class IBarChartDataSet;

// The highlighter of vertical bar charts (exposed as BarChartHighlighter). It differs from the
// x/y highlighter in three ways:
// - the candidate nearest the touch is chosen by horizontal distance alone, so a touch far
//   above a bar still selects it (while closer than the chart's maximum highlight distance);
// - in a stacked data set the winner is resolved to the touched segment: its stack index,
//   the top of that segment as its pixel, the whole stack's sum as its y and data index 0;
// - its candidates come from the chart's bar data only.
class BarHighlighter : public ChartHighlighter {
 public:
  explicit BarHighlighter(std::weak_ptr<ChartDataProvider> chart);

  std::shared_ptr<Highlight> getHighlightWithX(double x, double y) override;
  // The segment of the entry nearest xValue that yValue falls in; `high` itself for a plain bar
  // among stacked ones; null without a bar entry there or without ranges.
  virtual std::shared_ptr<Highlight> getStackedHighlightWithHigh(
      const std::shared_ptr<Highlight>& high, const IBarChartDataSet& set, double xValue,
      double yValue);
  // The first range holding the value (its lower end excluded); past the last range the last
  // index; below, between or without ranges 0.
  virtual qint64 getClosestStackIndexWithRanges(const std::optional<std::vector<Range>>& ranges,
                                                double value);
  double getDistanceWithX1(double x1, double y1, double x2, double y2) override;
  // The chart's bar data.
  std::shared_ptr<ChartData> data() const override;
};

using BarChartHighlighter = BarHighlighter;

}  // namespace chartengine
