/*
 * Checks that a cover laid over a button takes the taps meant for it, places its message and
 * picture as expected, and lets taps through again once hidden. The test counts the button's taps
 * before, under and after the cover.
 */
#include <gtest/gtest.h>

#include "app/detail/QVMarketDetialDimView.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "tests/app/trading/trading_test_support.h"

namespace {

using tradingtest::TradingApp;

class OverlaysTest : public ::testing::Test {
 protected:
  TradingApp app;
};

TEST_F(OverlaysTest, TheClosedMarketCoverTakesTheTouchesOfWhatItCovers) {
  int taps = 0;
  auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom, QRectF(20, 100, 200, 50));
  button->addTarget(ui::ControlEvent::TouchUpInside,
                    [&taps](ui::Control&, const ui::Event*) { ++taps; });
  app.window->addSubview(button);
  app.window->makeKeyAndVisible();
  // Shows that the button works uncovered; without this, a count that stays at 1 later would prove
  // nothing.
  ASSERT_TRUE(app.driver.tap(*button));
  ASSERT_EQ(taps, 1);

  auto dim = ui::View::create<QVMarketDetialDimView>(QRectF(0, 64, 375, 400));
  app.window->addSubview(dim);
  app.driver.runUntilIdle();
  // Taps a point on the screen and not the button itself, so hit testing decides who gets it. The
  // centre, (120, 125), lies inside the cover, which spans y 64 to 464.
  app.driver.tap(ui::TestDriver::screenCenter(*button));
  EXPECT_EQ(taps, 1) << "the cover took it";
  EXPECT_DOUBLE_EQ(dim->alpha(), 0.9);
  const auto label = std::dynamic_pointer_cast<ui::Label>(
      app.driver.find(QStringLiteral("该商品已休市,暂停交易")));
  ASSERT_TRUE(label);
  EXPECT_NEAR(label->frame().top(), 30, 0.01);
  EXPECT_NEAR(label->frame().bottom(), 400, 0.01);
  // The picture's bottom edge lies on the cover's middle line.
  const auto picture = app.driver.findByClass<ui::ImageView>();
  ASSERT_TRUE(picture);
  EXPECT_NEAR(picture->frame().bottom(), 200, 0.01);
  EXPECT_NEAR(picture->frame().center().x(), 187.5, 0.01);

  dim->setHidden(true);
  app.driver.tap(ui::TestDriver::screenCenter(*button));
  EXPECT_EQ(taps, 2);
}

}  // namespace
