/*
 * Keeps observers in registration order and calls the matching ones directly from post(). Entries
 * are shared pointers, so a post can walk its own snapshot while blocks change the list. Removal
 * therefore does two things: it retires the entry, which a running post notices, and takes it out
 * of the list. Entries with a released owner are cleared when an observer is added and around each
 * post.
 */
#include "platform/runtime/notification_center.h"

#include <algorithm>

namespace rt {

struct NotificationCenter::Entry {
  ObserverId id = 0;
  bool hasOwner = false;
  const void* ownerAddress = nullptr;
  std::weak_ptr<const void> owner;
  QString name;
  const void* object = nullptr;
  Block block;
  bool removed = false;

  // hasOwner is needed because an empty weak_ptr also reports expired, and an observer without
  // owner must stay.
  bool ownerReleased() const { return hasOwner && owner.expired(); }
  // Releases what the block holds at once; a post in progress skips a retired entry.
  bool retire() {
    removed = true;
    block = nullptr;
    return true;
  }
  // An empty name and a null object each match anything: an entry with name "a" and no object
  // hears "a" from every sender, but not "b".
  bool matches(const Notification& notification) const {
    return (name.isEmpty() || name == notification.name) &&
           (object == nullptr || object == notification.object);
  }
};

namespace {

// Tells a weak_ptr that never had an owner from one whose owner is gone; expired() is true for
// both. Only the former is equivalent to an empty pointer in ownership order.
bool isEmpty(const std::weak_ptr<const void>& pointer) {
  const std::weak_ptr<const void> empty;
  return !pointer.owner_before(empty) && !empty.owner_before(pointer);
}

}  // namespace

NotificationCenter& NotificationCenter::defaultCenter() {
  static NotificationCenter center;
  return center;
}

NotificationCenter::NotificationCenter() = default;
NotificationCenter::~NotificationCenter() = default;

ObserverId NotificationCenter::addObserver(std::weak_ptr<const void> observer, const QString& name,
                                           const void* object, Block block) {
  pruneReleased();
  auto entry = std::make_shared<Entry>();
  entry->id = nextId_++;
  entry->hasOwner = !isEmpty(observer);
  // Read before the move below empties the observer. The plain address is only compared, never
  // followed.
  entry->ownerAddress = observer.lock().get();
  entry->owner = std::move(observer);
  entry->name = name;
  entry->object = object;
  entry->block = std::move(block);
  // Copied now, since the entry may be moved into the list on the next step.
  const ObserverId id = entry->id;
  // An owner that is already gone would never be called: keep nothing for it.
  if (!entry->ownerReleased() && entry->block) entries_.push_back(std::move(entry));
  return id;
}

void NotificationCenter::removeObserver(ObserverId id) {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [id](const auto& entry) { return entry->id == id; });
  if (found == entries_.end()) return;
  (*found)->retire();
  entries_.erase(found);
}

void NotificationCenter::removeObserver(const void* observerOwner) {
  if (!observerOwner) return;
  // retire() stands last in the condition, so it runs only for entries that match, and its true
  // answer has them erased.
  std::erase_if(entries_, [observerOwner](const auto& entry) {
    return entry->hasOwner && entry->ownerAddress == observerOwner && entry->retire();
  });
}

void NotificationCenter::removeUnownedObserversFrom(ObserverId first) {
  std::erase_if(entries_, [first](const auto& entry) {
    // With first = 5, ownerless entries 5 and 6 go, while entry 4 and entries with an owner stay.
    return !entry->hasOwner && entry->id >= first && entry->retire();
  });
}

void NotificationCenter::post(const QString& name, const void* object, UserInfo userInfo) {
  post(Notification{name, object, std::move(userInfo)});
}

void NotificationCenter::post(const Notification& notification) {
  pruneReleased();
  // A snapshot, because blocks may add or remove observers (and post) while we walk it.
  std::vector<std::shared_ptr<Entry>> matching;
  for (const auto& entry : entries_)
    if (entry->matches(notification)) matching.push_back(entry);

  for (const auto& entry : matching) {
    // An earlier block in this same post may have removed this observer.
    if (entry->removed || !entry->block) continue;
    std::shared_ptr<const void> keepOwnerAlive;
    if (entry->hasOwner) {
      // Holding the owner keeps it alive until its block returns, even if the block drops the last
      // other reference.
      keepOwnerAlive = entry->owner.lock();
      if (!keepOwnerAlive) continue;
    }
    // A copy, so that removing the observer inside its own block cannot destroy the block
    // while it runs.
    const Block block = entry->block;
    block(notification);
  }
  pruneReleased();
}

// Skips released owners itself, because they can remain in the list until the next prune.
int NotificationCenter::observerCount() const {
  return int(std::count_if(entries_.begin(), entries_.end(),
                           [](const auto& entry) { return !entry->ownerReleased(); }));
}

void NotificationCenter::pruneReleased() {
  std::erase_if(entries_,
                [](const auto& entry) { return entry->ownerReleased() && entry->retire(); });
}

}  // namespace rt
