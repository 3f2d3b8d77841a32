#include "app/profile/QVProfileScreens.h"

#include "app/base/QVScreens.h"
#include "app/profile/QVAboutViewController.h"
#include "app/profile/QVEditViewController.h"
#include "app/profile/QVNewProfileViewController.h"
#include "app/profile/QVProfileInterfaceFiles.h"
#include "app/profile/QVPushSettingViewController.h"
#include "app/profile/QVSettingViewController.h"

namespace QVProfileScreens {

void registerAll() {
  QVProfileInterfaceFiles::registerAll();
  QVScreens& screens = QVScreens::shared();
  screens.registerScreen(QStringLiteral("QVNewProfileViewController"),
                         QVScreens::plain<QVNewProfileViewController>());
  screens.registerScreen(QStringLiteral("QVSettingViewController"),
                         QVScreens::plain<QVSettingViewController>());
  screens.registerScreen(QStringLiteral("QVPushSettingViewController"),
                         QVScreens::plain<QVPushSettingViewController>());
  screens.registerScreen(QStringLiteral("QVAboutViewController"),
                         QVScreens::plain<QVAboutViewController>());
  screens.registerScreen(QStringLiteral("QVEditViewController"),
                         QVScreens::plain<QVEditViewController>());
}

}  // namespace QVProfileScreens
