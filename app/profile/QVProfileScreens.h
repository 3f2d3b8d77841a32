#pragma once

// The profile subsystem's part of the program's start.
namespace QVProfileScreens {

// The mine page's interface files, and the screens other subsystems open by class name: the
// mine page ("QVNewProfileViewController"), settings ("QVSettingViewController"), push settings
// ("QVPushSettingViewController"), about ("QVAboutViewController") and the edit-profile screen
// ("QVEditViewController", the banner router's key "10").
void registerAll();

}  // namespace QVProfileScreens
