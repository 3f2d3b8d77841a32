#pragma once

#include <QImage>
#include <QString>

namespace ui {

enum class QRErrorCorrection { Low, Medium, Quartile, High };

// A QR code of `text` (encoded as UTF-8, in byte mode, the smallest version that holds it):
// one black pixel per dark module on white, without a quiet zone (the view around the code
// gives the white margin). Scale it without smoothing to keep it sharp. Empty text, or text too
// long for any version, gives the null image.
QImage qrCodeImage(const QString& text, QRErrorCorrection level = QRErrorCorrection::Medium);

}  // namespace ui
