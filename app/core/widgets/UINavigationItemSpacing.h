#pragma once

#include <memory>

namespace ui {
class BarButtonItem;
}

// Every single left bar-button item of the app sits 10 points closer to the screen's edge.
namespace UINavigationItemSpacing {

// Makes every NavigationItem::setLeftBarButtonItem of the process set the left items to
// [spacer(), item] (a null item clears them). The program calls it once at start, before any
// screen exists; tests call it too. Calling it again changes nothing.
void install();

// A new fixed space of −10 points, without an action.
std::shared_ptr<ui::BarButtonItem> spacer();

}  // namespace UINavigationItemSpacing
