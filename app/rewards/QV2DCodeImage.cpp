/*
 * Draws a QR code enlarged through a scaled painter with smoothing off, so the modules keep hard
 * edges.
 */
#include "app/rewards/QV2DCodeImage.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "platform/ui/system/qr_code.h"

namespace QV2DCodeImage {

gfx::Image createNonInterpolatedImage(const QString& text, double size) {
  const QImage code = ui::qrCodeImage(text);
  // Written as a negation so that a NaN size is refused along with zero and negative ones.
  if (code.isNull() || !(size > 0)) return {};
  const double w = code.width();
  const double h = code.height();
  const double scale = std::min(size / w, size / h);
  const int width = static_cast<int>(w * scale);
  const int height = static_cast<int>(h * scale);
  // A size below one pixel, such as 0.5, is cut to 0 here.
  if (width <= 0 || height <= 0) return {};
  QImage bitmap(width, height, QImage::Format_Grayscale8);
  bitmap.fill(Qt::white);
  QPainter painter(&bitmap);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.scale(scale, scale);
  painter.drawImage(QRectF(0, 0, w, h), code);
  painter.end();
  return gfx::Image(bitmap, 1);
}

}  // namespace QV2DCodeImage
