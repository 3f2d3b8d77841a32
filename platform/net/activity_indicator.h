#pragma once

#include <functional>

namespace net {

// The network activity indicator: counts running requests and is visible while it is enabled
// and the count is above zero. Main thread only.
class ActivityIndicator {
 public:
  static ActivityIndicator& shared();

  ActivityIndicator() = default;
  ActivityIndicator(const ActivityIndicator&) = delete;
  ActivityIndicator& operator=(const ActivityIndicator&) = delete;

  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }

  void incrementActivityCount();
  // Never goes below zero.
  void decrementActivityCount();
  int activityCount() const { return count_; }

  bool isVisible() const { return enabled_ && count_ > 0; }
  // Called whenever isVisible() changes.
  void setVisibilityHandler(std::function<void(bool visible)> handler);

 private:
  void update(bool wasVisible);

  bool enabled_ = false;
  int count_ = 0;
  std::function<void(bool)> handler_;
};

}  // namespace net
