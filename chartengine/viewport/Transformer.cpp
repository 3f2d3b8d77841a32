/*
 * Converts between chart values and view pixels, for points and rectangles. The two prepare
 * methods store a value matrix and an offset matrix, and each conversion joins them with the
 * viewport's current touch matrix. Zooming or panning therefore shows in the next conversion, but
 * a changed value range, content size or offset needs the matching prepare method again.
 * Pixel-to-value conversions use the inverse of the same joined matrix.
 */
#include "chartengine/viewport/Transformer.h"

#include <limits>

#include "chartengine/viewport/ChartMath.h"
#include "chartengine/viewport/ViewPortHandler.h"

namespace chartengine {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

}  // namespace

Transformer::Transformer(std::shared_ptr<ViewPortHandler> viewPortHandler)
    : viewPortHandler_(std::move(viewPortHandler)) {}

void Transformer::prepareMatrixValuePxWithChartXMin(double chartXMin, double deltaX, double deltaY,
                                                    double chartYMin) {
  const auto handler = viewPortHandler();
  // Pixels per value unit: a content width of 300 over a range of 60 gives 5.
  double scaleX = chartmath::divided(handler->contentWidth(), deltaX);
  double scaleY = chartmath::divided(handler->contentHeight(), deltaY);
  // A zero range over a positive size maps everything onto the content's edge.
  if (scaleX == kInfinity) scaleX = 0;
  if (scaleY == kInfinity) scaleY = 0;
  setMatrixValueToPx(ui::AffineTransform::identity());
  // The minus sign is there because view y grows downwards while values grow upwards. Scaling and
  // shifting do not commute, so this call must stay before the shift, whose amounts are in value
  // units.
  setMatrixValueToPx(matrixValueToPx().scaled(scaleX, -scaleY));
  setMatrixValueToPx(matrixValueToPx().translated(-chartXMin, -chartYMin));
}

void Transformer::prepareMatrixOffset(bool inverted) {
  const auto handler = viewPortHandler();
  if (!inverted) {
    // Puts the origin at the content's bottom left: a chart height of 400 with a bottom offset of
    // 30 gives y = 370.
    setMatrixOffset(ui::AffineTransform::makeTranslation(
        handler->offsetLeft(), handler->chartHeight() - handler->offsetBottom()));
  } else {
    // This second flip cancels the one in the value matrix, so values on an inverted axis grow
    // downwards.
    setMatrixOffset(ui::AffineTransform::makeScale(1, -1));
    setMatrixOffset(matrixOffset().translated(handler->offsetLeft(), -handler->offsetTop()));
  }
}

void Transformer::convertValuePointsToPixels(std::vector<QPointF>& points) const {
  // Built once for the whole list, since every call of valueToPixelMatrix() joins the matrices
  // anew.
  const ui::AffineTransform matrix = valueToPixelMatrix();
  for (QPointF& point : points)
    point = matrix.map(point);
}

void Transformer::convertValuePointToPixel(QPointF& point) const {
  point = valueToPixelMatrix().map(point);
}

QPointF Transformer::pixelForValuesWithX(double x, double y) const {
  return valueToPixelMatrix().map(QPointF(x, y));
}

// Maps the four corners and returns the box around them, because a flip swaps top and bottom.
// Under a y scale of −2, a rectangle from y = 0 to 10 becomes one from −20 to 0, with height 20
// rather than −20.
QRectF Transformer::mapRect(const ui::AffineTransform& matrix, const QRectF& rect) {
  const QRectF normal = rect.normalized();
  const QPointF corners[] = {matrix.map(normal.topLeft()), matrix.map(normal.topRight()),
                             matrix.map(normal.bottomLeft()), matrix.map(normal.bottomRight())};
  double left = corners[0].x();
  double right = left;
  double top = corners[0].y();
  double bottom = top;
  for (const QPointF& corner : corners) {
    if (corner.x() < left) left = corner.x();
    if (corner.x() > right) right = corner.x();
    if (corner.y() < top) top = corner.y();
    if (corner.y() > bottom) bottom = corner.y();
  }
  return QRectF(left, top, right - left, bottom - top);
}

void Transformer::convertValueRectToPixels(QRectF& rect) const {
  rect = mapRect(valueToPixelMatrix(), rect);
}

void Transformer::convertValueRectToPixels(QRectF& rect, double phaseY) const {
  const double y = rect.y();
  const double height = rect.height();
  // Both edges are scaled towards value 0 before the mapping: y = 2 and height 8 at phase 0.5
  // become y = 1 and height 4.
  rect = QRectF(rect.x(), y * phaseY, rect.width(), (y + height) * phaseY - y * phaseY);
  convertValueRectToPixels(rect);
}

void Transformer::convertHorizontalValueRectToPixels(QRectF& rect) const {
  rect = mapRect(valueToPixelMatrix(), rect);
}

void Transformer::convertHorizontalValueRectToPixels(QRectF& rect, double phaseY) const {
  const double x = rect.x();
  const double width = rect.width();
  // Values run along x here, so the phase scales x and width and leaves y alone.
  rect = QRectF(x * phaseY, rect.y(), (x + width) * phaseY - x * phaseY, rect.height());
  convertHorizontalValueRectToPixels(rect);
}

void Transformer::convertValueRectsToPixels(std::vector<QRectF>& rects) const {
  const ui::AffineTransform matrix = valueToPixelMatrix();
  for (QRectF& rect : rects)
    rect = mapRect(matrix, rect);
}

void Transformer::convertPixelsToValues(std::vector<QPointF>& pixels) const {
  const ui::AffineTransform matrix = pixelToValueMatrix();
  for (QPointF& pixel : pixels)
    pixel = matrix.map(pixel);
}

void Transformer::convertPixelToValues(QPointF& pixel) const {
  pixel = pixelToValueMatrix().map(pixel);
}

QPointF Transformer::valueForTouchPoint(QPointF point) const {
  return pixelToValueMatrix().map(point);
}

QPointF Transformer::valueForTouchPointWithX(double x, double y) const {
  return pixelToValueMatrix().map(QPointF(x, y));
}

ui::AffineTransform Transformer::valueToPixelMatrix() const {
  // The order matters: values become content pixels, then zoom and pan apply, and the offsets come
  // last so that the touch matrix does not scale them.
  return matrixValueToPx().concat(viewPortHandler()->touchMatrix()).concat(matrixOffset());
}

ui::AffineTransform Transformer::pixelToValueMatrix() const {
  return valueToPixelMatrix().inverted();
}

}  // namespace chartengine
