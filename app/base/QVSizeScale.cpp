#include "app/base/QVSizeScale.h"

#include "platform/runtime/device.h"

double QVSizeScaleForWidth(double screenWidth) {
  return screenWidth > 375 && screenWidth <= 414 ? screenWidth / 375 : 1;
}

double QVSizeScale() {
  return QVSizeScaleForWidth(rt::Device::current().screenSize().width());
}
