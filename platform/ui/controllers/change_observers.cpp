/*
 * Holds change callbacks with weak owners; adding and removing also prune entries whose owner has
 * gone.
 */
#include "platform/ui/controllers/change_observers.h"

namespace ui {

void ChangeObservers::add(std::weak_ptr<const void> owner, std::function<void()> changed) {
  std::erase_if(entries_, [](const Entry& entry) { return entry.owner.expired(); });
  entries_.push_back({std::move(owner), std::move(changed)});
}

void ChangeObservers::remove(const void* owner) {
  std::erase_if(entries_, [owner](const Entry& entry) {
    const auto locked = entry.owner.lock();
    return !locked || locked.get() == owner;
  });
}

void ChangeObservers::notify() {
  // A listener may add or remove entries while it runs, which would invalidate a loop over the
  // live list.
  const auto entries = entries_;
  for (const auto& entry : entries) {
    if (const auto owner = entry.owner.lock()) entry.changed();
  }
}

}  // namespace ui
