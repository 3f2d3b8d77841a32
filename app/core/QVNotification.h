#pragma once

#include <QString>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "platform/runtime/notification_center.h"

// A notification the app posts, declared once (QVAppNotifications.h) with its name, exactly as
// the app has always posted it, and the type of what it carries. QVNotify::post and
// QVNotify::observe take and hand over only that type, so posting or reading the wrong payload
// does not compile.
//
// The payload travels in the notification's userInfo, so observers of the plain notification
// centre keep working: a payload type that lists its own keys (a struct with toUserInfo() and a
// static fromUserInfo()) is written under those; any other type is one value under the
// declaration's key. A notification declared with `void` carries nothing.
template <class Payload>
class QVNotification {
 public:
  constexpr QVNotification(const char16_t* name, const char16_t* key = u"")
      : name_(name), key_(key) {}

  QString name() const { return QString::fromUtf16(name_); }
  QString key() const { return QString::fromUtf16(key_); }

 private:
  const char16_t* name_;
  const char16_t* key_;
};

namespace QVNotify {

namespace detail {

template <class Payload>
concept ListsItsKeys = requires(const Payload& payload, const rt::UserInfo& info) {
  { payload.toUserInfo() } -> std::same_as<rt::UserInfo>;
  { Payload::fromUserInfo(info) } -> std::same_as<std::optional<Payload>>;
};

template <class Payload>
rt::UserInfo write(const QVNotification<Payload>& note, const Payload& payload) {
  if constexpr (ListsItsKeys<Payload>)
    return payload.toUserInfo();
  else
    return {{note.key(), payload}};
}

template <class Payload>
std::optional<Payload> read(const QVNotification<Payload>& note, const rt::UserInfo& info) {
  if constexpr (ListsItsKeys<Payload>)
    return Payload::fromUserInfo(info);
  else
    return rt::userInfoValue<Payload>(info, note.key());
}

}  // namespace detail

// Posts `note` from `sender` (the notification's object; null for none).
inline void post(const QVNotification<void>& note, const void* sender = nullptr) {
  rt::NotificationCenter::defaultCenter().post(note.name(), sender);
}

template <class Payload>
void post(const QVNotification<Payload>& note, const void* sender,
          const std::type_identity_t<Payload>& payload) {
  rt::NotificationCenter::defaultCenter().post(note.name(), sender, detail::write(note, payload));
}

// Observes `note` (from `sender` only, when one is given) for as long as `owner` lives; an
// empty owner observes until removeObserver(id). `handler` takes nothing for a notification
// without payload, else the payload; a post whose payload cannot be read is not handed over.
inline rt::ObserverId observe(const QVNotification<void>& note, std::weak_ptr<const void> owner,
                              std::function<void()> handler, const void* sender = nullptr) {
  return rt::NotificationCenter::defaultCenter().addObserver(
      std::move(owner), note.name(), sender,
      [handler = std::move(handler)](const rt::Notification&) { handler(); });
}

template <class Payload>
rt::ObserverId observe(const QVNotification<Payload>& note, std::weak_ptr<const void> owner,
                       std::type_identity_t<std::function<void(const Payload&)>> handler,
                       const void* sender = nullptr) {
  return rt::NotificationCenter::defaultCenter().addObserver(
      std::move(owner), note.name(), sender,
      [note, handler = std::move(handler)](const rt::Notification& notification) {
        if (const auto payload = detail::read(note, notification.userInfo)) handler(*payload);
      });
}

}  // namespace QVNotify
