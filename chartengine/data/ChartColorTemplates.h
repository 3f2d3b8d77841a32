#pragma once

#include <QString>
#include <vector>

#include "chartengine/data/NSUIColor.h"

namespace chartengine {

// Six fixed palettes, and colours read from text. Every call makes new colour objects.
class ChartColorTemplates {
 public:
  static std::vector<NSUIColor> liberty();
  static std::vector<NSUIColor> joyful();
  static std::vector<NSUIColor> pastel();
  static std::vector<NSUIColor> colorful();
  static std::vector<NSUIColor> vordiplom();
  static std::vector<NSUIColor> material();

  // "#rgb", "#rrggbb", "#aarrggbb", "rgb(r, g, b)", "rgba(r, g, b, a)" or "argb(a, r, g, b)",
  // in any case; components are out of 255 and passed on unclamped, alpha is a fraction. Any
  // other text gives the clear colour. Never null.
  static NSUIColor colorFromString(const QString& colorString);
};

}  // namespace chartengine
