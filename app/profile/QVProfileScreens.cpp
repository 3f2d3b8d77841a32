/*
 * Enters the profile's screens in the shared screen table under their class names, each with a
 * plain factory, so other subsystems can open them without including their headers.
 */
#include "app/profile/QVProfileScreens.h"

#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/profile/QVAboutViewController.h"
#include "app/profile/QVEditViewController.h"
#include "app/profile/QVNewProfileViewController.h"
#include "app/profile/QVProfileInterfaceFiles.h"
#include "app/profile/QVPushSettingViewController.h"
#include "app/profile/QVSettingViewController.h"

namespace QVProfileScreens {

void registerAll() {
  // The mine page's header comes from its registered interface file and is null without it, so
  // this must have run before the page loads. It guards itself against repeats; the registrations
  // below run on each call.
  QVProfileInterfaceFiles::registerAll();
  QVScreens& screens = QVScreens::shared();
  screens.registerScreen(QVScreenNames::kNewProfileViewController,
                         QVScreens::plain<QVNewProfileViewController>());
  screens.registerScreen(QVScreenNames::kSettingViewController,
                         QVScreens::plain<QVSettingViewController>());
  screens.registerScreen(QVScreenNames::kPushSettingViewController,
                         QVScreens::plain<QVPushSettingViewController>());
  screens.registerScreen(QVScreenNames::kAboutViewController,
                         QVScreens::plain<QVAboutViewController>());
  screens.registerScreen(QVScreenNames::kEditViewController,
                         QVScreens::plain<QVEditViewController>());
}

}  // namespace QVProfileScreens
