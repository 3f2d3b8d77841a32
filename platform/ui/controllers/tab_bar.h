#pragma once

#include <QColor>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/graphics/image.h"
#include "platform/ui/controllers/bar_background_view.h"
#include "platform/ui/views/view.h"

namespace ui {

class TabBarItem;
class TabBarButton;

// The bar at the bottom of a tab bar controller, 49 points high: one button per item, side by
// side in equal widths, the image above the title (10 points). The selected item is drawn in
// the bar's tint colour (its selected image, its selected title attributes), the others in the
// unselected colour (grey by default); images of the AlwaysOriginal rendering mode keep their
// colours. The background is the bar tint or the background image, with a shadow line along
// the top (see BarBackground). A tap on an item calls the select handler with its index.
class TabBar : public View {
 public:
  static constexpr double kHeight = 49;
  static const QColor kDefaultUnselectedColor;

  explicit TabBar(const QRectF& frame = {});
  ~TabBar() override;

  const std::vector<std::shared_ptr<TabBarItem>>& items() const { return items_; }
  void setItems(std::vector<std::shared_ptr<TabBarItem>> items);
  // −1: none.
  int selectedIndex() const { return selected_; }
  void setSelectedIndex(int index);
  std::shared_ptr<TabBarItem> selectedItem() const;
  void setSelectHandler(std::function<void(int index)> handler) { onSelect_ = std::move(handler); }
  // The button of the item at the index (for tests and tours), or null.
  std::shared_ptr<View> buttonAtIndex(int index) const;

  QColor barTintColor() const { return background_.tint; }
  void setBarTintColor(const QColor& color);
  QColor unselectedItemTintColor() const { return unselectedColor_; }
  void setUnselectedItemTintColor(const QColor& color);
  gfx::Image backgroundImage() const { return background_.image(); }
  void setBackgroundImage(const gfx::Image& image);
  // Replaces the shadow line; shown only with a background image (a null image: no line).
  std::optional<gfx::Image> shadowImage() const { return background_.shadow; }
  void setShadowImage(std::optional<gfx::Image> image);
  // Set explicitly, or else translucent unless the background image is fully opaque.
  bool isTranslucent() const { return background_.isTranslucent(); }
  void setTranslucent(bool translucent);

  // Overridden from View:
  void layoutSubviews() override;
  QSizeF sizeThatFits(const QSizeF& size) const override;
  void tintColorDidChange() override;

 protected:
  void initialize() override;

 private:
  void rebuildButtons();
  void refreshButtons();
  void updateBackground();

  std::vector<std::shared_ptr<TabBarItem>> items_;
  std::vector<std::shared_ptr<TabBarButton>> buttons_;
  int selected_ = -1;
  std::function<void(int)> onSelect_;
  std::shared_ptr<BarBackgroundView> backgroundView_;
  BarBackground background_;
  QColor unselectedColor_;
};

}  // namespace ui
