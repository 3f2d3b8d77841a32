/*
 * Builds the image button that the header's template wraps in a bar item, taking the button's size
 * from its picture.
 */
#include "app/core/widgets/UIBarButtonItemExtension.h"

#include "platform/graphics/image.h"

namespace UIBarButtonItemExtension {

std::shared_ptr<ui::Button> imageButton(const QString& imageName,
                                        const QString& highlightedImageName) {
  auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  button->setBackgroundImage(gfx::Image::named(imageName), ui::ControlState::Normal);
  if (!highlightedImageName.isEmpty()) {
    button->setBackgroundImage(gfx::Image::named(highlightedImageName),
                               ui::ControlState::Highlighted);
  }
  // Has to follow the image calls above, because the size is read back from the background the
  // button now holds.
  button->setBounds(QRectF(QPointF(0, 0), button->currentBackgroundImage().size()));
  button->setContentEdgeInsets({100, 100, 0, 0});
  return button;
}

}  // namespace UIBarButtonItemExtension
