#include "app/shell/QVTabBarItem.h"

QVTabBarItem QVTabBarItem::initWithTitle(const QString& title, const QString& imageName,
                                         const QString& selImageName) {
  return {title, gfx::Image::named(imageName), gfx::Image::named(selImageName)};
}
