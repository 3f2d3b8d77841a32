#pragma once

#include "chartengine/kinds/bar/BarChartView.h"

namespace chartengine {

// A bar chart turned on its side: entry x runs up the screen and entry y from left to right,
// so bars grow left or right from the zero line. The left y axis runs along the top edge and
// the right one along the bottom edge, the x axis stands at the left and/or right edge. It
// keeps the bar chart's data, flags, grouping and ranges, and exchanges the two screen
// directions in its offsets, value matrices, visible ranges (a range along x limits the
// vertical zoom), touches (handed to its highlighter with the coordinates exchanged), marker
// position and pans (which run along y).
class HorizontalBarChartView : public BarChartView {
 public:
  explicit HorizontalBarChartView(const QRectF& frame = {});

  bool isHorizontalBarChart() const override { return true; }

  // The y axes claim height (left at the top, right at the bottom), the x axis claims its
  // labels' rotated width on the side its labels stand.
  void calculateOffsets() override;
  void prepareValuePxMatrix() override;
  std::shared_ptr<Highlight> getHighlightByTouchPoint(QPointF point) override;
  // (drawY, drawX): the bar's right edge at its vertical middle.
  QPointF getMarkerPositionWithHighlight(const Highlight& highlight) override;
  QRectF getBarBounds(const std::shared_ptr<BarChartDataEntry>& entry) const override;
  // The point (entry y, entry x) through the side's transformer.
  QPointF getPosition(const ChartDataEntry& entry, AxisDependency axis) const override;
  // The x values at the content's bottom and top edges, within the x axis's range.
  double lowestVisibleX() const override;
  double highestVisibleX() const override;

  void setVisibleXRangeMaximum(double maxXRange) override;
  void setVisibleXRangeMinimum(double minXRange) override;
  void setVisibleXRangeWithMinXRange(double minXRange, double maxXRange) override;
  void setVisibleYRangeMaximum(double maxYRange, AxisDependency axis) override;
  void setVisibleYRangeMinimum(double minYRange, AxisDependency axis) override;
  void setVisibleYRangeWithMinYRange(double minYRange, double maxYRange,
                                     AxisDependency axis) override;

 protected:
  void initialize() override;
};

}  // namespace chartengine
