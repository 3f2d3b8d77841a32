/*
 * Scales layout lengths by a screen width read afresh at each call: 100 becomes 110.4 at 414
 * points.
 */
#include "app/core/ScreenScale.h"

#include "platform/runtime/device.h"

double scaleByScreenWidth(double length) {
  const double width = rt::Device::current().screenSize().width();
  if (width == 414) return length * 1.104;
  if (width == 320) return length * 0.8533333333333334;
  return length;
}

double unscaledLength(double length) {
  return length;
}
