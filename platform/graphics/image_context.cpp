/*
 * Turns a size in points into a pixel canvas and opens a painter on it that carries the scale as
 * its transform, so callers draw in points. image() can be called between drawing steps, while
 * end() closes the painter before it passes the canvas on.
 */
#include "platform/graphics/image_context.h"

#include <cmath>

#include "platform/runtime/device.h"

namespace gfx {
namespace {

constexpr double kLargestSide = 16384;

double validScale(double scale) {
  if (std::isfinite(scale) && scale > 0) return scale;
  return rt::Device::current().screenScale();
}

}  // namespace

ImageContext::ImageContext(QSizeF size, bool opaque, double scale) : scale_(validScale(scale)) {
  // Rounding up keeps a partly covered edge pixel: 10.2 points at scale 2 give 20.4, so 21 pixels.
  const double width = std::ceil(size.width() * scale_);
  const double height = std::ceil(size.height() * scale_);
  // NaN fails these comparisons too, so the integer casts below see just sides from 1 to 16384.
  valid_ = width >= 1 && height >= 1 && width <= kLargestSide && height <= kLargestSide;
  canvas_ = valid_ ? QImage(static_cast<int>(width), static_cast<int>(height),
                            opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied)
                   : QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
  canvas_.fill(opaque ? Qt::black : Qt::transparent);
  painter_.begin(&canvas_);
  painter_.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                          QPainter::SmoothPixmapTransform);
  painter_.scale(scale_, scale_);
}

ImageContext::~ImageContext() {
  if (painter_.isActive()) painter_.end();
}

Image ImageContext::image() {
  if (!valid_) return {};
  // A copy, so that later drawing does not change the image handed out.
  return Image(canvas_.copy(), scale_);
}

Image ImageContext::end() {
  if (painter_.isActive()) painter_.end();
  return valid_ ? Image(canvas_, scale_) : Image();
}

}  // namespace gfx
