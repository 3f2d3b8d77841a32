/*
 * Derives the sign-in pages' size factors from the current screen; heights must match exactly, so
 * 568 gives about 0.833 and 667 gives 1.
 */
#include "app/signin/QVSignInMetrics.h"

#include "app/base/QVSizeScale.h"
#include "platform/runtime/device.h"

namespace QVSignInMetrics {

double scale() {
  return QVSizeScale();
}

double ratioForHeight(double screenHeight) {
  if (screenHeight == 480) return static_cast<double>(0.8f);
  if (screenHeight == 568) return static_cast<double>(5.0f / 6.0f);
  return 1;
}

double ratio() {
  return ratioForHeight(rt::Device::current().screenSize().height());
}

}  // namespace QVSignInMetrics
