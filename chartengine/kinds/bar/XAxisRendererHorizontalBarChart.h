#pragma once

#include <array>

#include "chartengine/rendering/XAxisRenderer.h"

namespace chartengine {

class BarChartDataProvider;

// The x axis of a horizontal bar chart, which runs up the side of the content: the range of
// label values comes from the content's bottom and top edges, the labels stand in a column
// beside the content (the "top" positions on the right, the "bottom" ones on the left, both
// with topAndBottom, right first) centred on their values' heights, and grid and limit lines
// run across the content. The transformer is the chart's left one: an x value v given as the
// pair (0, v) yields its height. Labels need the chart's data; the chart is held weakly.
class XAxisRendererHorizontalBarChart : public XAxisRenderer {
 public:
  XAxisRendererHorizontalBarChart(std::shared_ptr<ViewPortHandler> viewPortHandler,
                                  std::shared_ptr<XAxis> xAxis,
                                  std::shared_ptr<Transformer> transformer,
                                  std::weak_ptr<BarChartDataProvider> chart);

  virtual std::shared_ptr<BarChartDataProvider> chart() const { return chart_.lock(); }
  virtual void setChart(std::weak_ptr<BarChartDataProvider> chart) { chart_ = std::move(chart); }

  // When zoomed in (and the content wider than 10 points) the range is read off the content's
  // left edge, bottom to top (top to bottom when inverted).
  void computeAxisWithMin(double min, double max, bool inverted) override;
  // labelWidth floor(w + 3.5 × xOffset), labelHeight h, and the rotated box rounded, its width
  // padded like labelWidth; (w, h) is the longest label's size.
  void computeSize() override;
  void renderAxisLabels(QPainter* context) override;
  // One column of labels with its edge at x `pos`; `anchor` places each label (fractions of its
  // size) on (pos, its value's height). A label shows its uncentred value's text.
  void drawLabels(QPainter* context, double pos, QPointF anchor) override;
  using XAxisRenderer::drawLabel;
  virtual void drawLabel(QPainter* context, const QString& formattedLabel, double x, double y,
                         const ChartTextAttributes& attributes, QPointF anchor,
                         double angleRadians);
  // The content rectangle made taller by a grid line's width.
  QRectF gridClippingRect() const override;
  // A line across the content at height y, when y is within the content.
  void drawGridLine(QPainter* context, double x, double y) override;
  void renderAxisLine(QPainter* context) override;
  void renderLimitLines(QPainter* context) override;

 private:
  std::shared_ptr<XAxis> horizontalXAxis() const;

  std::weak_ptr<BarChartDataProvider> chart_;
  std::array<QPointF, 2> limitLineSegmentsBuffer_{};
};

}  // namespace chartengine
