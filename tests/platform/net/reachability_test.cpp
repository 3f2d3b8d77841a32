/*
 * Checks how a list of network interfaces is reduced to one status, and how two objects report
 * changes through a handler. Reachability and ActivityIndicator are both driven by direct calls
 * while a vector records what the handler hears, so repeated calls that change nothing must leave
 * no entry.
 */
#include "platform/net/reachability.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/net/activity_indicator.h"

namespace {

using Status = net::Reachability::Status;
using Facts = net::Reachability::InterfaceFacts;

TEST(ReachabilityTest, InterfacesDecideHowTheNetworkIsReached) {
  // Compared with wifi, each row differs only in what its name says: loopback in the third flag,
  // cellular in the fifth, noAddress in the fourth, down in the first two.
  const Facts loopback{true, true, true, true, false};
  const Facts wifi{true, true, false, true, false};
  const Facts cellular{true, true, false, true, true};
  const Facts down{false, false, false, true, false};
  const Facts noAddress{true, true, false, false, false};
  struct Case {
    const char* what;
    std::vector<Facts> interfaces;
    Status expected;
  };
  const Case cases[] = {
      {"nothing", {}, Status::NotReachable},
      {"loopback only", {loopback}, Status::NotReachable},
      {"down or without address", {down, noAddress}, Status::NotReachable},
      {"a local network", {loopback, wifi}, Status::ReachableViaWiFi},
      {"cellular only", {loopback, cellular}, Status::ReachableViaWWAN},
      {"both prefer the local network", {cellular, wifi}, Status::ReachableViaWiFi},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(net::Reachability::statusFromInterfaces(c.interfaces), c.expected) << c.what;
  }
}

TEST(ReachabilityTest, TheChangeHandlerHearsOnlyChanges) {
  net::Reachability reachability;
  std::vector<Status> heard;
  reachability.setChangeHandler([&](Status status) { heard.push_back(status); });
  // Three calls, two reports: the repeated status is silent.
  reachability.setStatusForTesting(Status::ReachableViaWiFi);
  reachability.setStatusForTesting(Status::ReachableViaWiFi);
  reachability.setStatusForTesting(Status::NotReachable);
  EXPECT_EQ(heard, (std::vector<Status>{Status::ReachableViaWiFi, Status::NotReachable}));

  // From here the status depends on the machine running the test, so only its agreement with
  // isReachable is checked. The recorded list was compared before this, as monitoring could add to
  // it.
  reachability.startMonitoring();
  EXPECT_TRUE(reachability.isMonitoring());
  EXPECT_EQ(reachability.isReachable(), reachability.status() == Status::ReachableViaWiFi ||
                                            reachability.status() == Status::ReachableViaWWAN);
  reachability.stopMonitoring();
  EXPECT_FALSE(reachability.isMonitoring());
}

TEST(ActivityIndicatorTest, VisibleOnlyWhileEnabledAndBusy) {
  net::ActivityIndicator indicator;
  std::vector<bool> shown;
  indicator.setVisibilityHandler([&](bool visible) { shown.push_back(visible); });

  // The count goes 1, 2, 1, 0, 0, 1. Enabling at 1 shows the indicator, the first 0 hides it, the
  // last 1 shows it again and disabling hides it: four reports. Had the extra decrement led to -1,
  // the last increment would reach only 0 and show nothing.
  indicator.incrementActivityCount();
  EXPECT_FALSE(indicator.isVisible()) << "not enabled yet";
  indicator.setEnabled(true);
  indicator.incrementActivityCount();
  indicator.decrementActivityCount();
  EXPECT_TRUE(indicator.isVisible());
  indicator.decrementActivityCount();
  indicator.decrementActivityCount();
  EXPECT_EQ(indicator.activityCount(), 0) << "never below zero";
  indicator.incrementActivityCount();
  indicator.setEnabled(false);
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
