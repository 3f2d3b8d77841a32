/*
 * Checks that rt::Device takes its screen, system version and model from the installed settings,
 * and that a screen size set for testing goes before the profile. Settings and device are shared
 * by the whole process, so TearDown puts both back, even after a failed test.
 */
#include "platform/runtime/device.h"

#include <gtest/gtest.h>

#include "platform/runtime/settings.h"

namespace {

class DeviceTest : public ::testing::Test {
 protected:
  void TearDown() override {
    rt::setSettingsForTesting(rt::defaultSettings());
    // An empty value clears the override, and the size comes from the profile again.
    rt::Device::current().setScreenSizeForTesting({});
  }
  static void useProfile(const QString& profile) {
    rt::AppSettings settings = rt::defaultSettings();
    settings.screenProfile = profile;
    rt::setSettingsForTesting(settings);
  }
};

TEST_F(DeviceTest, ScreenFollowsTheProfileSetting) {
  struct Case {
    QString profile;
    QSizeF size;
    double scale;
  };
  // Blanks around the numbers are ignored. 1024x768 is well formed but not accepted, so it falls
  // back to 375x667 at scale 2, as garbage and an empty text do.
  const Case cases[] = {
      {"320x480", {320, 480}, 2},     {"320x568", {320, 568}, 2},
      {"375x667", {375, 667}, 2},     {"414x736", {414, 736}, 3},
      {" 414 x 736 ", {414, 736}, 3}, {"1024x768", {375, 667}, 2},
      {"garbage", {375, 667}, 2},     {"", {375, 667}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile.toStdString());
    useProfile(c.profile);
    EXPECT_EQ(rt::Device::current().screenSize(), c.size);
    EXPECT_EQ(rt::Device::current().screenScale(), c.scale);
  }
}

TEST_F(DeviceTest, TestsOverrideTheScreenAndSettingsGiveTheSystem) {
  rt::AppSettings settings = rt::defaultSettings();
  settings.systemVersion = "9.3";
  settings.modelIdentifier = "iPhone8,1";
  rt::setSettingsForTesting(settings);
  rt::Device& device = rt::Device::current();
  EXPECT_EQ(device.systemVersion(), "9.3");
  EXPECT_EQ(device.modelIdentifier(), "iPhone8,1");

  device.setScreenSizeForTesting({320, 568});
  EXPECT_EQ(device.screenSize(), QSizeF(320, 568));
  device.setScreenSizeForTesting({});
  EXPECT_EQ(device.screenSize(), QSizeF(375, 667));
}

}  // namespace
