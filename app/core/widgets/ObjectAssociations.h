#pragma once

#include <map>
#include <memory>
#include <optional>

// Values attached to objects that live in std::shared_ptr, the way the phone platform attaches
// an associated object: each object has at most one value per table, and the value stays as
// long as the object does. Objects are keyed by their control block (a weak_ptr), so an object
// made later at the same address never sees an earlier object's value. The values of objects
// that are gone are dropped at the table's next use. Main thread only.
template <class Value>
class ObjectAssociations {
 public:
  std::optional<Value> get(const std::weak_ptr<const void>& object) {
    prune();
    const auto found = values_.find(object);
    if (found == values_.end()) return std::nullopt;
    return found->second;
  }

  // No value removes the object's entry.
  void set(const std::weak_ptr<const void>& object, std::optional<Value> value) {
    prune();
    if (object.expired()) return;
    if (value) {
      values_.insert_or_assign(object, std::move(*value));
    } else {
      values_.erase(object);
    }
  }

 private:
  void prune() {
    std::erase_if(values_, [](const auto& entry) { return entry.first.expired(); });
  }

  std::map<std::weak_ptr<const void>, Value, std::owner_less<>> values_;
};
