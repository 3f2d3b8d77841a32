#pragma once

#include "chartengine/kinds/bar/BarHighlighter.h"

namespace chartengine {

// The highlighter of horizontal bar charts (exposed as HorizontalBarChartHighlighter). The view
// hands it touch points with their coordinates exchanged: `getHighlightWithX(a, b)` means the
// touch at view point (b, a). Candidates are placed at (entry y, entry x) through the side's
// transformer and chosen by vertical distance alone; stacked bars resolve to their touched
// segment as on vertical charts. Data that is not bar data never highlights.
class HorizontalBarHighlighter : public BarHighlighter {
 public:
  explicit HorizontalBarHighlighter(std::weak_ptr<ChartDataProvider> chart);

  std::shared_ptr<Highlight> getHighlightWithX(double x, double y) override;
  std::shared_ptr<Highlight> buildHighlightWithDataSet(const IChartDataSetPtr& set,
                                                       qint64 dataSetIndex, double xValue,
                                                       ChartDataSetRounding rounding) override;
  double getDistanceWithX1(double x1, double y1, double x2, double y2) override;
};

using HorizontalBarChartHighlighter = HorizontalBarHighlighter;

}  // namespace chartengine
