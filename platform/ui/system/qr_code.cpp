/*
 * Turns text into a picture by letting libqrencode lay out the modules and painting one pixel for
 * each.
 */
#include "platform/ui/system/qr_code.h"

#include <qrencode.h>

#include <memory>

namespace ui {
namespace {

QRecLevel levelOf(QRErrorCorrection level) {
  switch (level) {
    case QRErrorCorrection::Low:
      return QR_ECLEVEL_L;
    case QRErrorCorrection::Quartile:
      return QR_ECLEVEL_Q;
    case QRErrorCorrection::High:
      return QR_ECLEVEL_H;
    case QRErrorCorrection::Medium:
      break;
  }
  // Medium ends here, and so would a value outside the enum.
  return QR_ECLEVEL_M;
}

}  // namespace

QImage qrCodeImage(const QString& text, QRErrorCorrection level) {
  if (text.isEmpty()) return {};
  const QByteArray bytes = text.toUtf8();
  // The library allocates the code, so QRcode_free must release it, on the early return too.
  const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeData(static_cast<int>(bytes.size()),
                        reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                        levelOf(level)),
      &QRcode_free);
  if (!code) return {};
  const int side = code->width;
  QImage image(side, side, QImage::Format_RGB32);
  for (int y = 0; y < side; ++y) {
    // Modules lie row after row without gaps: with a side of 21, x 3 and y 2 is index 45.
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < side; ++x) {
      // The lowest bit of each module says whether it is dark.
      row[x] = (code->data[y * side + x] & 1) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
  }
  return image;
}

}  // namespace ui
