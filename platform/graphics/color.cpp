/*
 * Builds QColor values from components that are first brought into the range 0 to 1.
 */
#include "platform/graphics/color.h"

#include <algorithm>
#include <cmath>

namespace gfx::color {
namespace {

float component(double value) {
  // Tested first because std::clamp would hand NaN back unchanged.
  if (std::isnan(value)) return 0;
  return static_cast<float>(std::clamp(value, 0.0, 1.0));
}

}  // namespace

QColor clear() {
  return QColor(0, 0, 0, 0);
}

QColor rgb(double red, double green, double blue, double alpha) {
  return QColor::fromRgbF(component(red), component(green), component(blue), component(alpha));
}

QColor white(double white, double alpha) {
  return rgb(white, white, white, alpha);
}

// Replaces the alpha rather than multiplying it with the colour's own.
QColor withAlpha(const QColor& color, double alpha) {
  QColor result = color;
  result.setAlphaF(component(alpha));
  return result;
}

}  // namespace gfx::color
