/*
 * Makes a fresh shared colour object on each call, bounding numeric channels and alpha first
 * because QColor turns invalid on channels outside 0 to 255.
 */
#include "chartengine/data/NSUIColor.h"

#include <cmath>

namespace chartengine {
namespace {
// NaN fails each comparison, so the negated test sends it to 0; 1.7 becomes 1.
double clampedAlpha(double alpha) {
  if (!(alpha >= 0)) return 0;  // NaN included
  return alpha > 1 ? 1 : alpha;
}
}  // namespace

NSUIColor makeNSUIColor(int red, int green, int blue, double alpha) {
  QColor color(qBound(0, red, 255), qBound(0, green, 255), qBound(0, blue, 255));
  color.setAlphaF(static_cast<float>(clampedAlpha(alpha)));
  return std::make_shared<const QColor>(color);
}

NSUIColor makeNSUIColor(const QColor& color) {
  return std::make_shared<const QColor>(color);
}

NSUIColor NSUIColorWithAlpha(const NSUIColor& color, double alpha) {
  if (!color) return nullptr;
  QColor copy = *color;
  copy.setAlphaF(static_cast<float>(clampedAlpha(alpha)));
  return std::make_shared<const QColor>(copy);
}

}  // namespace chartengine
