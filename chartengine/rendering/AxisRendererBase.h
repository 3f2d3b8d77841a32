#pragma once

#include <QPointF>
#include <memory>
#include <vector>

#include "chartengine/rendering/Renderer.h"

class QPainter;
class QRectF;

namespace chartengine {

class AxisBase;
class Transformer;

// The base of the axis renderers: one axis, the transformer of its side, the four drawing
// operations every axis renderer supplies, and the computation of the axis's label values
// for the part of the range the viewport shows.
class AxisRendererBase : public Renderer {
 public:
  AxisRendererBase() = default;
  AxisRendererBase(std::shared_ptr<ViewPortHandler> viewPortHandler,
                   std::shared_ptr<Transformer> transformer, std::shared_ptr<AxisBase> axis);

  virtual std::shared_ptr<AxisBase> axis() const { return axis_; }
  virtual void setAxis(std::shared_ptr<AxisBase> axis) { axis_ = std::move(axis); }
  virtual std::shared_ptr<Transformer> transformer() const { return transformer_; }
  virtual void setTransformer(std::shared_ptr<Transformer> transformer) {
    transformer_ = std::move(transformer);
  }

  virtual void renderAxisLabels(QPainter* context);
  virtual void renderGridLines(QPainter* context);
  virtual void renderAxisLine(QPainter* context);
  virtual void renderLimitLines(QPainter* context);

  // Narrows min … max to the values the viewport shows (when zoomed), then computes the label
  // values for them.
  virtual void computeAxisWithMin(double min, double max, bool inverted);
  virtual void computeAxisValuesWithMin(double min, double max);

 protected:
  // Strokes the axis line with its colour, width and dash.
  static void applyAxisLineStyle(QPainter& context, const AxisBase& axis);
  // Clips to `clip` and strokes grid lines with the axis's grid colour, width, cap, dash and
  // antialiasing.
  static void applyGridLineStyle(QPainter& context, const AxisBase& axis, const QRectF& clip);

  // Lines of one style go to the context in one call: between beginLineBatch and
  // strokeLineBatch the segments given to strokeLine are gathered; outside a batch strokeLine
  // draws its segment at once (a drawGridLine called on its own).
  void beginLineBatch();
  void strokeLine(QPainter& context, QPointF from, QPointF to);
  void strokeLineBatch(QPainter& context);

 private:
  std::shared_ptr<AxisBase> axis_;
  std::shared_ptr<Transformer> transformer_;
  bool batchingLines_ = false;
  std::vector<QPointF> lineBatch_;
};

using ChartAxisRendererBase = AxisRendererBase;

}  // namespace chartengine
