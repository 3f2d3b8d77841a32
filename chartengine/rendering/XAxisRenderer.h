#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <array>

#include "chartengine/rendering/AxisRendererBase.h"

namespace chartengine {

class ChartLimitLine;
class XAxis;
struct ChartTextAttributes;

// Computes and draws the x axis of an x/y chart view: the visible x range and its label values,
// the label sizes, the axis line, vertical grid lines, the labels and the axis's limit lines.
class XAxisRenderer : public AxisRendererBase {
 public:
  XAxisRenderer(std::shared_ptr<ViewPortHandler> viewPortHandler, std::shared_ptr<XAxis> xAxis,
                std::shared_ptr<Transformer> transformer);

  void computeAxisWithMin(double min, double max, bool inverted) override;
  void computeAxisValuesWithMin(double min, double max) override;
  // Writes the size of the longest label, also after rotation, into the axis.
  virtual void computeSize();

  void renderAxisLabels(QPainter* context) override;
  // The row of labels: `pos` is its y, `anchor` the point of each label (fractions of its size)
  // placed there.
  virtual void drawLabels(QPainter* context, double pos, QPointF anchor);
  virtual void drawLabel(QPainter* context, const QString& formattedLabel, double x, double y,
                         const ChartTextAttributes& attributes, QSizeF constrainedToSize,
                         QPointF anchor, double angleRadians);
  void renderAxisLine(QPainter* context) override;
  // The content rectangle widened by half a grid line on the left and the right.
  virtual QRectF gridClippingRect() const;
  void renderGridLines(QPainter* context) override;
  virtual void drawGridLine(QPainter* context, double x, double y);
  void renderLimitLines(QPainter* context) override;
  virtual void renderLimitLineLine(QPainter* context, const ChartLimitLine& limitLine,
                                   QPointF position);
  virtual void renderLimitLineLabel(QPainter* context, const ChartLimitLine& limitLine,
                                    QPointF position, double yOffset);

 private:
  std::shared_ptr<XAxis> xAxis() const;

  std::array<QPointF, 2> limitLineSegmentsBuffer_{};
};

using ChartXAxisRenderer = XAxisRenderer;

}  // namespace chartengine
