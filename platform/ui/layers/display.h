#pragma once

#include <functional>

namespace ui::display {

// Something visible changed (a layer, a view's drawing, an animation frame). Listeners (the
// desktop shell) repaint on the next frame; nothing happens off screen.
void setNeedsRedraw();

// The roots of the layer trees that are drawn (each window's layer). A layer's change asks for
// a redraw only inside one of them: a screen kept off the window (a tab not shown, a page
// waiting on a navigation stack) changes nothing anyone sees.
void addShownRoot(const void* layer);
void removeShownRoot(const void* layer);
bool isShownRoot(const void* layer);
// How many times something asked for a redraw since the program started: a screen whose content
// does not change asks for none (tests and benchmarks count the frames of a quiet screen).
long long redrawRequestCount();

using ListenerId = int;
ListenerId addListener(std::function<void()> listener);
void removeListener(ListenerId id);

// Every change of a layer's model, shown or not: the animation driver keeps the presentation of
// animated layers current with their models (a change that asks for no frame included).
void layerChanged();
ListenerId addLayerChangeListener(std::function<void()> listener);
void removeLayerChangeListener(ListenerId id);

}  // namespace ui::display
