#pragma once

#include <array>

#include "chartengine/rendering/YAxisRenderer.h"

namespace chartengine {

// A y axis of a horizontal bar chart, which runs along the content's top edge (the left axis)
// or its bottom edge (the right axis): the range of label values comes from the content's left
// and right edges, the labels stand in a row above or below the content centred on their values,
// and grid, zero and limit lines run down the content. The label position inside or outside the
// chart does not move the row.
class YAxisRendererHorizontalBarChart : public YAxisRenderer {
 public:
  YAxisRendererHorizontalBarChart(std::shared_ptr<ViewPortHandler> viewPortHandler,
                                  std::shared_ptr<YAxis> yAxis,
                                  std::shared_ptr<Transformer> transformer);

  // When zoomed in (and the content taller than 10 points) the range is read off the content's
  // top edge, left to right (right to left when inverted). Nothing without a transformer.
  void computeAxisWithMin(double min, double max, bool inverted) override;
  void renderAxisLabels(QPainter* context) override;
  // One label per entry that has a position, centred on the position's x, its top at
  // fixedPosition − offset; the last entry has none unless the axis draws its top label.
  virtual void drawYLabels(QPainter* context, double fixedPosition,
                           const std::vector<QPointF>& positions, double offset);
  // The view points of the label values (only their x counts).
  std::vector<QPointF> entryPixelPositions() const override;
  // The content rectangle made wider by a grid line's width.
  QRectF gridClippingRect() const override;
  // A line down the content at the position's x.
  void drawGridLine(QPainter* context, QPointF position) override;
  // A line down the content one point left of value 0, clipped to the content narrowed by the
  // line's width; nothing without a zero-line colour.
  void drawZeroLine(QPainter* context) override;
  void renderAxisLine(QPainter* context) override;
  void renderLimitLines(QPainter* context) override;

 private:
  std::shared_ptr<YAxis> horizontalYAxis() const;

  std::array<QPointF, 2> limitLineSegmentsBuffer_{};
};

}  // namespace chartengine
