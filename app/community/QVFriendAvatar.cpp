/*
 * Builds the round avatar view for a row and later fills it from an optional address; add() runs
 * once per row, show() for each person the row displays.
 */
#include "app/community/QVFriendAvatar.h"

#include <QUrl>

#include "platform/graphics/image.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/views/constraint.h"
#include "platform/ui/web/web_image.h"

namespace QVFriendAvatar {

std::shared_ptr<ui::ImageView> add(ui::View& content) {
  auto avatar = ui::View::create<ui::ImageView>();
  avatar->setBackgroundColor(Qt::transparent);
  avatar->setContentMode(ui::ContentMode::ScaleAspectFill);
  avatar->layer().setBorderWidth(1);
  avatar->layer().setBorderColor(Qt::white);
  // Half of the 50-point side, which makes the square a circle; clipping cuts the picture to it.
  avatar->layer().setCornerRadius(25);
  avatar->setClipsToBounds(true);
  // Added before the constraints, because centerY refers to content.
  content.addSubview(avatar);
  avatar->makeConstraints([&](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(50, 50));
    make.left().equalTo(16);
    make.centerY().equalTo(content);
  });
  return avatar;
}

void show(ui::ImageView& avatar, const std::optional<QString>& address) {
  ui::setImageWithURL(avatar, QUrl(address.value_or(QString())),
                      gfx::Image::named(QStringLiteral("thumb.jpg")));
}

}  // namespace QVFriendAvatar
