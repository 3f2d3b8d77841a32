#pragma once

#include <QByteArray>
#include <QFlags>
#include <QString>
#include <QStringList>
#include <boost/json/fwd.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace svc {

class PushReceiver;
class PushRelay;

// What the push service asks of the screen when a relayed notification arrives
// (PushBanner, platform/services/screens, installs one).
class PushPresenter {
 public:
  virtual ~PushPresenter() = default;
  // Whether the app is in front: a notification is then offered to the notification centre's
  // will-present callback, else delivered as a background delivery with fetch completion.
  virtual bool isAppActive() const = 0;
  // Shows `text` the way the system shows a notification in front of the app; `opened` runs
  // when the person taps it.
  virtual void showBanner(const QString& text, std::function<void()> opened) = 0;
};

// The kinds of notification the app registers for and asks the notification centre to show.
enum class PushOption : unsigned { Badge = 1, Sound = 2, Alert = 4 };
Q_DECLARE_FLAGS(PushOptions, PushOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(PushOptions)

// How a registration reaches the system, chosen by the system version.
enum class PushRegistration {
  None,                // below version 8: no registration
  Legacy,              // 8 up to below 10: the older registration, no categories
  NotificationCenter,  // 10 and later: the notification centre, with its two callbacks
};

// What the push service is started with.
struct PushSetup {
  QString appKey;
  QString channel;
  bool production = false;
};

// The four ways a remote notification reaches the app (see PushReceiver).
enum class PushCallback { Delivery, DeliveryWithFetch, WillPresent, Opened };

// What the app tells the system after a delivery with fetch completion.
enum class PushFetchResult { NewData, NoData, Failed };

// One delivery made through the test entry, and what the receiver's completion answered.
struct PushDelivery {
  PushCallback callback = PushCallback::Delivery;
  bool completed = false;                      // the completion ran (never, for the plain delivery)
  PushOptions presentationOptions;             // what a will-present completion answered
  std::optional<PushFetchResult> fetchResult;  // what a fetch completion answered
};

// Remote notifications: the push service's client and the system's registration. This machine
// has no push network, so the local implementation records what the app hands it and writes
// one log line per operation, and claims nothing it did not do: no device token ever arrives
// and the registration-id query always fails. Notifications arrive through the test entry,
// and through the relay: with the setting pushRelayUrl the service listens there for the
// notifications sent to its alias (PushRelay) and hands each to the receiver as the system
// would. With the app in front (PushPresenter) and a registration through the notification
// centre, that is the will-present callback, and when its completion asks for an alert the
// presenter shows the alert text, a tap on which delivers the opened callback; otherwise it is
// the delivery with fetch completion. Without the setting nothing arrives (logged once). App
// keys and tokens are kept in memory and never logged. Main thread only.
class Push {
 public:
  static Push& shared();

  // True when the user allows at least one kind of notification (badge, sound or alert): the
  // setting notificationsAllowed (true by default) until set here.
  bool notificationsAllowed() const { return notificationsAllowed_; }
  void setNotificationsAllowed(bool allowed) { notificationsAllowed_ = allowed; }

  // Registers for remote notifications of `kinds` the way the system version allows (the
  // version read as a number, rt::Device::systemVersionNumber): from 10 through the
  // notification centre, from 8 through the older registration, below 8 not at all. From then
  // on notifications go to `receiver` (held weakly); the notification centre's two callbacks
  // only after a registration through it. Answers the way taken.
  PushRegistration registerForRemoteNotifications(PushOptions kinds,
                                                  std::weak_ptr<PushReceiver> receiver);
  PushRegistration registration() const { return registration_; }
  PushOptions registeredKinds() const { return registeredKinds_; }

  // Starts the service. Without an app key it logs that it cannot start and stays stopped.
  void start(const PushSetup& setup);
  bool isStarted() const { return started_.has_value(); }
  // What the service was started with, or nothing.
  const std::optional<PushSetup>& setup() const { return started_; }

  // Asks for the id under which the push service knows this device. `completion(code,
  // registrationID)` runs on a later pass of the main loop: code 0 with the id, or another code
  // with no id. No id exists on this machine, so the answer is always
  // kNoRegistrationIDCode.
  static constexpr int kNoRegistrationIDCode = 1;
  void registrationID(std::function<void(int code, const QString& registrationID)> completion);

  // The token the system gave this device, handed on to the service (logged by length only).
  void registerDeviceToken(const QByteArray& deviceToken);
  QByteArray deviceToken() const { return deviceToken_; }

  // A received notification's payload handed to the service (logged by its "type" only).
  void handleRemoteNotification(const boost::json::object& payload);
  // The payloads handed over so far, oldest first.
  const std::vector<std::shared_ptr<const boost::json::object>>& handedOverPayloads() const {
    return payloads_;
  }

  // The alias under which the push service reaches this device (the signed-in user's id); ""
  // clears it. Nothing is awaited and nothing fails: the alias is recorded and logged, and the
  // relay follows it.
  void setAlias(const QString& alias);
  // What the relay shows to be let listen for the alias: the signed-in user's access token
  // ("" clears it). Kept in memory, never logged.
  void setRelayCredential(const QString& token);
  // Whether the relay listens for an alias now.
  bool isRelaying() const;

  // Who shows relayed notifications (none: the app counts as in front and shows nothing).
  void setPresenter(std::shared_ptr<PushPresenter> presenter) { presenter_ = std::move(presenter); }
  QString alias() const { return alias_; }
  // Every alias set so far, oldest first.
  QStringList recordedAliases() const { return aliases_; }
  void clearRecordedAliases() { aliases_.clear(); }

  // Test entry: delivers `payload` as the system would through `callback` to the registered
  // receiver, with a remote-push trigger unless `remoteTrigger` is false (a local notification).
  // Answers false, delivering nothing, when no receiver is registered or alive, or when a
  // notification-centre callback is asked for without a registration through the notification
  // centre. The deliveries are recorded; a completion updates its record when it runs, and a
  // completion run twice is logged and ignored.
  bool deliverForTesting(PushCallback callback, const boost::json::object& payload,
                         bool remoteTrigger = true);
  const std::vector<PushDelivery>& deliveries() const { return deliveries_; }

  // Back to the state of launch: unregistered, stopped, nothing recorded, no relay, no
  // presenter.
  void resetForTesting();

 private:
  Push();
  ~Push();
  // Hands `payload` to the receiver through `callback` and records the delivery; `presented`
  // hears what a will-present completion answered. False when no receiver takes it.
  bool deliver(PushCallback callback, const boost::json::object& payload, bool remoteTrigger,
               std::function<void(PushOptions)> presented = nullptr);
  void relayed(const boost::json::object& payload);
  void updateRelay();
  // Records the completion of delivery `index`, made before `generation` ended; false when it
  // was not recorded (of an earlier generation, or run twice).
  bool completeDelivery(std::size_t index, unsigned generation, PushOptions presentationOptions,
                        std::optional<PushFetchResult> fetchResult);

  bool notificationsAllowed_ = true;
  PushRegistration registration_ = PushRegistration::None;
  PushOptions registeredKinds_;
  std::weak_ptr<PushReceiver> receiver_;
  std::optional<PushSetup> started_;
  QByteArray deviceToken_;
  std::vector<std::shared_ptr<const boost::json::object>> payloads_;
  QString alias_;
  QStringList aliases_;
  std::vector<PushDelivery> deliveries_;
  unsigned generation_ = 0;  // advanced by resetForTesting, so older completions are ignored
  QString relayToken_;
  std::unique_ptr<PushRelay> relay_;
  bool reportedNoRelay_ = false;
  std::shared_ptr<PushPresenter> presenter_;
};

}  // namespace svc
