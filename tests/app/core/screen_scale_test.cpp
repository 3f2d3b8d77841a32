/*
 * Sets several screen sizes on the shared device and checks that 100 becomes 100 * width / 375 on
 * the phone widths, 414 giving 110.4, while 768 leaves it at 100.
 */
#include <gtest/gtest.h>

#include "app/core/ScreenScale.h"
#include "platform/runtime/device.h"

namespace {

TEST(ScreenScaleTest, LengthsScaleByTheScreenWidth) {
  struct Case {
    QSizeF screen;
    double scaled;
  };
  const Case cases[] = {
      {QSizeF(414, 736), 110.4},
      {QSizeF(375, 667), 100},
      {QSizeF(768, 1024), 100},
      {QSizeF(320, 568), 85.33333333333334},
      {QSizeF(320, 480), 85.33333333333334},
  };
  for (const Case& c : cases) {
    rt::Device::current().setScreenSizeForTesting(c.screen);
    EXPECT_DOUBLE_EQ(scaleByScreenWidth(100), c.scaled) << c.screen.width();
    EXPECT_EQ(unscaledLength(100), 100);
  }
  // The device is shared, so the test's size must not stay behind.
  rt::Device::current().setScreenSizeForTesting(QSizeF());
}

}  // namespace
