#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace chartengine {

// Entries of one class made on one thread are packed side by side into slabs of about 16 KiB
// instead of taking one heap block each, so that an entry costs its own size and no control
// block or allocator header. The shared pointer to an entry shares the ownership of its slab:
// the slab, with the entries in it, is freed once the last pointer to any of them is gone. An
// entry therefore keeps its neighbours' memory until then; their destructors run with the slab.
//
// Safe on any thread: each thread fills a slab of its own.
template <class Entry>
class EntrySlab {
 public:
  static constexpr std::size_t kCapacity = sizeof(Entry) >= 16384 ? 1 : 16384 / sizeof(Entry);

  EntrySlab() = default;
  EntrySlab(const EntrySlab&) = delete;
  EntrySlab& operator=(const EntrySlab&) = delete;
  ~EntrySlab() {
    for (std::size_t i = 0; i < used_; ++i)
      std::launder(reinterpret_cast<Entry*>(storage_ + i * sizeof(Entry)))->~Entry();
  }

  bool isFull() const { return used_ == kCapacity; }

  // Runs `construct(slot)`, which places an Entry there with placement new and returns it.
  template <class Construct>
  Entry* add(Construct& construct) {
    Entry* entry = construct(static_cast<void*>(storage_ + used_ * sizeof(Entry)));
    ++used_;
    return entry;
  }

 private:
  alignas(Entry) std::byte storage_[kCapacity * sizeof(Entry)];
  std::size_t used_ = 0;
};

// The slab of its class this thread is filling; it holds one reference to its own slab.
template <class Entry>
std::shared_ptr<EntrySlab<Entry>>& currentEntrySlab() {
  thread_local std::shared_ptr<EntrySlab<Entry>> current;
  return current;
}

// A new entry placed by `construct` (a callable taking the slot and returning the entry built
// there with placement new) in this thread's current slab of its class.
template <class Entry, class Construct>
std::shared_ptr<Entry> makeSlabEntry(Construct construct) {
  std::shared_ptr<EntrySlab<Entry>>& current = currentEntrySlab<Entry>();
  if (!current || current->isFull()) current = std::make_shared<EntrySlab<Entry>>();
  Entry* entry = current->add(construct);
  return std::shared_ptr<Entry>(current, entry);
}

// Whether `entry` shares its ownership with the slab this thread is filling, which counts one
// reference beyond those to its entries.
template <class Entry, class Pointee>
bool isInCurrentEntrySlab(const std::shared_ptr<Pointee>& entry) {
  const std::shared_ptr<EntrySlab<Entry>>& current = currentEntrySlab<Entry>();
  return current && !current.owner_before(entry) && !entry.owner_before(current);
}

}  // namespace chartengine
