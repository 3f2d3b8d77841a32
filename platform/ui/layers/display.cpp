/*
 * Passes redraw requests and layer model changes to two separate listener lists, and keeps the set
 * of layer roots on show. All state lives in function-local statics without locking, so calls must
 * come from one thread at a time.
 */
#include "platform/ui/layers/display.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace ui::display {

namespace {

struct Listener {
  ListenerId id;
  std::function<void()> call;
};

std::vector<Listener>& listeners() {
  static std::vector<Listener> all;
  return all;
}

std::vector<Listener>& changeListeners() {
  static std::vector<Listener> all;
  return all;
}

// Both lists draw from one counter, so an id is unique across them. Counting starts at 1, which
// leaves 0 free to mean no listener.
ListenerId nextListenerId() {
  static ListenerId nextId = 1;
  return nextId++;
}

// Never destroyed: windows that outlive the statics (the application's, at exit) still leave.
std::vector<const void*>& shownRoots() {
  static auto* roots = new std::vector<const void*>;
  return *roots;
}

long long& requests() {
  static long long count = 0;
  return count;
}

}  // namespace

void setNeedsRedraw() {
  // Counted before the early return, so requests show up even with nobody listening.
  ++requests();
  if (listeners().empty()) return;
  // Listeners may add or remove listeners while being called, which would invalidate iteration
  // over the live vector. One removed during a round is still called in that round.
  const auto snapshot = listeners();
  for (const auto& listener : snapshot)
    listener.call();
}

void addShownRoot(const void* layer) {
  if (!isShownRoot(layer)) shownRoots().push_back(layer);
}

void removeShownRoot(const void* layer) {
  std::erase(shownRoots(), layer);
}

bool isShownRoot(const void* layer) {
  return std::find(shownRoots().begin(), shownRoots().end(), layer) != shownRoots().end();
}

long long redrawRequestCount() {
  return requests();
}

ListenerId addListener(std::function<void()> listener) {
  const ListenerId id = nextListenerId();
  listeners().push_back({id, std::move(listener)});
  return id;
}

void layerChanged() {
  if (changeListeners().empty()) return;
  const auto snapshot = changeListeners();
  for (const auto& listener : snapshot)
    listener.call();
}

ListenerId addLayerChangeListener(std::function<void()> listener) {
  const ListenerId id = nextListenerId();
  changeListeners().push_back({id, std::move(listener)});
  return id;
}

void removeLayerChangeListener(ListenerId id) {
  std::erase_if(changeListeners(), [id](const Listener& l) { return l.id == id; });
}

void removeListener(ListenerId id) {
  auto& all = listeners();
  std::erase_if(all, [id](const Listener& l) { return l.id == id; });
}

}  // namespace ui::display
