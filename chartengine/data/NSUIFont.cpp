#include "chartengine/data/NSUIFont.h"

#include <QImage>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kDefaultSize = 12.0;
constexpr double kLargestSize = 4096.0;

// Qt turns point sizes into pixels by the resolution of the device; fonts made without a device
// take that of new images (and of the screen). Sizes are set for it: one pixel per point, the
// same way the UI layer's fonts are made.
double defaultDotsPerInch() {
  const int dpi = QImage(1, 1, QImage::Format_ARGB32_Premultiplied).logicalDpiY();
  return dpi > 0 ? dpi : 72.0;
}

}  // namespace

NSUIFont chartSystemFont(double pointSize) {
  const double size =
      std::isfinite(pointSize) && pointSize > 0 ? std::min(pointSize, kLargestSize) : kDefaultSize;
  QFont font;
  font.setFamilies({QStringLiteral("Noto Sans CJK SC")});
  font.setPointSizeF(size * 72.0 / defaultDotsPerInch());
  // Unhinted outlines keep advances and metrics the same at every scale.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(true);
  return font;
}
