#include "platform/ui/layers/display.h"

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

}  // namespace

void setNeedsRedraw() {
  if (listeners().empty()) return;
  const auto snapshot = listeners();
  for (const auto& listener : snapshot)
    listener.call();
}

ListenerId addListener(std::function<void()> listener) {
  static ListenerId nextId = 1;
  listeners().push_back({nextId, std::move(listener)});
  return nextId++;
}

void removeListener(ListenerId id) {
  auto& all = listeners();
  std::erase_if(all, [id](const Listener& l) { return l.id == id; });
}

}  // namespace ui::display
