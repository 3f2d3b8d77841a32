/*
 * Tells whether the device has a network and whether it is a cellular one. currentStatus() prefers
 * the system's network information service and falls back to examining the interfaces. While
 * monitoring, service signals and a repeating timer both feed Impl::update(), which stores the
 * status and calls the handler on a change; otherwise status() computes a new answer per call.
 */
#include "platform/net/reachability.h"

#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QObject>
#include <utility>

#include "platform/runtime/timer.h"

namespace net {
namespace {

using Status = Reachability::Status;

// Interfaces are looked at again this often when no network information service reports
// changes.
constexpr double kPollIntervalSeconds = 5.0;

// Reduces Qt's interfaces to plain facts, so the decision itself lies in statusFromInterfaces()
// and can be tried without real hardware.
Status interfaceStatus() {
  std::vector<Reachability::InterfaceFacts> facts;
  for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
    const auto flags = interface.flags();
    Reachability::InterfaceFacts fact;
    fact.up = flags.testFlag(QNetworkInterface::IsUp);
    fact.running = flags.testFlag(QNetworkInterface::IsRunning);
    fact.loopback = flags.testFlag(QNetworkInterface::IsLoopBack);
    fact.hasAddress = !interface.addressEntries().isEmpty();
    fact.cellular = interface.type() == QNetworkInterface::Ieee80216 ||
                    interface.type() == QNetworkInterface::Phonet;
    facts.push_back(fact);
  }
  return Reachability::statusFromInterfaces(facts);
}

Status serviceStatus(const QNetworkInformation& information) {
  switch (information.reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
    // Local means the device reaches only itself or its nearest network, which is not enough to
    // count as reachable.
    case QNetworkInformation::Reachability::Local:
      return Status::NotReachable;
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Online:
      // Any medium other than cellular, an unknown one included, is reported as WiFi.
      return information.transportMedium() == QNetworkInformation::TransportMedium::Cellular
                 ? Status::ReachableViaWWAN
                 : Status::ReachableViaWiFi;
    case QNetworkInformation::Reachability::Unknown:
      break;
  }
  return Status::Unknown;
}

Status currentStatus() {
  const QNetworkInformation* information = QNetworkInformation::instance();
  // instance() is null until a backend is loaded, which startMonitoring() does; before that the
  // interfaces decide.
  if (information && information->supports(QNetworkInformation::Feature::Reachability)) {
    const Status status = serviceStatus(*information);
    if (status != Status::Unknown) return status;
  }
  return interfaceStatus();
}

}  // namespace

struct Reachability::Impl {
  bool monitoring = false;
  Status status = Status::Unknown;
  ChangeHandler handler;
  // The receiver of the service's signals; its destruction breaks the connections, whose closures
  // hold a raw pointer to this Impl.
  QObject signalContext;
  std::shared_ptr<rt::Timer> poll;

  void update(Status next) {
    // A signal and the timer may notice the same change; only the first to arrive calls the
    // handler.
    if (next == status) return;
    // Stored before the call, so a handler that asks status() during monitoring gets the new
    // value.
    status = next;
    if (handler) handler(status);
  }
};

Reachability& Reachability::shared() {
  static Reachability* reachability = new Reachability;
  return *reachability;
}

Reachability::Reachability() : impl_(std::make_unique<Impl>()) {}

Reachability::~Reachability() {
  // The timer's closure holds a raw Impl pointer, so it must be stopped before impl_ is freed.
  stopMonitoring();
}

void Reachability::startMonitoring() {
  if (impl_->monitoring) return;
  impl_->monitoring = true;
  // Assigned directly, not through update(): the starting status is not announced to the handler.
  // It is taken before a backend is loaded, so a differing view of the service arrives later as a
  // change.
  impl_->status = currentStatus();
  if (QNetworkInformation::instance() ||
      QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
    auto* information = QNetworkInformation::instance();
    auto refresh = [impl = impl_.get()] { impl->update(currentStatus()); };
    QObject::connect(information, &QNetworkInformation::reachabilityChanged, &impl_->signalContext,
                     refresh);
    QObject::connect(information, &QNetworkInformation::transportMediumChanged,
                     &impl_->signalContext, refresh);
  }
  // Runs even when a service was found, so a change that the service does not signal is noticed at
  // the next tick, about 5 seconds later at most.
  impl_->poll = rt::Timer::scheduled(kPollIntervalSeconds, true, [impl = impl_.get()](rt::Timer&) {
    impl->update(currentStatus());
  });
}

void Reachability::stopMonitoring() {
  if (!impl_->monitoring) return;
  impl_->monitoring = false;
  QObject::disconnect(QNetworkInformation::instance(), nullptr, &impl_->signalContext, nullptr);
  // The handler and the last status stay in place, so startMonitoring() can be called again.
  if (impl_->poll) impl_->poll->invalidate();
  impl_->poll.reset();
}

bool Reachability::isMonitoring() const {
  return impl_->monitoring;
}

Reachability::Status Reachability::status() const {
  return impl_->monitoring ? impl_->status : currentStatus();
}

bool Reachability::isReachable() const {
  const Status now = status();
  // Unknown counts as not reachable.
  return now == Status::ReachableViaWiFi || now == Status::ReachableViaWWAN;
}

void Reachability::setChangeHandler(ChangeHandler handler) {
  // Replaces the previous handler and does not call the new one with the current status.
  impl_->handler = std::move(handler);
}

Reachability::Status Reachability::statusFromInterfaces(
    const std::vector<InterfaceFacts>& interfaces) {
  bool anyUsable = false;
  bool anyNonCellular = false;
  for (const InterfaceFacts& facts : interfaces) {
    // An interface counts only if it is up, running, not loopback and has an address; a plugged-in
    // adapter without an address is ignored.
    if (!facts.up || !facts.running || facts.loopback || !facts.hasAddress) continue;
    anyUsable = true;
    if (!facts.cellular) anyNonCellular = true;
  }
  if (!anyUsable) return Status::NotReachable;
  // One usable non-cellular interface outweighs the cellular ones: cellular alone gives WWAN,
  // cellular plus Ethernet gives WiFi. An empty list is NotReachable.
  return anyNonCellular ? Status::ReachableViaWiFi : Status::ReachableViaWWAN;
}

void Reachability::setStatusForTesting(Status status) {
  // Goes through update(), so the handler fires as for a real change. While monitoring, the next
  // signal or tick overwrites the value; without monitoring, status() does not return it.
  impl_->update(status);
}

}  // namespace net
