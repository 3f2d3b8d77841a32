#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <vector>

class QPainter;

namespace chartengine {

// A dense line, and the fill under it, painted straight into an image of the content's device
// pixels and drawn onto the context in one call. Qt spends far more on shapes of many edges, and
// on fills at an alpha, than it takes to work these pixels out directly: each pixel takes the
// share of it the line's spans cover (as Qt smooths the edges of rectangles), and the fill
// covers the pixels whose centre lies under its top (as Qt fills without smoothing).
//
// Kept between frames: the image follows the content's size in device pixels, whatever the
// number of entries.
class DenseLinePicture {
 public:
  // Starts a picture of `content` (view points) as `context` puts it on its device; false when
  // the context turns or skews its drawing (then the chart draws shapes instead).
  bool begin(const QPainter& context, const QRectF& content);
  // Fills every device column under the polyline `top` (view points, x ascending) down (or up)
  // to the y `fillLine`, in `color` at its alpha.
  void fill(const std::vector<QPointF>& top, double fillLine, const QColor& color);
  // Paints the spans (view points) over what is there, in `color`.
  void paint(const std::vector<QRectF>& spans, const QColor& color);
  // Draws the picture onto the context, over its device pixels.
  void draw(QPainter& context) const;

 private:
  // A view point's device pixel coordinates, relative to the image.
  double deviceX(double x) const { return x * scaleX_ + offsetX_; }
  double deviceY(double y) const { return y * scaleY_ + offsetY_; }

  QImage image_;
  std::vector<std::uint8_t> coverage_;
  std::vector<int> firstColumns_;
  std::vector<int> lastColumns_;
  // Of the span being laid: the share of each of its columns it covers, and that share as the
  // coverage of a whole row.
  std::vector<double> across_;
  std::vector<std::uint8_t> wholeRows_;
  // The image's top-left corner in device pixels.
  QPoint origin_;
  double scaleX_ = 1;
  double scaleY_ = 1;
  double offsetX_ = 0;
  double offsetY_ = 0;
};

}  // namespace chartengine
