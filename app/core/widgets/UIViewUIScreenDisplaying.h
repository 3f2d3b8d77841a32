#pragma once

namespace ui {
class View;
}

namespace UIViewUIScreenDisplaying {

// Whether the view really is on the device's screen, tested in this order: its frame in the
// window's space is not empty, it is not hidden, it has a superview, and that frame overlaps
// the screen's bounds. Its alpha and its ancestors' hidden flags are not looked at.
bool isDisplayedInScreen(const ui::View& view);

}  // namespace UIViewUIScreenDisplaying
