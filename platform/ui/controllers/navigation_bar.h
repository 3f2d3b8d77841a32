#pragma once

#include <QColor>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/graphics/image.h"
#include "platform/graphics/text_attributes.h"
#include "platform/ui/controllers/bar_background_view.h"
#include "platform/ui/views/view.h"

namespace ui {

class NavigationItem;

enum class BarStyle { Default, Black };

// The bar at the top of a navigation controller, 44 points high, showing the top item of its
// stack of navigation items: the back button (an arrow and the title of the item below) or the
// left items, the title or title view, and the right items (see bar_layout.h for where they go).
// Its first subview is the background view: the bar tint or the background image (stretched),
// the default translucent grey otherwise, and the shadow line along the bottom; it reaches up
// backgroundTopExtension() points above the bar, under the status bar. Item buttons take the
// bar's tint colour. Changes of the shown items redraw the bar at once; setItems(…, true)
// cross-fades the old content into the new one.
class NavigationBar : public View {
 public:
  static constexpr double kHeight = 44;
  static constexpr double kTransitionDuration = 0.35;

  // The values every bar made afterwards starts with (the platform's appearance proxy; set it
  // before the first bar is made).
  struct Appearance {
    BarStyle barStyle = BarStyle::Default;
    std::optional<bool> translucent;
    QColor barTintColor;
    QColor tintColor;
    gfx::Image backgroundImage;
    std::optional<gfx::Image> shadowImage;
    gfx::TextAttributes titleTextAttributes;
  };
  static Appearance& appearance();

  explicit NavigationBar(const QRectF& frame = {});
  ~NavigationBar() override;

  // --- Items, bottom to top; the top one is shown.
  const std::vector<std::shared_ptr<NavigationItem>>& items() const { return items_; }
  void setItems(std::vector<std::shared_ptr<NavigationItem>> items, bool animated);
  std::shared_ptr<NavigationItem> topItem() const;
  std::shared_ptr<NavigationItem> backItem() const;
  // Runs when the back button is pressed (the navigation controller pops).
  void setBackAction(std::function<void()> action) { backAction_ = std::move(action); }
  // Whether the top item shows the back button (an item below it, no left items, not hidden).
  bool showsBackButton() const;
  // The back button's title: the back item's title, else the item's title below, else "返回";
  // "返回" also stands in for a title wider than a third of the bar.
  QString backButtonTitle() const;

  // --- Look.
  BarStyle barStyle() const { return barStyle_; }
  void setBarStyle(BarStyle style);
  // Set explicitly, or else translucent unless the background image is fully opaque.
  bool isTranslucent() const { return background_.isTranslucent(); }
  void setTranslucent(bool translucent);
  QColor barTintColor() const { return background_.tint; }
  void setBarTintColor(const QColor& color);
  // For the default bar metrics.
  gfx::Image backgroundImage() const { return background_.image(); }
  void setBackgroundImage(const gfx::Image& image);
  // Replaces the shadow line; shown only with a background image (a null image: no line).
  std::optional<gfx::Image> shadowImage() const { return background_.shadow; }
  void setShadowImage(std::optional<gfx::Image> image);
  // Font and colour of the title (bold 17 points, black, white on a black bar by default).
  gfx::TextAttributes titleTextAttributes() const { return titleAttributes_; }
  void setTitleTextAttributes(const gfx::TextAttributes& attributes);

  double backgroundTopExtension() const { return topExtension_; }
  void setBackgroundTopExtension(double points);
  std::shared_ptr<View> backgroundView() const { return backgroundView_; }

  // The title's font and colour as drawn.
  gfx::TextAttributes resolvedTitleAttributes() const;

  // Overridden from View:
  void layoutSubviews() override;
  QSizeF sizeThatFits(const QSizeF& size) const override;

 protected:
  void initialize() override;

 private:
  class Content;
  void observeShownItems();
  void rebuildContent();
  void updateBackground();

  std::vector<std::shared_ptr<NavigationItem>> items_;
  std::vector<std::shared_ptr<NavigationItem>> observed_;
  std::function<void()> backAction_;
  std::shared_ptr<BarBackgroundView> backgroundView_;
  std::shared_ptr<Content> content_;
  std::shared_ptr<Content> leavingContent_;
  BarStyle barStyle_ = BarStyle::Default;
  BarBackground background_;
  gfx::TextAttributes titleAttributes_;
  double topExtension_ = 0;
};

}  // namespace ui
