/*
 * Replaces, for the whole process, how a navigation item takes its single left item: the item is
 * placed behind a new spacer of negative width, which pulls it towards the edge.
 */
#include "app/core/widgets/UINavigationItemSpacing.h"

#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_item.h"

namespace UINavigationItemSpacing {

namespace {

void setLeftItemAfterSpacer(ui::NavigationItem& item, std::shared_ptr<ui::BarButtonItem> barItem) {
  // Handled apart, as the list below would otherwise hold a spacer and a null item.
  if (!barItem) {
    item.setLeftBarButtonItems({});
    return;
  }
  item.setLeftBarButtonItems({spacer(), std::move(barItem)});
}

}  // namespace

void install() {
  ui::NavigationItem::replaceSetLeftBarButtonItem(setLeftItemAfterSpacer);
}

std::shared_ptr<ui::BarButtonItem> spacer() {
  return ui::BarButtonItem::fixedSpace(-10);
}

}  // namespace UINavigationItemSpacing
