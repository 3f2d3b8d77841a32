#pragma once

#include <QString>

#include "platform/graphics/image.h"

// One tab of QVTabBar: its title and its images for the normal and the selected state.
struct QVTabBarItem {
  // The images are loaded by name from the app's resources.
  static QVTabBarItem initWithTitle(const QString& title, const QString& imageName,
                                    const QString& selImageName);

  QString title;
  gfx::Image norImage;
  gfx::Image selImage;
};
