#pragma once

#include <QPointF>
#include <QRectF>
#include <memory>
#include <vector>

#include "platform/ui/layers/geometry.h"

namespace chartengine {

class ViewPortHandler;

// Converts between data values of one y-axis side and points of the chart view. A value goes
// through the value matrix (values to the unzoomed content space), the viewport's touch matrix
// (zoom and pan, read at every conversion) and the offset matrix (content space to view
// points); the way back inverts that chain, and a singular chain "inverts" to itself.
class Transformer {
 public:
  explicit Transformer(std::shared_ptr<ViewPortHandler> viewPortHandler);
  Transformer() = delete;
  virtual ~Transformer() = default;

  virtual ui::AffineTransform matrixValueToPx() const { return matrixValueToPx_; }
  virtual void setMatrixValueToPx(const ui::AffineTransform& matrix) { matrixValueToPx_ = matrix; }
  virtual ui::AffineTransform matrixOffset() const { return matrixOffset_; }
  virtual void setMatrixOffset(const ui::AffineTransform& matrix) { matrixOffset_ = matrix; }
  virtual std::shared_ptr<ViewPortHandler> viewPortHandler() const { return viewPortHandler_; }
  virtual void setViewPortHandler(std::shared_ptr<ViewPortHandler> handler) {
    viewPortHandler_ = std::move(handler);
  }

  // The x range starting at chartXMin spanning deltaX, the y range starting at chartYMin
  // spanning deltaY, over the viewport's content size.
  virtual void prepareMatrixValuePxWithChartXMin(double chartXMin, double deltaX, double deltaY,
                                                 double chartYMin);
  // From the viewport's offsets; `inverted` puts the y minimum at the content's top.
  virtual void prepareMatrixOffset(bool inverted);

  virtual void convertValuePointsToPixels(std::vector<QPointF>& points) const;
  virtual void convertValuePointToPixel(QPointF& point) const;
  virtual QPointF pixelForValuesWithX(double x, double y) const;
  virtual void convertValueRectToPixels(QRectF& rect) const;
  // For vertical bars growing with an animation: y and height are scaled by `phaseY` first.
  virtual void convertValueRectToPixels(QRectF& rect, double phaseY) const;
  virtual void convertHorizontalValueRectToPixels(QRectF& rect) const;
  // For horizontal bars: x and width are scaled by `phaseY` first.
  virtual void convertHorizontalValueRectToPixels(QRectF& rect, double phaseY) const;
  virtual void convertValueRectsToPixels(std::vector<QRectF>& rects) const;

  virtual void convertPixelsToValues(std::vector<QPointF>& pixels) const;
  virtual void convertPixelToValues(QPointF& pixel) const;
  virtual QPointF valueForTouchPoint(QPointF point) const;
  virtual QPointF valueForTouchPointWithX(double x, double y) const;

  virtual ui::AffineTransform valueToPixelMatrix() const;
  virtual ui::AffineTransform pixelToValueMatrix() const;

  // The smallest rectangle holding the corners of the standardised `rect` through `matrix`: the
  // rectangle conversion, for a caller that took the matrix once for many rectangles.
  static QRectF mapRect(const ui::AffineTransform& matrix, const QRectF& rect);

 private:
  ui::AffineTransform matrixValueToPx_;
  ui::AffineTransform matrixOffset_;
  std::shared_ptr<ViewPortHandler> viewPortHandler_;
};

using ChartTransformer = Transformer;

}  // namespace chartengine
