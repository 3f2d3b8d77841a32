#pragma once

#include <QPainterPath>
#include <memory>
#include <vector>

#include "platform/ui/layers/layer.h"

namespace ui {

// A layer that draws a path: filled, then stroked, in its bounds space. As a mask its filled
// area is what shows; sub-paths wound the other way (or any overlap under the even-odd rule)
// cut holes.
class ShapeLayer : public Layer {
 public:
  enum class FillRule { NonZero, EvenOdd };
  enum class LineCap { Butt, Round, Square };
  enum class LineJoin { Miter, Round, Bevel };

  static std::shared_ptr<ShapeLayer> create();

  const QPainterPath& path() const { return path_; }
  void setPath(const QPainterPath& path);
  FillRule fillRule() const { return fillRule_; }
  void setFillRule(FillRule rule);

  // Invalid colour = no fill / no stroke. The fill is black and the stroke absent at creation.
  QColor fillColor() const { return model().fillColor; }
  void setFillColor(const QColor& color);
  QColor strokeColor() const { return model().strokeColor; }
  void setStrokeColor(const QColor& color);
  double lineWidth() const { return model().lineWidth; }
  void setLineWidth(double width);
  // The part of the path that is stroked, as fractions of its length (0..1).
  double strokeStart() const { return model().strokeStart; }
  void setStrokeStart(double start);
  double strokeEnd() const { return model().strokeEnd; }
  void setStrokeEnd(double end);
  LineCap lineCap() const { return lineCap_; }
  void setLineCap(LineCap cap);
  LineJoin lineJoin() const { return lineJoin_; }
  void setLineJoin(LineJoin join);
  // Dash lengths in points (on, off, on, ...); empty = solid.
  const std::vector<double>& lineDashPattern() const { return lineDashPattern_; }
  void setLineDashPattern(std::vector<double> pattern);
  double lineDashPhase() const { return model().lineDashPhase; }
  void setLineDashPhase(double phase);

  void drawContent(QPainter& painter) override;
  // The path as it is drawn at a given state: the fill area with the fill rule applied.
  QPainterPath fillPath() const;

 protected:
  ShapeLayer() = default;

 private:
  QPainterPath path_;
  FillRule fillRule_ = FillRule::NonZero;
  LineCap lineCap_ = LineCap::Butt;
  LineJoin lineJoin_ = LineJoin::Miter;
  std::vector<double> lineDashPattern_;
};

// The part of `path` between the fractions `start` and `end` of its length (for strokeStart and
// strokeEnd). Values are clamped to 0..1; an empty part when end ≤ start.
QPainterPath trimPath(const QPainterPath& path, double start, double end);

// Qt measures dashes in pen widths; the platform in points. Converts a pattern in points for a
// pen of `lineWidth` (a zero width counts as 1, as Qt draws cosmetic pens one pixel wide).
QVector<qreal> dashPatternInPenWidths(const std::vector<double>& pointsPattern, double lineWidth);

}  // namespace ui
