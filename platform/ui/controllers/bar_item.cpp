/*
 * Holds the state of bar items and tells the bars showing them when it changes. Setters that
 * affect the look store the value and then notify the observers, so a bar reading the item in
 * response sees the new state. Actions are different: setAction() notifies no one, and whether an
 * action can run is decided afresh at each press.
 */
#include "platform/ui/controllers/bar_item.h"

#include <cmath>

#include "platform/ui/views/view.h"

namespace ui {

// --- BarItem

void BarItem::setTitle(const QString& title) {
  title_ = title;
  changed();
}

void BarItem::setImage(const gfx::Image& image) {
  image_ = image;
  changed();
}

void BarItem::setEnabled(bool enabled) {
  // Setting the same value again notifies no one, unlike the other setters here.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  changed();
}

void BarItem::setTitleTextAttributes(const gfx::TextAttributes& attributes, ControlState state) {
  // Replaces the state's whole set; attributes from an earlier call for the same state are not
  // kept.
  titleAttributes_[static_cast<unsigned>(state)] = attributes;
  changed();
}

gfx::TextAttributes BarItem::titleTextAttributesForState(ControlState state) const {
  gfx::TextAttributes result;
  if (const auto normal = titleAttributes_.find(static_cast<unsigned>(ControlState::Normal));
      normal != titleAttributes_.end()) {
    result = normal->second;
  }
  if (state != ControlState::Normal) {
    if (const auto own = titleAttributes_.find(static_cast<unsigned>(state));
        own != titleAttributes_.end()) {
      // The state's own values win and the rest stay normal: with a font and a colour for Normal
      // and only a colour for another state, that state gets the normal font in its own colour.
      result.merge(own->second);
    }
  }
  return result;
}

// --- BarButtonItem

BarButtonItem::BarButtonItem(Kind kind) : kind_(kind) {}

namespace {
std::shared_ptr<BarButtonItem> buttonItem(BarButtonItem::Style style, BarButtonItem::Action action,
                                          std::weak_ptr<const void> owner) {
  auto item = std::make_shared<BarButtonItem>();
  item->setStyle(style);
  item->setAction(std::move(action), std::move(owner));
  return item;
}
}  // namespace

std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(const QString& title, Style style,
                                                        Action action,
                                                        std::weak_ptr<const void> owner) {
  auto item = buttonItem(style, std::move(action), std::move(owner));
  item->setTitle(title);
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(const gfx::Image& image, Style style,
                                                        Action action,
                                                        std::weak_ptr<const void> owner) {
  auto item = buttonItem(style, std::move(action), std::move(owner));
  item->setImage(image);
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view) {
  auto item = std::make_shared<BarButtonItem>(Kind::CustomView);
  item->customView_ = std::move(view);
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::fixedSpace(double width) {
  auto item = std::make_shared<BarButtonItem>(Kind::FixedSpace);
  // NaN and infinities become 0, so they can't spread through a bar's layout sums; negative widths
  // pass, as they are allowed for spaces.
  item->width_ = std::isfinite(width) ? width : 0;
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::flexibleSpace() {
  return std::make_shared<BarButtonItem>(Kind::FlexibleSpace);
}

void BarButtonItem::setStyle(Style style) {
  style_ = style;
  changed();
}

void BarButtonItem::setWidth(double width) {
  width_ = std::isfinite(width) ? width : 0;
  changed();
}

void BarButtonItem::setCustomView(std::shared_ptr<View> view) {
  customView_ = std::move(view);
  // Setting a view turns any kind of item, even a space, into a custom view, and null turns it
  // into a button. Title, image and action are untouched, so the button comes back with them.
  kind_ = customView_ ? Kind::CustomView : Kind::Button;
  changed();
}

void BarButtonItem::setTintColor(const QColor& color) {
  tintColor_ = color;
  changed();
}

void BarButtonItem::setAction(Action action, std::weak_ptr<const void> owner) {
  action_ = std::move(action);
  // Recorded because an empty owner_ and one that has died look the same later: without this flag
  // an action given no owner could never run. It must be read before the move below, which empties
  // owner.
  hasOwner_ = !owner.expired();
  owner_ = std::move(owner);
}

bool BarButtonItem::hasAction() const {
  return action_ && (!hasOwner_ || !owner_.expired());
}

void BarButtonItem::press() {
  // Custom views and spaces stop here even if an action was set on them, as do disabled items.
  if (kind_ != Kind::Button || !isEnabled() || !hasAction()) return;
  // Holds the owner, if there is one, until the action has returned, even if the action releases
  // the last other reference to it.
  const auto owner = owner_.lock();
  // A copy, because the action may call setAction() on this item, which would otherwise destroy
  // the function while it is running.
  const Action action = action_;
  action(*this);
}

}  // namespace ui
