#pragma once

#include "chartengine/kinds/bar/BarChartRenderer.h"

namespace chartengine {

// Draws the bars of a horizontal bar chart: each bar spans its values horizontally (from 0, the
// y phase applied to its outer end) and x ± barWidth / 2 vertically, given to the side's
// transformer as (entry y, entry x). Entries in ascending x run up the screen, so a bar wholly
// below the content is skipped and the first wholly above it ends a pass. Shadows are bands
// across the full content width (the bars are not filled with the shadow colour); labels stand
// 5 points beyond or inside the bar ends, vertically centred on the bar; value labels depend on
// the vertical zoom. Buffers, colours, outlines and the walked count are the bar renderer's.
class HorizontalBarChartRenderer : public BarChartRenderer {
 public:
  HorizontalBarChartRenderer(std::weak_ptr<BarChartDataProvider> dataProvider,
                             std::shared_ptr<Animator> animator,
                             std::shared_ptr<ViewPortHandler> viewPortHandler);

  void drawValues(QPainter* context) override;
  // Fewer entries than the provider's maximum visible count at the current vertical zoom.
  bool isDrawingValuesAllowed(const ChartDataProvider* dataProvider) const override;
  // The highlight rectangle spans y1 … y2 horizontally, both ends scaled by the y phase.
  void prepareBarHighlight(double x, double y1, double y2, double barWidthHalf,
                           const Transformer& trans, QRectF& rect) override;
  // drawX is the rectangle's vertical middle and drawY its right edge; the view reads them back
  // exchanged as the marker position.
  void setHighlightDrawPos(Highlight& highlight, const QRectF& barRect) override;

 protected:
  // Bars span their values horizontally and x ± half vertically; the first wholly above the
  // content ends a pass, those wholly below it are skipped.
  QRectF valueRect(double x, double half, double base, double end) const override;
  QRectF shadowValueRect(double x, double half) const override;
  void stretchOverContent(QRectF& band, const ViewPortHandler& handler) const override;
  bool fillsBarsWithShadow() const override { return false; }
  bool isBeforeContent(const ViewPortHandler& handler, const QRectF& bar) const override;
  bool isPastContent(const ViewPortHandler& handler, const QRectF& bar) const override;
};

}  // namespace chartengine
