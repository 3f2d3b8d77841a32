#pragma once

#include <QString>
#include <memory>

#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/views/view_controller.h"

namespace ui {

// A controller's button in a tab bar: a title under an image, another image while selected,
// and a badge. Images with the Automatic or AlwaysTemplate rendering mode are filled with the
// tab bar's tint (selected) or its unselected colour; AlwaysOriginal ones keep their colours.
// The badge is a red oval with the text in white at the image's top-right corner; an empty
// text shows a small dot, a null text no badge.
class TabBarItem : public BarItem, public ViewController::TitledItem {
 public:
  static std::shared_ptr<TabBarItem> create(const QString& title, const gfx::Image& image,
                                            const gfx::Image& selectedImage = {});

  // Null: the image serves the selected state too.
  gfx::Image selectedImage() const { return selectedImage_; }
  void setSelectedImage(const gfx::Image& image);
  QString badgeValue() const { return badge_; }
  void setBadgeValue(const QString& value);

  // Overridden from ViewController::TitledItem:
  void controllerTitleDidChange(const QString& title) override { setTitle(title); }

 private:
  gfx::Image selectedImage_;
  QString badge_;
};

}  // namespace ui
