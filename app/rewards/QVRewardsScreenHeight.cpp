/*
 * Reads the device's screen height anew on each call and tells two small heights from the rest.
 */
#include "app/rewards/QVRewardsScreenHeight.h"

#include "platform/runtime/device.h"

namespace QVRewardsScreenHeight {

double current() {
  return rt::Device::current().screenSize().height();
}

bool isShort() {
  const double height = current();
  return height == 480 || height == 568;
}

}  // namespace QVRewardsScreenHeight
