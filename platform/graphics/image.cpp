/*
 * Implements an image as a shared pointer to constant data, where a null pointer is the null
 * image. Changes go through with(), which copies the data, alters the copy and wraps it, so other
 * holders of the old data see nothing. Files and bytes are decoded by QImageReader and pass
 * through the public constructor, which turns a failed read into the null image.
 */
#include "platform/graphics/image.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "platform/graphics/image_data.h"

namespace gfx {
namespace {

// An infinite inset counts as 0, like NaN and negative ones, not as the full length.
double clampedInset(double inset, double length) {
  if (!std::isfinite(inset) || inset < 0) return 0;
  return std::min(inset, length);
}

QByteArray encode(const QImage& bitmap, const char* format, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(quality);
  // A failed write may leave partial bytes in the buffer, so an empty array is returned instead.
  if (!writer.write(bitmap)) return {};
  return bytes;
}

}  // namespace

Image::Image() = default;

Image::Image(const QImage& bitmap, double scale) {
  if (bitmap.isNull() || !std::isfinite(scale) || scale <= 0) return;
  auto data = std::make_shared<Data>();
  data->bitmap = bitmap;
  // The scale is kept apart from the bitmap. With a ratio of 1, painting on the bitmap, as
  // tinted() does, works in plain pixels.
  data->bitmap.setDevicePixelRatio(1);
  data->scale = scale;
  d_ = std::move(data);
}

Image::Image(std::shared_ptr<const Data> data) : d_(std::move(data)) {}

// Name, caps and modes carry over unless the change sets them. The result has its own data, so
// isSameAs() is false against the source even when nothing differs.
template <class Change>
Image Image::with(Change change) const {
  if (!d_) return {};
  auto data = std::make_shared<Data>(*d_);
  change(*data);
  return Image(std::shared_ptr<const Data>(std::move(data)));
}

Image Image::fromFile(const QString& path) {
  QImageReader reader(path);
  reader.setAutoTransform(true);
  const QImage bitmap = reader.read();
  static const QRegularExpression scaleSuffix(QStringLiteral("@([23])x$"));
  const auto match = scaleSuffix.match(QFileInfo(path).completeBaseName());
  return Image(bitmap, match.hasMatch() ? match.captured(1).toDouble() : 1.0);
}

Image Image::fromData(const QByteArray& data, double scale) {
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  return Image(reader.read(), scale);
}

QSizeF Image::size() const {
  if (!d_) return QSizeF(0, 0);
  return QSizeF(d_->bitmap.width() / d_->scale, d_->bitmap.height() / d_->scale);
}

double Image::scale() const {
  return d_ ? d_->scale : 1.0;
}

const QImage& Image::bitmap() const {
  // Static because a reference is returned, which must outlive the call.
  static const QImage none;
  return d_ ? d_->bitmap : none;
}

QString Image::name() const {
  return d_ ? d_->name : QString();
}
bool Image::isResizable() const {
  return d_ && d_->resizable;
}
EdgeInsets Image::capInsets() const {
  return d_ ? d_->capInsets : EdgeInsets{};
}
Image::ResizingMode Image::resizingMode() const {
  return d_ ? d_->resizingMode : ResizingMode::Tile;
}
Image::RenderingMode Image::renderingMode() const {
  return d_ ? d_->renderingMode : RenderingMode::Automatic;
}

Image Image::resizable(const EdgeInsets& capInsets, ResizingMode mode) const {
  const QSizeF points = size();
  return with([&](Data& data) {
    data.resizable = true;
    data.resizingMode = mode;
    data.capInsets.top = clampedInset(capInsets.top, points.height());
    // Top is settled before bottom, and left before right, so that two caps together never exceed
    // the image: at height 20, a top of 15 and a bottom of 10 become 15 and 5.
    data.capInsets.bottom = clampedInset(capInsets.bottom, points.height() - data.capInsets.top);
    data.capInsets.left = clampedInset(capInsets.left, points.width());
    data.capInsets.right = clampedInset(capInsets.right, points.width() - data.capInsets.left);
  });
}

Image Image::stretchable(double leftCapWidth, double topCapHeight) const {
  const QSizeF points = size();
  const double onePoint = 1;
  EdgeInsets insets;
  if (std::isfinite(leftCapWidth) && leftCapWidth > 0) {
    insets.left = leftCapWidth;
    // A width of 21 with a left cap of 10 leaves a right cap of 10 and one point to stretch. A
    // left cap of 30 gives a right cap of 0, and resizable() trims the left one to 21.
    insets.right = std::max(points.width() - leftCapWidth - onePoint, 0.0);
  }
  if (std::isfinite(topCapHeight) && topCapHeight > 0) {
    insets.top = topCapHeight;
    insets.bottom = std::max(points.height() - topCapHeight - onePoint, 0.0);
  }
  return resizable(insets, ResizingMode::Stretch);
}

Image Image::withRenderingMode(RenderingMode mode) const {
  return with([&](Data& data) { data.renderingMode = mode; });
}

Image Image::tinted(const QColor& color) const {
  return with([&](Data& data) {
    // The conversion gives every bitmap an alpha channel, which SourceIn needs: it keeps the
    // colour only in proportion to the alpha already there. A translucent colour therefore thins
    // the shape further.
    QImage shape = data.bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&shape);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(shape.rect(), color);
    // Painting must be finished before the bitmap is shared with the new data.
    painter.end();
    data.bitmap = shape;
    // Marked as original so that views do not fill the coloured shape with their own tint.
    data.renderingMode = RenderingMode::AlwaysOriginal;
  });
}

QByteArray Image::pngData() const {
  if (!d_) return {};
  // The quality -1 leaves the choice to Qt. The scale is not passed on, so a reader of these bytes
  // has to supply it to fromData().
  return encode(d_->bitmap, "png", -1);
}

QByteArray Image::jpegData(double quality) const {
  if (!d_) return {};
  const double q = std::isfinite(quality) ? std::clamp(quality, 0.0, 1.0) : 1.0;
  // JPEG has no alpha channel; it is dropped.
  const QImage opaque = d_->bitmap.convertToFormat(QImage::Format_RGB32);
  // Qt counts quality from 0 to 100, so 0.85 becomes 85.
  return encode(opaque, "jpeg", static_cast<int>(std::lround(q * 100)));
}

}  // namespace gfx
