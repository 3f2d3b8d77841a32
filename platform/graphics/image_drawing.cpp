#include <QBrush>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/graphics/image.h"
#include "platform/graphics/image_data.h"

namespace gfx {
namespace {

// One direction of a nine-part drawing: the source pixels and target points of the leading
// cap, the middle and the trailing cap.
struct Slices {
  std::array<int, 3> sourceStart{};
  std::array<int, 3> sourceLength{};
  std::array<double, 3> targetStart{};
  std::array<double, 3> targetLength{};
};

Slices slice(double leadingCap, double trailingCap, int pixels, double scale, double length) {
  Slices s;
  const int lead = std::clamp(static_cast<int>(std::lround(leadingCap * scale)), 0, pixels);
  const int trail =
      std::clamp(static_cast<int>(std::lround(trailingCap * scale)), 0, pixels - lead);
  s.sourceStart = {0, lead, pixels - trail};
  s.sourceLength = {lead, pixels - lead - trail, trail};
  if (s.sourceLength[1] == 0) {
    // Caps that meet leave nothing to stretch: the pixel where they meet stretches.
    s.sourceStart[1] = std::min(lead, pixels - 1);
    s.sourceLength[1] = 1;
  }
  double leadTarget = leadingCap;
  double trailTarget = trailingCap;
  if (leadTarget + trailTarget > length) {
    // Smaller than its caps: the caps shrink in proportion and the middle vanishes.
    const double factor = length / (leadTarget + trailTarget);
    leadTarget *= factor;
    trailTarget *= factor;
  }
  s.targetStart = {0, leadTarget, length - trailTarget};
  s.targetLength = {leadTarget, length - leadTarget - trailTarget, trailTarget};
  return s;
}

// Moves the inner edges of the pieces of one axis (the drawing spans `start` to start +
// `length` in points; a point p lies at p × deviceScale + deviceOffset on the device) onto
// whole device pixels, so that neighbouring pieces meet without a seam of half-covered pixels.
void snapInnerEdges(Slices& s, double start, double length, double deviceScale,
                    double deviceOffset) {
  if (!std::isfinite(deviceScale) || deviceScale == 0 || !std::isfinite(deviceOffset)) return;
  const auto snap = [&](double edge) {
    const double device = std::round((start + edge) * deviceScale + deviceOffset);
    return std::clamp((device - deviceOffset) / deviceScale - start, 0.0, length);
  };
  const double middle = snap(s.targetStart[1]);
  const double trailing = std::max(middle, snap(s.targetStart[2]));
  s.targetStart = {0, middle, trailing};
  s.targetLength = {middle, trailing - middle, length - trailing};
}

void drawPiece(QPainter& painter, const QImage& bitmap, double scale, const QRect& source,
               const QRectF& target, bool tileX, bool tileY) {
  if (source.isEmpty() || target.width() <= 0 || target.height() <= 0) return;
  if (!tileX && !tileY) {
    painter.drawImage(target, bitmap, QRectF(source));
    return;
  }
  QBrush brush(bitmap.copy(source));
  QTransform transform;
  transform.translate(target.left(), target.top());
  transform.scale(tileX ? 1 / scale : target.width() / source.width(),
                  tileY ? 1 / scale : target.height() / source.height());
  brush.setTransform(transform);
  painter.fillRect(target, brush);
}

bool isDrawable(const QRectF& rect) {
  return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width()) &&
         std::isfinite(rect.height()) && rect.width() > 0 && rect.height() > 0;
}

}  // namespace

void Image::draw(QPainter& painter, const QRectF& rect) const {
  if (!d_ || !isDrawable(rect)) return;
  const QImage& bitmap = d_->bitmap;
  if (!d_->resizable) {
    painter.drawImage(rect, bitmap);
    return;
  }
  const EdgeInsets& caps = d_->capInsets;
  Slices x = slice(caps.left, caps.right, bitmap.width(), d_->scale, rect.width());
  Slices y = slice(caps.top, caps.bottom, bitmap.height(), d_->scale, rect.height());
  const QTransform device = painter.combinedTransform();
  if (device.type() <= QTransform::TxScale) {
    snapInnerEdges(x, rect.left(), rect.width(), device.m11(), device.dx());
    snapInnerEdges(y, rect.top(), rect.height(), device.m22(), device.dy());
  }
  const bool tiles = d_->resizingMode == ResizingMode::Tile;
  for (std::size_t row = 0; row < 3; ++row) {
    for (std::size_t column = 0; column < 3; ++column) {
      const QRect source(x.sourceStart[column], y.sourceStart[row], x.sourceLength[column],
                         y.sourceLength[row]);
      const QRectF target(rect.left() + x.targetStart[column], rect.top() + y.targetStart[row],
                          x.targetLength[column], y.targetLength[row]);
      // Tiling a one-pixel strip is stretching it, and stretching is much cheaper.
      drawPiece(painter, bitmap, d_->scale, source, target,
                tiles && column == 1 && source.width() > 1,
                tiles && row == 1 && source.height() > 1);
    }
  }
}

void Image::drawAtPoint(QPainter& painter, QPointF point) const {
  draw(painter, QRectF(point, size()));
}

QBrush patternBrush(const Image& image) {
  if (image.isNull()) return QBrush();
  QBrush brush(image.bitmap());
  brush.setTransform(QTransform::fromScale(1 / image.scale(), 1 / image.scale()));
  return brush;
}

}  // namespace gfx
