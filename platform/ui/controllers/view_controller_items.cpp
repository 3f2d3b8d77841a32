// The members of ui::ViewController that belong to navigation and tab bar controllers.

#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/controllers/tab_bar_item.h"
#include "platform/ui/views/view_controller.h"

namespace ui {

std::shared_ptr<NavigationItem> ViewController::navigationItem() {
  // Made on first use with the title of that moment, then kept, so later calls return the same
  // item.
  if (!navigationItem_) navigationItem_ = std::make_shared<NavigationItem>(title_);
  return std::static_pointer_cast<NavigationItem>(navigationItem_);
}

std::shared_ptr<TabBarItem> ViewController::tabBarItem() {
  // A navigation controller without an item of its own shows its root controller's.
  if (auto* navigation = dynamic_cast<NavigationController*>(this);
      navigation && !tabBarItem_ && !navigation->viewControllers().empty()) {
    // The root's item is passed on without being stored here, so another root brings another item.
    // With an empty stack the code below makes and keeps an item, which then comes first.
    return navigation->viewControllers().front()->tabBarItem();
  }
  if (!tabBarItem_) {
    auto item = std::make_shared<TabBarItem>();
    item->setTitle(title_);
    tabBarItem_ = std::move(item);
  }
  return std::static_pointer_cast<TabBarItem>(tabBarItem_);
}

void ViewController::setTabBarItem(std::shared_ptr<TabBarItem> item) {
  tabBarItem_ = std::move(item);
  // Works for a controller deep inside a tab too, since the search climbs all ancestors. After a
  // null item, the refresh asks for the items again and a default one is made where needed.
  if (TabBarController* tabs = tabBarController()) tabs->refreshTabBarItems();
}

NavigationController* ViewController::navigationController() const {
  // Starts at the parent, so a navigation controller never finds itself; the nearest one wins.
  for (ViewController* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
    if (auto* navigation = dynamic_cast<NavigationController*>(ancestor)) return navigation;
  }
  return nullptr;
}

TabBarController* ViewController::tabBarController() const {
  // Other containers are passed over: a root inside a navigation controller inside a tab is found
  // in two steps.
  for (ViewController* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
    if (auto* tabs = dynamic_cast<TabBarController*>(ancestor)) return tabs;
  }
  return nullptr;
}

}  // namespace ui
