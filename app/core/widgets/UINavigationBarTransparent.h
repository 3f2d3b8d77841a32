#pragma once

namespace ui {
class NavigationBar;
}

// A navigation bar made see-through while a screen's content scrolls under it. The bar's
// background view (its first subview, drawing its tint or image and the shadow line) fades.
namespace UINavigationBarTransparent {

// Translucent, a clear background colour, the background view's alpha 0. The first call of the
// process remembers the bar's background colour and its background view's alpha first.
void transparent(ui::NavigationBar& bar);
// Not translucent, with the remembered background colour and alpha; nothing before a first
// transparent(). Any bar takes the values remembered from the first one.
void reduction(ui::NavigationBar& bar);
// The background view's alpha.
void setTransparency(ui::NavigationBar& bar, double alpha);

// Forgets the remembered values, so that a test starts as a fresh process does.
void forgetRememberedLookForTesting();

}  // namespace UINavigationBarTransparent
