#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace net {

// Whether the internet can be reached, and how. Uses the system's network information service
// when one is available, else looks at the network interfaces. Main thread only.
class Reachability {
 public:
  enum class Status { Unknown = -1, NotReachable = 0, ReachableViaWWAN = 1, ReachableViaWiFi = 2 };
  using ChangeHandler = std::function<void(Status)>;

  // What the interface check needs to know of one network interface.
  struct InterfaceFacts {
    bool up = false;
    bool running = false;
    bool loopback = false;
    bool hasAddress = false;
    bool cellular = false;
  };

  static Reachability& shared();

  Reachability();
  ~Reachability();
  Reachability(const Reachability&) = delete;
  Reachability& operator=(const Reachability&) = delete;

  // From now on the change handler hears of every change of status().
  void startMonitoring();
  void stopMonitoring();
  bool isMonitoring() const;

  // While monitoring, the status last seen; otherwise the status now.
  Status status() const;
  bool isReachable() const;
  void setChangeHandler(ChangeHandler handler);

  // Reachable when an interface other than loopback is up, running and has an address; by
  // the cellular network when every such interface is a cellular one.
  static Status statusFromInterfaces(const std::vector<InterfaceFacts>& interfaces);

  // Feeds a status through the same path as an observed change.
  void setStatusForTesting(Status status);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace net
