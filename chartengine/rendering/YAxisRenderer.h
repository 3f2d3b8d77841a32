#pragma once

#include <QPointF>
#include <QRectF>
#include <array>
#include <vector>

#include "chartengine/data/ChartTextAttributes.h"
#include "chartengine/rendering/AxisRendererBase.h"

namespace chartengine {

class YAxis;

// Draws one y axis of an x/y chart view: the axis line, horizontal grid lines, the zero line,
// the column of labels and the axis's limit lines.
class YAxisRenderer : public AxisRendererBase {
 public:
  YAxisRenderer(std::shared_ptr<ViewPortHandler> viewPortHandler, std::shared_ptr<YAxis> yAxis,
                std::shared_ptr<Transformer> transformer);

  void renderAxisLine(QPainter* context) override;
  // The view points of the label values (only their y counts).
  virtual std::vector<QPointF> entryPixelPositions() const;
  // The content rectangle widened by half a grid line at the top and the bottom.
  virtual QRectF gridClippingRect() const;
  void renderGridLines(QPainter* context) override;
  virtual void drawGridLine(QPainter* context, QPointF position);
  virtual void drawZeroLine(QPainter* context);
  void renderLimitLines(QPainter* context) override;
  void renderAxisLabels(QPainter* context) override;
  // The labels in a column at `fixedX`, each `offset` below its value's y.
  virtual void drawYAxisLabels(QPainter* context, double fixedX,
                               const std::vector<QPointF>& positions, double offset,
                               NSTextAlignment alignment);

 private:
  std::shared_ptr<YAxis> yAxis() const;

  std::array<QPointF, 2> limitLineSegmentsBuffer_{};
};

using ChartYAxisRenderer = YAxisRenderer;

}  // namespace chartengine
