/*
 * Switches a navigation bar between a see-through and its ordinary look, keeping the ordinary look
 * in one process-wide slot. transparent() fills the slot before it changes the bar, and
 * reduction() reads it without emptying it, so the pair can be repeated.
 */
#include "app/core/widgets/UINavigationBarTransparent.h"

#include <QColor>
#include <optional>

#include "platform/ui/controllers/navigation_bar.h"

namespace UINavigationBarTransparent {

namespace {

struct Look {
  QColor backgroundColor;
  double backgroundAlpha = 1;
};

std::optional<Look>& remembered() {
  static std::optional<Look> look;
  return look;
}

ui::View* backgroundView(ui::NavigationBar& bar) {
  const auto& subviews = bar.subviews();
  return subviews.empty() ? nullptr : subviews.front().get();
}

}  // namespace

void transparent(ui::NavigationBar& bar) {
  ui::View* background = backgroundView(bar);
  // Only an empty slot is filled. A second call in a row would otherwise store the clear colour
  // and alpha 0, and reduction() could no longer bring the ordinary look back.
  if (!remembered()) {
    remembered() = Look{bar.backgroundColor(), background ? background->alpha() : 1.0};
  }
  bar.setTranslucent(true);
  bar.setBackgroundColor(Qt::transparent);
  if (background) background->setAlpha(0);
}

void reduction(ui::NavigationBar& bar) {
  const std::optional<Look>& look = remembered();
  if (!look) return;
  bar.setTranslucent(false);
  bar.setBackgroundColor(look->backgroundColor);
  if (ui::View* background = backgroundView(bar)) background->setAlpha(look->backgroundAlpha);
}

void setTransparency(ui::NavigationBar& bar, double alpha) {
  if (ui::View* background = backgroundView(bar)) background->setAlpha(alpha);
}

void forgetRememberedLookForTesting() {
  remembered().reset();
}

}  // namespace UINavigationBarTransparent
