#pragma once

#include <functional>

namespace ui::display {

// Something visible changed (a layer, a view's drawing, an animation frame). Listeners (the
// desktop shell) repaint on the next frame; nothing happens off screen.
void setNeedsRedraw();

using ListenerId = int;
ListenerId addListener(std::function<void()> listener);
void removeListener(ListenerId id);

}  // namespace ui::display
