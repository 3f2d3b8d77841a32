/*
 * Builds tab-bar items and reports later edits of the selected image and badge through changed().
 */
#include "platform/ui/controllers/tab_bar_item.h"

namespace ui {

std::shared_ptr<TabBarItem> TabBarItem::create(const QString& title, const gfx::Image& image,
                                               const gfx::Image& selectedImage) {
  auto item = std::make_shared<TabBarItem>();
  item->setTitle(title);
  item->setImage(image);
  item->selectedImage_ = selectedImage;
  return item;
}

void TabBarItem::setSelectedImage(const gfx::Image& image) {
  selectedImage_ = image;
  changed();
}

void TabBarItem::setBadgeValue(const QString& value) {
  // Qt compares a null and an empty string as equal, but here they mean no badge and a dot, so
  // nullness is compared separately.
  if (value.isNull() == badge_.isNull() && value == badge_) return;
  badge_ = value;
  changed();
}

}  // namespace ui
