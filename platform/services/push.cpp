/*
 * Imitates push registration and delivery without a push service. Registering stores a weak
 * receiver and picks the registration kind from the system version; deliverForTesting() then calls
 * that receiver as the system would and logs the delivery in a list. The receiver's completion
 * comes back through completeDelivery(), which finds the entry by its index and a generation
 * number that each reset advances. Setup, device token, aliases and handed-over payloads are only
 * recorded, independently of the registration.
 */
#include "platform/services/push.h"

#include <boost/json/object.hpp>

#include "platform/runtime/device.h"
#include "platform/runtime/dispatch.h"
#include "platform/runtime/log.h"
#include "platform/runtime/settings.h"
#include "platform/services/push_receiver.h"

namespace svc {
namespace {

// The order is fixed whatever the flags: badge and alert together give "badge, alert", and no
// flags give "nothing".
QString kindsText(PushOptions kinds) {
  QStringList names;
  if (kinds & PushOption::Badge) names << QStringLiteral("badge");
  if (kinds & PushOption::Sound) names << QStringLiteral("sound");
  if (kinds & PushOption::Alert) names << QStringLiteral("alert");
  return names.isEmpty() ? QStringLiteral("nothing") : names.join(QStringLiteral(", "));
}

QString callbackName(PushCallback callback) {
  switch (callback) {
    case PushCallback::Delivery:
      return QStringLiteral("delivery");
    case PushCallback::DeliveryWithFetch:
      return QStringLiteral("delivery with fetch");
    case PushCallback::WillPresent:
      return QStringLiteral("will present");
    case PushCallback::Opened:
      return QStringLiteral("opened");
  }
  // Reached only by a value outside the enumerators; the switch has no default, so compilers can
  // warn when a new callback is not named here.
  return {};
}

QString payloadType(const boost::json::object& payload) {
  const auto found = payload.find("type");
  // A missing type and one that is not a string are both logged as none, without quotes; a payload
  // whose type is the text "none" appears quoted and stays distinguishable.
  if (found == payload.end() || !found->value().is_string()) return QStringLiteral("none");
  const boost::json::string& type = found->value().get_string();
  // The length is passed explicitly because a JSON string may contain zero characters, at which a
  // plain C string would end.
  return QStringLiteral("\"%1\"").arg(QString::fromUtf8(type.data(), qsizetype(type.size())));
}

}  // namespace

Push& Push::shared() {
  static Push instance;
  return instance;
}

// Reads the setting when shared() is first called; later changes to it are picked up by
// resetForTesting().
Push::Push() : notificationsAllowed_(rt::settings().notificationsAllowed) {}

PushRegistration Push::registerForRemoteNotifications(PushOptions kinds,
                                                      std::weak_ptr<PushReceiver> receiver) {
  const double version = rt::Device::current().systemVersionNumber();
  // Also undoes an earlier registration: the kinds and the receiver are dropped, so nothing can be
  // delivered afterwards.
  if (version < 8) {
    registeredKinds_ = {};
    receiver_.reset();
    rt::logInfo(QStringLiteral("push: no registration below system version 8"));
    return registration_ = PushRegistration::None;
  }
  // Version 7.1 has already returned above, 9.3 gets the legacy registration and 10.0 the
  // notification centre. deliverForTesting() relies on this choice.
  registration_ = version >= 10 ? PushRegistration::NotificationCenter : PushRegistration::Legacy;
  registeredKinds_ = kinds;
  // Held weakly: registering does not keep the receiver alive, and its owner must do so for
  // deliveries to arrive.
  receiver_ = std::move(receiver);
  rt::logInfo(QStringLiteral("push: registered for %1 through the %2; no device token arrives "
                             "on this machine")
                  .arg(kindsText(kinds), registration_ == PushRegistration::NotificationCenter
                                             ? QStringLiteral("notification centre")
                                             : QStringLiteral("older registration")));
  return registration_;
}

void Push::start(const PushSetup& setup) {
  if (setup.appKey.isEmpty()) {
    rt::log(rt::LogLevel::Debug, QStringLiteral("push: not started: no app key configured"));
    return;
  }
  // A later accepted start replaces the setup; one without a key has returned above and leaves the
  // earlier setup in place.
  started_ = setup;
  rt::logInfo(QStringLiteral("push: started locally on channel \"%1\" (%2); nothing is sent")
                  .arg(setup.channel, setup.production ? QStringLiteral("production")
                                                       : QStringLiteral("development")));
}

void Push::registrationID(std::function<void(int, const QString&)> completion) {
  rt::logInfo(QStringLiteral("push: no registration id on this machine"));
  if (!completion) return;
  // The completion gets the error code and an empty id on the main queue, not inside this call.
  rt::dispatch::main(
      [completion = std::move(completion)] { completion(kNoRegistrationIDCode, QString()); });
}

void Push::registerDeviceToken(const QByteArray& deviceToken) {
  deviceToken_ = deviceToken;
  rt::logInfo(QStringLiteral("push: device token of %1 bytes kept").arg(deviceToken.size()));
}

void Push::handleRemoteNotification(const boost::json::object& payload) {
  // Keeps its own copy, so the caller may change or discard the payload afterwards.
  payloads_.push_back(std::make_shared<const boost::json::object>(payload));
  rt::logInfo(QStringLiteral("push: payload of type %1 handed over").arg(payloadType(payload)));
}

void Push::setAlias(const QString& alias) {
  alias_ = alias;
  // The list keeps every call in order, repeated and empty aliases included, while alias_ holds
  // just the latest.
  aliases_.append(alias);
  rt::logInfo(alias.isEmpty() ? QStringLiteral("push: alias cleared")
                              : QStringLiteral("push: alias set to \"%1\"").arg(alias));
}

bool Push::deliverForTesting(PushCallback callback, const boost::json::object& payload,
                             bool remoteTrigger) {
  // The strong pointer keeps the receiver alive until its method returns, even if it is released
  // elsewhere during the call.
  const std::shared_ptr<PushReceiver> receiver = receiver_.lock();
  const bool throughCenter =
      callback == PushCallback::WillPresent || callback == PushCallback::Opened;
  // Presenting and opening need the notification centre: under the legacy registration they are
  // refused, while the two plain deliveries still go through. A refused delivery leaves no entry
  // in the list.
  if (!receiver || (throughCenter && registration_ != PushRegistration::NotificationCenter)) {
    rt::logWarning(QStringLiteral("push: %1 of type %2 not delivered: no receiver registered "
                                  "for it")
                       .arg(callbackName(callback), payloadType(payload)));
    return false;
  }
  const std::size_t index = deliveries_.size();
  // The entry must exist before the receiver is called, since the receiver may run its completion
  // at once. The completion carries the index, which still fits when further deliveries make the
  // list grow.
  deliveries_.push_back({callback, false, {}, std::nullopt});
  rt::logInfo(QStringLiteral("push: %1 of type %2 delivered")
                  .arg(callbackName(callback), payloadType(payload)));
  const unsigned generation = generation_;
  switch (callback) {
    case PushCallback::Delivery:
      // This callback has no completion, so its entry keeps the values it was added with.
      receiver->didReceiveRemoteNotification(payload);
      break;
    case PushCallback::DeliveryWithFetch:
      // The fetch result is kept in the entry; the two notification centre callbacks below pass no
      // fetch result, and only presenting passes options.
      receiver->didReceiveRemoteNotification(payload, [this, index, generation](PushFetchResult r) {
        completeDelivery(index, generation, {}, r);
      });
      break;
    case PushCallback::WillPresent:
      receiver->willPresentNotification(
          {payload, remoteTrigger}, [this, index, generation](PushOptions options) {
            completeDelivery(index, generation, options, std::nullopt);
          });
      break;
    case PushCallback::Opened:
      receiver->didReceiveNotificationResponse({payload, remoteTrigger}, [this, index, generation] {
        completeDelivery(index, generation, {}, std::nullopt);
      });
      break;
  }
  return true;
}

void Push::completeDelivery(std::size_t index, unsigned generation, PushOptions presentationOptions,
                            std::optional<PushFetchResult> fetchResult) {
  // Drops a completion that outlived a reset. For example, entry 0 of generation 0 is delivered, a
  // reset makes the generation 1, and a new entry 0 follows: the old completion still carries 0
  // and would otherwise mark the new entry.
  if (generation != generation_ || index >= deliveries_.size()) return;
  PushDelivery& delivery = deliveries_[index];
  // The first completion wins; a second one is logged and does not overwrite the recorded options
  // or result.
  if (delivery.completed) {
    rt::logWarning(QStringLiteral("push: the completion of a %1 ran twice; ignored")
                       .arg(callbackName(delivery.callback)));
    return;
  }
  delivery.completed = true;
  delivery.presentationOptions = presentationOptions;
  delivery.fetchResult = fetchResult;
}

void Push::resetForTesting() {
  registration_ = PushRegistration::None;
  registeredKinds_ = {};
  receiver_.reset();
  started_.reset();
  deviceToken_.clear();
  payloads_.clear();
  alias_.clear();
  aliases_.clear();
  deliveries_.clear();
  notificationsAllowed_ = rt::settings().notificationsAllowed;
  // Advances rather than returning to its first value, because completions from before the reset
  // must no longer match.
  ++generation_;
}

}  // namespace svc
