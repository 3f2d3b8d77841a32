/*
 * Checks the progress HUD: how long a text stays, how it leaves, which touches it blocks and where
 * it lies among the other windows. ProgressHUD works through static calls and keeps its state
 * between them, so the fixture resets it before and after a test. Visibility is read in two ways:
 * isVisible() turns false when the fade-out starts, while hudWindowShown() stays true until the
 * fade is over. Durations are probed by advancing the driver's clock to just short of the limit
 * and then just past it.
 */
#include <gtest/gtest.h>

#include "controllers_test_support.h"
#include "platform/ui/controllers/alert_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/hud/hud_view.h"
#include "platform/ui/hud/progress_hud.h"
#include "platform/ui/testing/progress_hud_test_api.h"
#include "platform/ui/text/text_field.h"

namespace {

using controllerstest::Screen;
using ui::ProgressHUD;

// The app's settings at launch: black mask, dark style, 0.5 s minimum.
class HUDTest : public ::testing::Test {
 protected:
  // The settings follow the reset, so a test starts from them whatever the one before it left
  // behind.
  HUDTest() {
    ui::ProgressHUDTestApi::reset();
    ProgressHUD::setDefaultMaskType(ProgressHUD::MaskType::Black);
    ProgressHUD::setDefaultStyle(ProgressHUD::Style::Dark);
    ProgressHUD::setMinimumDisplayTime(0.5);
  }
  // This body runs before the member screen is destroyed, so the HUD is reset while the window and
  // the driver still exist.
  ~HUDTest() override { ui::ProgressHUDTestApi::reset(); }

  // True when the last window in the application's list is not hidden and its first subview is a
  // HUDView. A HUD window below another one counts as not shown, so the check covers the stacking
  // too.
  bool hudWindowShown() const {
    const auto windows = ui::Application::shared().windows();
    return !windows.empty() && !windows.back()->isHidden() && !windows.back()->subviews().empty() &&
           std::dynamic_pointer_cast<ui::HUDView>(windows.back()->subviews().front()) != nullptr;
  }

  Screen screen;
};

TEST_F(HUDTest, ATextStaysForItsLengthButNeverLessThanTheMinimum) {
  struct Case {
    const char* text;
    double minimum;
    double seconds;
  };
  // A text gets 0.5 s plus 0.06 s for each character: "OK" gives 0.5 + 0.12 = 0.62 and the 50
  // digits 0.5 + 3 = 3.5. The minimum is a floor and not the base of the sum, so with 5 the result
  // is 5, not 5.12. The last case counts characters, not UTF-8 bytes: it has 4.
  const Case cases[] = {
      {"", 0.5, 0.5},
      {"OK", 0.5, 0.62},
      {"12345678901234567890123456789012345678901234567890", 0.5, 3.5},
      {"OK", 5, 5},
      {"已提交!", 0.5, 0.5 + 0.06 * 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ProgressHUD::setMinimumDisplayTime(c.minimum);
    EXPECT_NEAR(ProgressHUD::displayDurationForStatus(QString::fromUtf8(c.text)), c.seconds, 1e-9);
  }
  // The last case left the minimum at 0.5, so this is the value that has to survive.
  ProgressHUD::setMinimumDisplayTime(-1);
  EXPECT_EQ(ProgressHUD::minimumDisplayTime(), 0.5) << "a negative minimum is ignored";
}

TEST_F(HUDTest, SuccessGoesByItselfAfterItsDisplayTime) {
  screen.show(ui::ViewController::create());
  ProgressHUD::showSuccessWithStatus(QStringLiteral("OK"));
  EXPECT_TRUE(ProgressHUD::isVisible());
  EXPECT_EQ(ProgressHUD::kind(), ProgressHUD::Kind::Success);
  // "OK" is due to stay 0.62 s: at 0.6 it must still be there, and 0.03 more takes the clock just
  // past the limit.
  screen.driver.advance(0.6);
  EXPECT_TRUE(ProgressHUD::isVisible());
  EXPECT_NE(screen.driver.find(QStringLiteral("OK")), nullptr);
  screen.driver.advance(0.03);
  EXPECT_FALSE(ProgressHUD::isVisible()) << "fading out after 0.62 s";
  EXPECT_TRUE(hudWindowShown());
  // The extra 0.05 s takes the clock past the end of the fade, when the window goes as well.
  screen.driver.advance(ProgressHUD::kFadeDuration + 0.05);
  EXPECT_FALSE(hudWindowShown());
  EXPECT_EQ(screen.driver.find(QStringLiteral("OK")), nullptr);
}

TEST_F(HUDTest, ProgressStaysUntilDismissedAndANewHUDCancelsADelayedDismissal) {
  screen.show(ui::ViewController::create());
  ProgressHUD::showWithStatus(QStringLiteral("正在登录..."));
  screen.driver.advance(30);
  EXPECT_TRUE(ProgressHUD::isVisible());

  int gone = 0;
  // Due after 1 s, but the new HUD comes at 0.5 s and must cancel it. The completion is dropped
  // along with it: gone is still 0 further down.
  ProgressHUD::dismissWithDelay(1, [&] { ++gone; });
  screen.driver.advance(0.5);
  ProgressHUD::showWithStatus(QStringLiteral("正在保存"));
  screen.driver.advance(2);
  EXPECT_TRUE(ProgressHUD::isVisible());
  EXPECT_EQ(ProgressHUD::status(), QStringLiteral("正在保存"));
  EXPECT_EQ(screen.driver.findAll(QStringLiteral("正在保存")).size(), 1u);
  EXPECT_EQ(screen.driver.find(QStringLiteral("正在登录...")), nullptr) << "one HUD at a time";

  ProgressHUD::dismiss([&] { ++gone; });
  EXPECT_EQ(gone, 0) << "the completion waits for the fade";
  screen.driver.advance(ProgressHUD::kFadeDuration + 0.05);
  EXPECT_EQ(gone, 1);
  EXPECT_FALSE(hudWindowShown());
  ProgressHUD::dismiss([&] { ++gone; });
  EXPECT_EQ(gone, 2) << "with nothing shown the completion runs at once";
}

TEST_F(HUDTest, AMaskBlocksTouchesAndTheBlackOneDims) {
  auto root = ui::ViewController::create();
  int taps = 0;
  // Reaches from x = 100 to 275, wider than the HUD's box in the middle, so a tap near its left
  // end tests the mask and not the box.
  auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom, QRectF(100, 300, 175, 44));
  button->setBackgroundColor(Qt::white);
  button->addTarget(ui::ControlEvent::TouchUpInside,
                    [&](ui::Control&, const ui::Event*) { ++taps; });
  root->view()->addSubview(button);
  root->view()->setBackgroundColor(Qt::white);
  screen.show(root);

  struct Case {
    ProgressHUD::MaskType mask;
    int taps;
    QColor corner;  // a pixel of the screen far from the box
  };
  // None lets the touch through, Clear takes it without changing the picture, and Black takes it
  // and darkens white to about half, 127 of 255.
  const Case cases[] = {
      {ProgressHUD::MaskType::None, 1, Qt::white},
      {ProgressHUD::MaskType::Clear, 0, Qt::white},
      {ProgressHUD::MaskType::Black, 0, QColor(127, 127, 127)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mask));
    taps = 0;
    ProgressHUD::setDefaultMaskType(c.mask);
    ProgressHUD::show();
    screen.driver.advance(0.2);
    screen.driver.tap(QPointF(120, 322));  // the button, outside the box
    EXPECT_EQ(taps, c.taps);
    const QColor pixel = screen.driver.snapshot(1).pixelColor(10, 600);
    // The expected colours are greys, so the red channel stands for the others.
    EXPECT_NEAR(pixel.red(), c.corner.red(), 2);
    ProgressHUD::dismiss();
    screen.driver.advance(0.2);
  }
}

TEST_F(HUDTest, TheHUDLiesAboveAlertsAndAboveTheKeyboard) {
  auto root = ui::ViewController::create();
  auto field = ui::View::create<ui::TextField>(QRectF(20, 100, 335, 40));
  root->view()->addSubview(field);
  screen.show(root);
  auto alert = ui::AlertView::create(QStringLiteral("Alert"), QString(), {}, QStringLiteral("OK"));
  alert->show();
  screen.settle();
  ProgressHUD::showInfoWithStatus(QStringLiteral("Info"));
  screen.driver.advance(0.2);
  EXPECT_TRUE(hudWindowShown()) << "the topmost window is the HUD's";

  // The box is fetched once and measured twice, so the second HUD below has to reuse this view.
  const auto box = std::dynamic_pointer_cast<ui::HUDView>(
                       ui::Application::shared().windows().back()->subviews().front())
                       ->box();
  EXPECT_NEAR(box->frame().center().y(), 667 / 2.0, 0.5);
  alert->dismissWithClickedButtonIndex(0, false);
  screen.settle();
  // settle() advanced the clock by 4 × 0.5 = 2 s, longer than the 0.74 s that "Info" stays, so a
  // HUD has to be shown again before the keyboard comes.
  ProgressHUD::show();
  field->becomeFirstResponder();
  screen.driver.runUntilIdle();
  // With the keyboard up the box is centred in the space above it, not in the full 667 points.
  const double keyboardTop = 667 - ui::Keyboard::kDefaultHeight;
  EXPECT_NEAR(box->frame().center().y(), keyboardTop / 2, 0.5);
}

}  // namespace
