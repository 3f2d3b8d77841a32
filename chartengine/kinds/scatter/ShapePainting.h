#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <cmath>

class QPainter;

namespace chartengine {

class IScatterChartDataSet;

// The measures every shape is drawn from: s the shape's size, h half of it, r the hole's radius,
// hole its diameter and ring the width of the band between the hole and the shape's edge.
struct ShapeMetrics {
  double size;
  double half;
  double holeRadius;
  double hole;
  double ring;

  explicit ShapeMetrics(const IScatterChartDataSet& dataSet);

  // A hole of a radius of 0 or less, or NaN, is none; one wider than the shape (a negative
  // ring) is none either, and the shape is drawn solid.
  bool hasHole() const { return hole > 0 && ring >= 0; }
};

// Drawing in the context's own stroke settings (colour, width, cap) without disturbing its fill
// state, and filling without disturbing its stroke state.
namespace ShapePainting {

void strokeRect(QPainter& context, const QRectF& rect);
void strokeEllipse(QPainter& context, const QRectF& rect);
void fillEllipse(QPainter& context, const QRectF& rect, const QColor& color);
// Sets the stroke colour and width and the butt line ends the stroked shapes are drawn with.
void setStroke(QPainter& context, const QColor& color, double width);
// The two segments a–b and c–d stroked once, one point wide in `color`.
void strokeTwoSegments(QPainter& context, const QColor& color, QPointF a, QPointF b, QPointF c,
                       QPointF d);

}  // namespace ShapePainting
}  // namespace chartengine
