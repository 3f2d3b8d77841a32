#pragma once

#include <QImage>
#include <QPainter>
#include <QSizeF>

#include "platform/graphics/image.h"

namespace gfx {

// Drawing into a new image: a canvas of a size in points at a scale, with a painter whose
// coordinates are points. An empty or invalid size gives a context whose image is null (its
// painter still works, on a scratch canvas).
class ImageContext {
 public:
  // A scale of 0 (or anything but a positive number) is the screen's scale. An opaque canvas
  // starts black, any other transparent.
  ImageContext(QSizeF size, bool opaque, double scale = 0);
  ~ImageContext();
  ImageContext(const ImageContext&) = delete;
  ImageContext& operator=(const ImageContext&) = delete;

  bool isValid() const { return valid_; }
  double scale() const { return scale_; }
  QPainter& painter() { return painter_; }

  // What has been drawn so far.
  Image image();
  // Ends the drawing and answers the image; the painter is no longer usable.
  Image end();

 private:
  QImage canvas_;
  QPainter painter_;
  double scale_;
  bool valid_;
};

}  // namespace gfx
