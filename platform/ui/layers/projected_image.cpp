#include "platform/ui/layers/projected_image.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ui {

namespace {

// How much of the unit cell [cell, cell + 1) the span [from, to) covers.
double coverage(double cell, double from, double to) {
  return std::clamp(std::min(cell + 1, to) - std::max(cell, from), 0.0, 1.0);
}

// `pixel` (premultiplied) scaled by `weight` / 256, `weight` in [0, 256].
std::uint32_t scaled(std::uint32_t pixel, std::uint32_t weight) {
  const std::uint32_t rb = (((pixel & 0x00ff00ffu) * weight) >> 8) & 0x00ff00ffu;
  const std::uint32_t ag = (((pixel >> 8) & 0x00ff00ffu) * weight) & 0xff00ff00u;
  return rb | ag;
}

// Source-over of premultiplied pixels.
std::uint32_t over(std::uint32_t source, std::uint32_t destination) {
  const std::uint32_t inverse = 255 - (source >> 24);
  if (inverse == 0) return source;
  const std::uint32_t rb =
      (((destination & 0x00ff00ffu) * inverse + 0x00800080u) >> 8) & 0x00ff00ffu;
  const std::uint32_t ag =
      (((destination >> 8) & 0x00ff00ffu) * inverse + 0x00800080u) & 0xff00ff00u;
  return source + (rb | ag);
}

// The mix of two premultiplied pixels, `weight` / 256 of the second, `weight` in [0, 256].
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  const std::uint32_t keep = 256 - weight;
  const std::uint32_t rb =
      (((a & 0x00ff00ffu) * keep + (b & 0x00ff00ffu) * weight) >> 8) & 0x00ff00ffu;
  const std::uint32_t ag =
      (((a >> 8) & 0x00ff00ffu) * keep + ((b >> 8) & 0x00ff00ffu) * weight) & 0xff00ff00u;
  return rb | ag;
}

// A share in [0, 1] as a weight in [0, 256].
std::uint32_t weightOf(double share) {
  return static_cast<std::uint32_t>(std::clamp(share, 0.0, 1.0) * 256 + 0.5);
}

bool nearlyZero(double value, double scale) {
  return std::abs(value) <= 1e-9 * std::max(1.0, scale);
}

}  // namespace

bool drawColumnProjectedImage(QPainter& painter, const QImage& image, const QTransform& toDevice) {
  auto* target = dynamic_cast<QImage*>(painter.device());
  if (!target || target->format() != QImage::Format_ARGB32_Premultiplied ||
      image.format() != QImage::Format_ARGB32_Premultiplied || image.isNull() ||
      painter.hasClipping() || painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
    return false;
  }
  const QTransform& m = toDevice;
  const double size = std::max(m.m11(), m.m22());
  // Columns stay vertical: neither x' nor the perspective weight depends on y.
  if (!nearlyZero(m.m21(), size) || !nearlyZero(m.m23(), 1) || !(m.m22() != 0)) return false;
  const int width = image.width();
  const int height = image.height();
  const auto weight = [&](double u) { return m.m13() * u + m.m33(); };
  // The weight must keep its sign over the image, or part of it lies behind the eye.
  if (!(weight(0) > 0 && weight(width) > 0)) return false;
  const auto columnX = [&](double u) { return (m.m11() * u + m.m31()) / weight(u); };
  const double left = std::min(columnX(0), columnX(width));
  const double right = std::max(columnX(0), columnX(width));
  if (!std::isfinite(left) || !std::isfinite(right)) return false;

  const double opacity = std::clamp(painter.opacity(), 0.0, 1.0);
  const int firstX = std::max(0, static_cast<int>(std::floor(left)));
  const int endX = std::min(target->width(), static_cast<int>(std::ceil(right)));
  const auto* source = reinterpret_cast<const std::uint32_t*>(image.constBits());
  const qsizetype sourceStride = image.bytesPerLine() / 4;
  auto* destination = reinterpret_cast<std::uint32_t*>(target->bits());
  const qsizetype destinationStride = target->bytesPerLine() / 4;

  // Each pixel column's image column and vertical span, then the pixels row by row (so both
  // images are read and written along their rows). Image rows are in 16.16 fixed point.
  struct Column {
    int u0 = 0;
    int u1 = 0;
    std::uint32_t tu = 0;
    std::int64_t firstRow = 0;      // the image row under the centre of pixel row 0
    std::int64_t rowsPerPixel = 0;  // image rows per pixel row
    int firstY = 0;                 // the pixel rows the column covers, at least partly
    int endY = 0;
    std::uint32_t share = 0;       // of the rows it covers wholly
    std::uint32_t firstShare = 0;  // of its first and last row
    std::uint32_t lastShare = 0;
  };
  constexpr double kOne = 65536;
  std::vector<Column> columns;
  columns.reserve(static_cast<std::size_t>(std::max(0, endX - firstX)));
  int firstY = target->height();
  int endY = 0;
  for (int x = firstX; x < endX; ++x) {
    Column column;
    const double columnShare = coverage(x, left, right) * opacity;
    const double centre = x + 0.5;
    const double denominator = centre * m.m13() - m.m11();
    if (denominator != 0 && columnShare > 0) {
      const double u = std::clamp((m.m31() - centre * m.m33()) / denominator, 0.0, double(width));
      const double w = weight(u);
      // Over the column y' = top + step · v.
      const double top = (m.m12() * u + m.m32()) / w;
      const double step = m.m22() / w;
      const double spanTop = std::min(top, top + step * height);
      const double spanBottom = std::max(top, top + step * height);
      column.firstY = std::max(0, static_cast<int>(std::floor(spanTop)));
      column.endY = std::min(target->height(), static_cast<int>(std::ceil(spanBottom)));
      column.rowsPerPixel = std::llround(kOne / step);
      column.firstRow = std::llround(((0.5 - top) / step - 0.5) * kOne);
      const double sampleU = std::clamp(u - 0.5, 0.0, width - 1.0);
      column.u0 = static_cast<int>(sampleU);
      column.u1 = std::min(column.u0 + 1, width - 1);
      column.tu = weightOf(sampleU - column.u0);
      column.share = weightOf(columnShare);
      column.firstShare = weightOf(columnShare * coverage(column.firstY, spanTop, spanBottom));
      column.lastShare = weightOf(columnShare * coverage(column.endY - 1, spanTop, spanBottom));
      firstY = std::min(firstY, column.firstY);
      endY = std::max(endY, column.endY);
    }
    columns.push_back(column);
  }
  const std::int64_t lastRow = static_cast<std::int64_t>(height - 1) << 16;
  for (int y = firstY; y < endY; ++y) {
    std::uint32_t* out = destination + static_cast<qsizetype>(y) * destinationStride + firstX;
    for (const Column& column : columns) {
      std::uint32_t* pixel = out++;
      if (y < column.firstY || y >= column.endY) continue;
      const std::uint32_t share = y == column.firstY     ? column.firstShare
                                  : y == column.endY - 1 ? column.lastShare
                                                         : column.share;
      if (share == 0) continue;
      const std::int64_t v =
          std::clamp<std::int64_t>(column.firstRow + y * column.rowsPerPixel, 0, lastRow);
      const int v0 = static_cast<int>(v >> 16);
      const int v1 = std::min(v0 + 1, height - 1);
      const auto tv = static_cast<std::uint32_t>((v & 0xffff) >> 8);
      const std::uint32_t* row0 = source + v0 * sourceStride;
      const std::uint32_t* row1 = source + v1 * sourceStride;
      const std::uint32_t a = row0[column.u0];
      const std::uint32_t b = row0[column.u1];
      const std::uint32_t c = row1[column.u0];
      const std::uint32_t d = row1[column.u1];
      // Most of a screen is flat colour, which needs no mixing.
      std::uint32_t sample =
          a == b && a == c && a == d ? a : mix(mix(a, b, column.tu), mix(c, d, column.tu), tv);
      if (share < 256) sample = scaled(sample, share);
      *pixel = over(sample, *pixel);
    }
  }
  return true;
}

}  // namespace ui
