/*
 * Holds what a navigation bar shows for one controller and reports changes to it. The setters for
 * the title, the title view, the items and the back button store the value and then notify the
 * item's observers. Bar-button items are observed too, so a change inside one of them reaches the
 * same observers. A program-wide replacement can take over the setting of a single left item.
 */
#include "platform/ui/controllers/navigation_item.h"

#include "platform/ui/controllers/bar_item.h"

namespace ui {

namespace {
NavigationItem::LeftItemSetter& leftItemSetter() {
  static NavigationItem::LeftItemSetter setter;
  return setter;
}
}  // namespace

void NavigationItem::replaceSetLeftBarButtonItem(LeftItemSetter setter) {
  leftItemSetter() = std::move(setter);
}

NavigationItem::NavigationItem(const QString& title) : title_(title) {}

void NavigationItem::setTitle(const QString& title) {
  title_ = title;
  changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view) {
  titleView_ = std::move(view);
  changed();
}

void NavigationItem::observe(const std::shared_ptr<BarButtonItem>& item) {
  if (!item) return;
  // Removing first keeps one listener per bar-button item, so an item that is set again or stands
  // on both sides does not notify twice for one change.
  item->changeObservers().remove(lifetime_.get());
  item->changeObservers().add(lifetime_, [this] { changed(); });
}

void NavigationItem::assign(std::vector<std::shared_ptr<BarButtonItem>>& side,
                            std::vector<std::shared_ptr<BarButtonItem>> items) {
  // Nulls are dropped before storing, so the first item of a side that is not empty is never null.
  std::erase(items, nullptr);
  side = std::move(items);
  for (const auto& item : side)
    observe(item);
  changed();
}

void NavigationItem::setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items) {
  assign(left_, std::move(items));
}

void NavigationItem::setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items) {
  assign(right_, std::move(items));
}

std::shared_ptr<BarButtonItem> NavigationItem::leftBarButtonItem() const {
  return left_.empty() ? nullptr : left_.front();
}

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) {
  if (const auto& setter = leftItemSetter()) {
    // Runs a copy: the replacement may call replaceSetLeftBarButtonItem itself, which would
    // otherwise destroy the function while it runs.
    const LeftItemSetter keep = setter;
    keep(*this, std::move(item));
    return;
  }
  if (item) {
    setLeftBarButtonItems({std::move(item)});
  } else {
    // A null item empties the side.
    setLeftBarButtonItems({});
  }
}

std::shared_ptr<BarButtonItem> NavigationItem::rightBarButtonItem() const {
  return right_.empty() ? nullptr : right_.front();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) {
  if (item) {
    setRightBarButtonItems({std::move(item)});
  } else {
    setRightBarButtonItems({});
  }
}

void NavigationItem::setBackBarButtonItem(std::shared_ptr<BarButtonItem> item) {
  back_ = std::move(item);
  // A null back item is allowed; observe() ignores it.
  observe(back_);
  changed();
}

void NavigationItem::setHidesBackButton(bool hides) {
  hidesBackButton_ = hides;
  changed();
}

}  // namespace ui
