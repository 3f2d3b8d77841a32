#include "chartengine/rendering/DenseLinePicture.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace chartengine {
namespace {

// Larger pictures are not worth it: the chart then draws shapes.
constexpr int kLargestSide = 1 << 14;

// Each channel of a premultiplied pixel times `alpha` / 255, rounded.
std::uint32_t scaled(std::uint32_t pixel, std::uint32_t alpha) {
  std::uint32_t redBlue = (pixel & 0xff00ff) * alpha;
  redBlue = ((redBlue + ((redBlue >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
  std::uint32_t alphaGreen = ((pixel >> 8) & 0xff00ff) * alpha;
  alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
  return redBlue | alphaGreen;
}

// How much of the pixel [index, index + 1) lies within [from, to].
double overlap(int index, double from, double to) {
  return std::max(0.0, std::min(to, index + 1.0) - std::max(from, static_cast<double>(index)));
}

std::uint8_t share(double fraction) {
  return static_cast<std::uint8_t>(fraction * 255.0 + 0.5);
}

// The start of a row of a 32-bit image.
std::uint32_t* rowOf(std::uint8_t* bits, qsizetype bytesPerLine, int row) {
  return reinterpret_cast<std::uint32_t*>(bits + bytesPerLine * row);
}

}  // namespace

bool DenseLinePicture::begin(const QPainter& context, const QRectF& content) {
  const QTransform device = context.deviceTransform();
  if (device.type() > QTransform::TxScale || !(device.m11() > 0) || !(device.m22() > 0)) {
    return false;
  }
  const QRectF pixels = device.mapRect(content.normalized());
  const double left = std::floor(pixels.left());
  const double top = std::floor(pixels.top());
  const double width = std::ceil(pixels.right()) - left;
  const double height = std::ceil(pixels.bottom()) - top;
  if (!(width >= 1 && width <= kLargestSide && height >= 1 && height <= kLargestSide)) {
    return false;
  }
  const QSize size(static_cast<int>(width), static_cast<int>(height));
  if (image_.size() != size) image_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
  image_.fill(Qt::transparent);
  coverage_.assign(static_cast<size_t>(size.width()) * static_cast<size_t>(size.height()), 0);
  origin_ = QPoint(static_cast<int>(left), static_cast<int>(top));
  scaleX_ = device.m11();
  scaleY_ = device.m22();
  offsetX_ = device.dx() - left;
  offsetY_ = device.dy() - top;
  return true;
}

void DenseLinePicture::fill(const std::vector<QPointF>& top, double fillLine, const QColor& color) {
  if (top.size() < 2) return;
  const std::uint32_t pixel = qPremultiply(color.rgba());
  const int width = image_.width();
  const int height = image_.height();
  std::uint8_t* bits = image_.bits();
  const qsizetype bytesPerLine = image_.bytesPerLine();
  const double line = deviceY(fillLine);
  size_t segment = 0;
  for (int column = 0; column < width; ++column) {
    // The top at the column's centre, in view points.
    const double x = (column + 0.5 - offsetX_) / scaleX_;
    if (x < top.front().x() || x > top.back().x()) continue;
    while (segment + 2 < top.size() && top[segment + 1].x() < x)
      ++segment;
    const QPointF& a = top[segment];
    const QPointF& b = top[segment + 1];
    const double t = b.x() > a.x() ? (x - a.x()) / (b.x() - a.x()) : 0;
    const double y = deviceY(a.y() + (b.y() - a.y()) * t);
    // The rows whose centre lies between the top and the fill line.
    const double from = std::ceil(std::min(y, line) - 0.5);
    const double to = std::floor(std::max(y, line) - 0.5);
    if (!(from <= to)) continue;
    const int first = static_cast<int>(std::max(from, 0.0));
    const int last = static_cast<int>(std::min(to, height - 1.0));
    for (int row = first; row <= last; ++row)
      rowOf(bits, bytesPerLine, row)[column] = pixel;
  }
}

void DenseLinePicture::paint(const std::vector<QRectF>& spans, const QColor& color) {
  const int width = image_.width();
  const int height = image_.height();
  // The columns the spans reach in each row: only those are laid over the picture.
  firstColumns_.assign(static_cast<size_t>(height), width);
  lastColumns_.assign(static_cast<size_t>(height), -1);
  for (const QRectF& span : spans) {
    const double left = std::max(deviceX(span.left()), 0.0);
    const double right = std::min(deviceX(span.right()), static_cast<double>(width));
    const double top = std::max(deviceY(span.top()), 0.0);
    const double bottom = std::min(deviceY(span.bottom()), static_cast<double>(height));
    if (!(left < right && top < bottom)) continue;
    const int firstColumn = static_cast<int>(left);
    const int lastColumn = static_cast<int>(std::ceil(right)) - 1;
    const int firstRow = static_cast<int>(top);
    const int lastRow = static_cast<int>(std::ceil(bottom)) - 1;
    // The share of each column; of the first and the last row only a part may be covered, the
    // rows between are whole.
    across_.clear();
    wholeRows_.clear();
    for (int column = firstColumn; column <= lastColumn; ++column) {
      across_.push_back(overlap(column, left, right));
      wholeRows_.push_back(share(across_.back()));
    }
    const int columns = lastColumn - firstColumn + 1;
    for (int row = firstRow; row <= lastRow; ++row) {
      firstColumns_[row] = std::min(firstColumns_[row], firstColumn);
      lastColumns_[row] = std::max(lastColumns_[row], lastColumn);
      std::uint8_t* shares = coverage_.data() + static_cast<size_t>(row) * width + firstColumn;
      if (row == firstRow || row == lastRow) {
        const double down = overlap(row, top, bottom);
        for (int k = 0; k < columns; ++k)
          shares[k] = std::max(shares[k], share(across_[k] * down));
      } else {
        for (int k = 0; k < columns; ++k)
          shares[k] = std::max(shares[k], wholeRows_[k]);
      }
    }
  }
  // Over what is there, by the share of each pixel the spans cover.
  const std::uint32_t source = qPremultiply(color.rgba());
  std::uint8_t* bits = image_.bits();
  const qsizetype bytesPerLine = image_.bytesPerLine();
  for (int row = 0; row < height; ++row) {
    std::uint32_t* pixels = rowOf(bits, bytesPerLine, row);
    std::uint8_t* shares = coverage_.data() + static_cast<size_t>(row) * width;
    for (int column = firstColumns_[row]; column <= lastColumns_[row]; ++column) {
      const std::uint32_t share = shares[column];
      if (share == 0) continue;
      shares[column] = 0;
      const std::uint32_t over = scaled(source, share);
      pixels[column] = over + scaled(pixels[column], 255 - qAlpha(over));
    }
  }
}

void DenseLinePicture::draw(QPainter& context) const {
  context.save();
  // Device pixels as they are: the image lies on them one to one.
  const double ratio = context.device() ? context.device()->devicePixelRatioF() : 1.0;
  context.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
  context.drawImage(QPointF(origin_), image_);
  context.restore();
}

}  // namespace chartengine
