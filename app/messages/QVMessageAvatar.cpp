#include "app/messages/QVMessageAvatar.h"

#include <QUrl>

#include "app/core/widgets/UIViewExtension.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/web/web_image.h"

namespace QVMessageAvatar {

std::shared_ptr<ui::ImageView> make(double diameter, double border) {
  auto avatar = ui::View::create<ui::ImageView>(QRectF(0, 0, diameter, diameter));
  avatar->setBackgroundColor(Qt::transparent);
  UIViewExtension::setupCorners(*avatar, diameter / 2);
  if (border > 0) {
    avatar->layer().setBorderColor(Qt::white);
    avatar->layer().setBorderWidth(border);
  }
  return avatar;
}

void show(ui::ImageView& view, const std::optional<QString>& address) {
  const gfx::Image placeholder = gfx::Image::named(QStringLiteral("thumb.jpg"));
  if (!address || address->isEmpty()) {
    view.setImage(placeholder);
    return;
  }
  ui::setImageWithURL(view, QUrl(*address), placeholder);
}

}  // namespace QVMessageAvatar
