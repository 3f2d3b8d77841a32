#include "platform/ui/layers/pixel_rounding.h"

#include <cmath>

#include "platform/runtime/device.h"

namespace ui {

namespace {

double screenScale() {
  const double scale = rt::Device::current().screenScale();
  return std::isfinite(scale) && scale > 0 ? scale : 1.0;
}

}  // namespace

double ceilToPixels(double length) {
  if (!std::isfinite(length)) return length;
  const double scale = screenScale();
  // A hair of tolerance keeps measured values that are already whole pixels as they are.
  return std::ceil(length * scale - 1e-6) / scale;
}

double roundToPixels(double length) {
  if (!std::isfinite(length)) return length;
  const double scale = screenScale();
  return std::round(length * scale) / scale;
}

QSizeF ceilToPixels(const QSizeF& size) {
  return {ceilToPixels(size.width()), ceilToPixels(size.height())};
}

}  // namespace ui
