/*
 * Keeps a per-thread stack of current painters and a second stack that owns the off-screen images.
 * Beginning an image context pushes onto both stacks, and ending it removes its entry from both.
 * The picture has to be fetched before the end call, which destroys the image. Encoding to PNG or
 * JPEG is independent of the stacks.
 */
#include "chartengine/data/NSUIGraphics.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace chartengine {
namespace {

// The raster painter's limit for one side of an image, in pixels.
constexpr double kMaxImageSide = 32767;

// Members are destroyed in reverse order, so the painter goes before the image it paints on.
// Contexts are held by pointer, which keeps the image's address fixed while the vector grows.
struct ImageContext {
  QImage image;
  std::unique_ptr<QPainter> painter;
};

// These pointers are borrowed: whoever pushes a painter keeps it alive until it is popped.
thread_local std::vector<QPainter*> contextStack;
thread_local std::vector<std::unique_ptr<ImageContext>> imageContexts;

std::optional<QByteArray> encode(const QImage& image, const char* format, int quality) {
  if (image.isNull()) return std::nullopt;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return std::nullopt;
  QImageWriter writer(&buffer, format);
  writer.setQuality(quality);
  if (!writer.write(image)) return std::nullopt;
  return bytes;
}

}  // namespace

QPainter* NSUIGraphicsGetCurrentContext() {
  return contextStack.empty() ? nullptr : contextStack.back();
}

void NSUIGraphicsPushContext(QPainter* context) {
  contextStack.push_back(context);
}

void NSUIGraphicsPopContext() {
  if (!contextStack.empty()) contextStack.pop_back();
}

void NSUIGraphicsBeginImageContextWithOptions(QSizeF size, bool opaque, double scale) {
  if (!(std::isfinite(scale) && scale > 0)) scale = 1.0;
  const double pixelWidth = std::ceil(size.width() * scale);
  const double pixelHeight = std::ceil(size.height() * scale);
  // Written as a negated range test so that NaN is rejected too. Sizes are rounded up: 10.2 points
  // at scale 2 give 20.4, hence 21 pixels.
  if (!(pixelWidth >= 1 && pixelWidth <= kMaxImageSide && pixelHeight >= 1 &&
        pixelHeight <= kMaxImageSide))
    return;

  auto context = std::make_unique<ImageContext>();
  context->image = QImage(static_cast<int>(pixelWidth), static_cast<int>(pixelHeight),
                          opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
  if (context->image.isNull()) return;
  // Lets callers draw in points while the image stores pixels.
  context->image.setDevicePixelRatio(scale);
  context->image.fill(opaque ? Qt::black : Qt::transparent);
  context->painter = std::make_unique<QPainter>(&context->image);
  context->painter->setRenderHint(QPainter::Antialiasing);
  context->painter->setRenderHint(QPainter::TextAntialiasing);
  NSUIGraphicsPushContext(context->painter.get());
  imageContexts.push_back(std::move(context));
}

QImage NSUIGraphicsGetImageFromCurrentImageContext() {
  if (imageContexts.empty()) return QImage();
  // A deep copy, so later drawing in the context does not alter the returned image.
  return imageContexts.back()->image.copy();
}

void NSUIGraphicsEndImageContext() {
  if (imageContexts.empty()) return;
  QPainter* painter = imageContexts.back()->painter.get();
  // Searches from the top because other painters may have been pushed since; only this one is
  // taken out. std::next(it).base() is the forward iterator to the same element.
  for (auto it = contextStack.rbegin(); it != contextStack.rend(); ++it) {
    if (*it == painter) {
      contextStack.erase(std::next(it).base());
      break;
    }
  }
  painter->end();
  imageContexts.pop_back();
}

std::optional<QByteArray> NSUIImagePNGRepresentation(const QImage& image) {
  return encode(image, "png", -1);
}

std::optional<QByteArray> NSUIImageJPEGRepresentation(const QImage& image, double quality) {
  // A quality that is not finite counts as best; 0.8 is passed on as 80.
  const double bounded = std::isfinite(quality) ? std::clamp(quality, 0.0, 1.0) : 1.0;
  return encode(image, "jpeg", static_cast<int>(std::lround(bounded * 100.0)));
}

}  // namespace chartengine
