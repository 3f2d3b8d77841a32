#include "chartengine/data/EntryRevision.h"

#include <atomic>

namespace chartengine {
namespace {
// Entries are filled on worker threads before they reach a chart: the count is atomic, and
// only its change matters, not an order with other memory.
std::atomic<std::uint64_t> revision{0};
}  // namespace

std::uint64_t EntryRevision::current() {
  return revision.load(std::memory_order_relaxed);
}

void EntryRevision::advance() {
  revision.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace chartengine
