/*
 * Keeps a switch and a count of running requests and tells a handler when the visibility they give
 * together flips. The setters note the old visibility first, then let update() compare.
 */
#include "platform/net/activity_indicator.h"

#include <utility>

namespace net {

ActivityIndicator& ActivityIndicator::shared() {
  static ActivityIndicator indicator;
  return indicator;
}

void ActivityIndicator::setEnabled(bool enabled) {
  const bool wasVisible = isVisible();
  enabled_ = enabled;
  update(wasVisible);
}

void ActivityIndicator::incrementActivityCount() {
  const bool wasVisible = isVisible();
  ++count_;
  update(wasVisible);
}

void ActivityIndicator::decrementActivityCount() {
  const bool wasVisible = isVisible();
  if (count_ > 0) --count_;
  update(wasVisible);
}

void ActivityIndicator::setVisibilityHandler(std::function<void(bool)> handler) {
  handler_ = std::move(handler);
}

void ActivityIndicator::update(bool wasVisible) {
  const bool visible = isVisible();
  // A second request, count 1 to 2, leaves visibility as it was, so the handler stays silent.
  if (visible != wasVisible && handler_) handler_(visible);
}

}  // namespace net
