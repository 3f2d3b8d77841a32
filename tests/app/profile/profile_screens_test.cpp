/*
 * Checks that the screen registry makes the right class for five of the profile's screen names.
 * The registry is emptied, filled by registerAll() and then asked for each name in turn.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/profile/QVAboutViewController.h"
#include "app/profile/QVEditViewController.h"
#include "app/profile/QVNewProfileViewController.h"
#include "app/profile/QVProfileScreens.h"
#include "app/profile/QVPushSettingViewController.h"
#include "app/profile/QVSettingViewController.h"
#include "tests/app/profile/profile_test_support.h"

namespace {

// A null screen also gives false, so a name that was never registered fails the same way as one
// that opens the wrong class.
template <class Screen>
bool isA(const std::shared_ptr<ui::ViewController>& screen) {
  return std::dynamic_pointer_cast<Screen>(screen) != nullptr;
}

// The profile's names open its screens once the program's registration ran.
TEST(ProfileScreensTest, EachNameOpensItsScreen) {
  profiletest::ProfileApp app;
  // Cleared after the harness is built and before registerAll(), so that what make() finds was put
  // there by the profile's own registration.
  QVScreens::shared().clear();
  QVProfileScreens::registerAll();
  const std::pair<const QString&, std::function<bool(const std::shared_ptr<ui::ViewController>&)>>
      cases[] = {
          {QVScreenNames::kNewProfileViewController, isA<QVNewProfileViewController>},
          {QVScreenNames::kSettingViewController, isA<QVSettingViewController>},
          {QVScreenNames::kPushSettingViewController, isA<QVPushSettingViewController>},
          {QVScreenNames::kAboutViewController, isA<QVAboutViewController>},
          {QVScreenNames::kEditViewController, isA<QVEditViewController>},
      };
  for (const auto& [name, opensItsScreen] : cases)
    EXPECT_TRUE(opensItsScreen(QVScreens::shared().make(name))) << name.toStdString();
}

}  // namespace
