#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace ui {

// The views that show an item (a bar showing a bar-button, navigation or tab-bar item) listen
// for its changes here. A listener is tied to an owner and is dropped once the owner is gone,
// so an item never calls into a released bar.
class ChangeObservers {
 public:
  void add(std::weak_ptr<const void> owner, std::function<void()> changed);
  void remove(const void* owner);
  // Runs every live listener, in the order they were added, on a copy of the list.
  void notify();

 private:
  struct Entry {
    std::weak_ptr<const void> owner;
    std::function<void()> changed;
  };
  std::vector<Entry> entries_;
};

}  // namespace ui
