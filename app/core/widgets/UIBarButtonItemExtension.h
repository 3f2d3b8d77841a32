#pragma once

#include <QString>
#include <memory>

#include "app/core/QVBind.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controls/button.h"

namespace UIBarButtonItemExtension {

// The custom button of an image bar item: the named image as its normal background and
// `highlightedImageName` (when not empty) as its highlighted one, its bounds the size of the
// image shown, content insets (top 100, left 100, bottom 0, right 0).
std::shared_ptr<ui::Button> imageButton(const QString& imageName,
                                        const QString& highlightedImageName);

// A bar item whose custom view is imageButton(...); touch-up-inside calls `action` on `target`
// through the screen kit (QVBind::control), which never keeps the target alive. A null target
// gives a button without an action.
//
//   navigationItem()->setRightBarButtonItem(UIBarButtonItemExtension::barButtonItemWithImageName(
//       QStringLiteral("nav_search"), QString(), this, &MarketScreen::search));
template <class Target, class Action>
std::shared_ptr<ui::BarButtonItem> barButtonItemWithImageName(const QString& imageName,
                                                              const QString& highlightedImageName,
                                                              Target* target, Action action) {
  auto button = imageButton(imageName, highlightedImageName);
  if (target) QVBind::control(*button, ui::ControlEvent::TouchUpInside, target, action);
  return ui::BarButtonItem::withCustomView(button);
}

}  // namespace UIBarButtonItemExtension
