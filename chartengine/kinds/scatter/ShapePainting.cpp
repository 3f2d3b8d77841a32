/*
 * Derives the measures shared by the shape renderers from a set's size and hole radius, and wraps
 * QPainter calls that would otherwise both fill and stroke.
 */
#include "chartengine/kinds/scatter/ShapePainting.h"

#include <QPainter>
#include <array>

#include "chartengine/kinds/scatter/IScatterChartDataSet.h"
#include "chartengine/rendering/ChartPainting.h"

namespace chartengine {

// Members initialise in declaration order, and the later ones read the earlier. Size 10 with hole
// radius 3 gives half 5, hole 6 and ring 2.
ShapeMetrics::ShapeMetrics(const IScatterChartDataSet& dataSet)
    : size(dataSet.scatterShapeSize()),
      half(size * 0.5),
      holeRadius(dataSet.scatterShapeHoleRadius()),
      hole(holeRadius * 2.0),
      ring((size - hole) * 0.5) {}

namespace ShapePainting {

// drawRect would also fill with the current brush, so the brush is taken away for the call and
// then put back.
void strokeRect(QPainter& context, const QRectF& rect) {
  const QBrush brush = context.brush();
  context.setBrush(Qt::NoBrush);
  context.drawRect(rect);
  context.setBrush(brush);
}

void strokeEllipse(QPainter& context, const QRectF& rect) {
  const QBrush brush = context.brush();
  context.setBrush(Qt::NoBrush);
  context.drawEllipse(rect);
  context.setBrush(brush);
}

void fillEllipse(QPainter& context, const QRectF& rect, const QColor& color) {
  const QPen pen = context.pen();
  context.setPen(Qt::NoPen);
  context.setBrush(color);
  context.drawEllipse(rect);
  context.setPen(pen);
}

void setStroke(QPainter& context, const QColor& color, double width) {
  QPen pen = context.pen();
  pen.setColor(color);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  context.setPen(pen);
  // The copied pen still carries the old width, so the new one is applied after setPen.
  ChartPainting::setLineWidth(context, width);
}

void strokeTwoSegments(QPainter& context, const QColor& color, QPointF a, QPointF b, QPointF c,
                       QPointF d) {
  setStroke(context, color, 1.0);
  const std::array<QPointF, 4> segments = {a, b, c, d};
  // The count is of points, not segments: the four are read as the pairs a–b and c–d.
  ChartPainting::strokeLineSegments(context, segments.data(), 4);
}

}  // namespace ShapePainting
}  // namespace chartengine
