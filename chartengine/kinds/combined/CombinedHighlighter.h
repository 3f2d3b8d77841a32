#pragma once

#include "chartengine/data/ChartHighlighter.h"

namespace chartengine {

class BarHighlighter;
class BarChartDataProvider;

// The highlighter of combined charts (exposed as CombinedChartHighlighter): the nearest entry
// over all sub-data by Euclidean distance, each candidate tagged with its sub-data's position in
// allData as its data index. Bars go through a bar highlighter first (so a stacked bar yields
// its touched segment), which exists when the chart had bar data when this highlighter was
// made; bar data added later is highlighted per data set like the other kinds.
class CombinedHighlighter : public ChartHighlighter {
 public:
  CombinedHighlighter(std::weak_ptr<ChartDataProvider> chart,
                      const std::shared_ptr<BarChartDataProvider>& barDataProvider);

  virtual std::shared_ptr<BarHighlighter> barHighlighter() const { return barHighlighter_; }

  Highlights getHighlightsWithXValue(double xValue, double x, double y) override;

 private:
  std::shared_ptr<BarHighlighter> barHighlighter_;
};

using CombinedChartHighlighter = CombinedHighlighter;

}  // namespace chartengine
