#pragma once

#include <QString>
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace rt {

using UserInfo = std::map<QString, std::any>;

struct Notification {
  QString name;
  const void* object = nullptr;
  UserInfo userInfo;
};

// The value stored under `key` when it holds a T; nothing when absent or of another type.
template <class T>
std::optional<T> userInfoValue(const UserInfo& info, const QString& key) {
  const auto found = info.find(key);
  if (found == info.end()) return std::nullopt;
  if (const T* value = std::any_cast<T>(&found->second)) return *value;
  return std::nullopt;
}

using ObserverId = std::uint64_t;

// Broadcasts named notifications to the observers registered for them, synchronously: when
// post() returns, every matching observer has run. An observer registered with an owner is
// dropped once the owner is released and is never called after that. Observers may post,
// add and remove observers from inside their block. Main thread only.
class NotificationCenter {
 public:
  using Block = std::function<void(const Notification&)>;

  static NotificationCenter& defaultCenter();

  NotificationCenter();
  ~NotificationCenter();
  NotificationCenter(const NotificationCenter&) = delete;
  NotificationCenter& operator=(const NotificationCenter&) = delete;

  // `name` empty: every name. `object` null: any sender. `observer` may be an empty weak_ptr
  // for an observer without owner, which only removeObserver(id) or removeUnownedObserversFrom
  // removes; an object that observes for the whole run registers with an owner of its own. Ids
  // are never 0 and grow with every registration.
  ObserverId addObserver(std::weak_ptr<const void> observer, const QString& name,
                         const void* object, Block block);
  void removeObserver(ObserverId id);
  // Removes every observer whose owner is `observerOwner` (the pointer its weak_ptr holds).
  void removeObserver(const void* observerOwner);
  // The id the next observer will get.
  ObserverId nextObserverId() const { return nextId_; }
  // Removes every observer without owner registered with id `first` or later: what a test
  // registered and left behind, which would otherwise hear the next test's notifications.
  void removeUnownedObserversFrom(ObserverId first);

  void post(const QString& name, const void* object = nullptr, UserInfo userInfo = {});
  void post(const Notification& notification);

  // Registered observers whose owner is still alive (or that have no owner).
  int observerCount() const;

 private:
  struct Entry;
  void pruneReleased();

  std::vector<std::shared_ptr<Entry>> entries_;
  ObserverId nextId_ = 1;
};

}  // namespace rt
