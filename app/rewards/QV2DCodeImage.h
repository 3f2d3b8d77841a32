#pragma once

#include <QString>

#include "platform/graphics/image.h"

// The sharp picture of a QR code that the QR page and view show.
namespace QV2DCodeImage {

// The code of `text` (one pixel per module, platform/ui/system/qr_code.h) scaled by the smaller
// of `size` / its width and `size` / its height into an 8-bit grey bitmap whose sides are the
// code's times that scale, cut to whole pixels, drawn without interpolation, so every pixel is
// black or white: a code 33 modules wide becomes 121 × 121 pixels for a size of 121, some
// modules one pixel wider than their neighbours. At scale 1. The null image for empty text.
gfx::Image createNonInterpolatedImage(const QString& text, double size);

}  // namespace QV2DCodeImage
