/*
 * Checks what a button shows in each control state, how it places its image and title, and that
 * the test driver finds and taps it. The state tests store values per state, switch the button by
 * its flags or by real touches, and read back both the current value and the part that shows it.
 * The layout tests start from a 200 by 60 button that is in no window and read frames through
 * helpers that lay it out first. Tests that need touches or the driver put the button in a window
 * and reset the application around it.
 */
#include "platform/ui/controls/button.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "controls_test_support.h"
#include "platform/graphics/attributed_string.h"
#include "platform/graphics/font.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/testing/application_test_api.h"
#include "platform/ui/testing/test_driver.h"

namespace {

using controlstest::ScreenFixture;
using controlstest::solidImage;
using ui::Button;
using ui::ButtonType;
using ui::ControlState;

// The default frame of 200 by 60 is the base of the numbers in the layout tests, so changing it
// changes their expected positions.
std::shared_ptr<Button> makeButton(ButtonType type = ButtonType::Custom,
                                   const QRectF& frame = QRectF(0, 0, 200, 60)) {
  return ui::View::create<Button>(type, frame);
}

// Writes all three flags each time, so a flag left from the case before cannot mix into the next
// one.
void putInState(Button& button, ControlState state) {
  button.setEnabled(!ui::stateContains(state, ControlState::Disabled));
  button.setSelected(ui::stateContains(state, ControlState::Selected));
  button.setHighlighted(ui::stateContains(state, ControlState::Highlighted));
}

TEST(ButtonStateTest, AStateWithoutItsOwnValueShowsTheNormalOne) {
  auto button = makeButton();
  button->setTitle("normal", ControlState::Normal);
  button->setTitle("pressed", ControlState::Highlighted);
  button->setTitleColor(Qt::gray, ControlState::Disabled);
  // No colour is set for the normal state, so the white in the table below is the button's own
  // default.
  button->setTitleColor(Qt::red, ControlState::Selected);

  struct Expect {
    ControlState state;
    QString title;
    QColor color;
  };
  const Expect cases[] = {
      {ControlState::Normal, "normal", Qt::white},
      {ControlState::Highlighted, "pressed", Qt::white},
      {ControlState::Disabled, "normal", Qt::gray},
      {ControlState::Selected, "normal", Qt::red},
      // A combination is a state of its own: without its own values it shows the normal ones.
      {ControlState::Selected | ControlState::Highlighted, "normal", Qt::white},
  };
  for (const auto& c : cases) {
    putInState(*button, c.state);
    // The cases share the same lines, so the state's number is added to a failure message to tell
    // them apart.
    SCOPED_TRACE(static_cast<unsigned>(c.state));
    EXPECT_EQ(button->currentTitle(), c.title);
    EXPECT_EQ(button->titleLabel()->text(), c.title);
    EXPECT_EQ(button->currentTitleColor(), c.color);
    EXPECT_EQ(button->titleLabel()->textColor(), c.color);
  }

  putInState(*button, ControlState::Highlighted);
  // An empty title is still a value of its own: it beats "normal" and hides the label. The null
  // string below removes the value instead, and the normal title returns. Qt tells the two apart,
  // so they must not be swapped.
  button->setTitle("", ControlState::Highlighted);
  EXPECT_EQ(button->currentTitle(), "");
  EXPECT_TRUE(button->titleLabel()->isHidden());
  button->setTitle(QString(), ControlState::Highlighted);
  EXPECT_EQ(button->currentTitle(), "normal");
}

TEST(ButtonStateTest, SystemButtonsTitleInTheTintAndDimWhilePressed) {
  auto button = makeButton(ButtonType::System);
  button->setTintColor(QColor(236, 54, 39));
  button->setTitle("go", ControlState::Normal);
  EXPECT_EQ(button->currentTitleColor(), QColor(236, 54, 39));
  button->setHighlighted(true);
  // Read right after the flag changes, with no wait, so the dimming must not depend on an
  // animation having run.
  EXPECT_LT(button->titleLabel()->alpha(), 0.5);
  button->setHighlighted(false);
  EXPECT_EQ(button->titleLabel()->alpha(), 1);
  button->setEnabled(false);
  // Fixes only that a disabled title leaves the tint, not which colour it takes.
  EXPECT_NE(button->currentTitleColor(), QColor(236, 54, 39));
}

TEST(ButtonStateTest, BackgroundImagesFollowTouchAndEnabledState) {
  ScreenFixture screen;
  auto button = makeButton(ButtonType::Custom, QRectF(20, 100, 300, 49));
  screen.window->addSubview(button);
  const auto normal = solidImage({10, 10}, Qt::red);
  const auto press = solidImage({10, 10}, Qt::darkRed);
  const auto disabled = solidImage({10, 10}, Qt::gray);
  button->setBackgroundImage(normal, ControlState::Normal);
  button->setBackgroundImage(press, ControlState::Highlighted);
  button->setBackgroundImage(disabled, ControlState::Disabled);

  EXPECT_TRUE(button->currentBackgroundImage().isSameAs(normal));
  // The point lies inside the button, which spans x 20 to 320 and y 100 to 149, so the press
  // reaches it through the window and highlights it.
  screen.down({100, 120});
  EXPECT_TRUE(button->currentBackgroundImage().isSameAs(press));
  screen.up({100, 120});
  EXPECT_TRUE(button->currentBackgroundImage().isSameAs(normal));
  button->setEnabled(false);
  EXPECT_TRUE(button->currentBackgroundImage().isSameAs(disabled));
}

TEST(ButtonStateTest, ANormalImageIsDarkenedWhilePressedUnlessTheStateHasItsOwn) {
  auto button = makeButton();
  const auto image = solidImage({20, 20}, Qt::white);
  button->setImage(image, ControlState::Normal);
  EXPECT_TRUE(button->imageView()->image().isSameAs(image));

  button->setHighlighted(true);
  const QImage shown = button->imageView()->image().bitmap();
  // The bitmap is 40 by 40 pixels, 20 points at scale 2, so (5, 5) is inside it. Red must fall
  // below the white's 255 while alpha stays 255: the image gets darker, not see-through.
  EXPECT_LT(qRed(shown.pixel(5, 5)), 255);
  EXPECT_EQ(qAlpha(shown.pixel(5, 5)), 255);

  // The button is still highlighted, so switching the adjustment off has to bring back the
  // untouched image at once.
  button->setAdjustsImageWhenHighlighted(false);
  EXPECT_TRUE(button->imageView()->image().isSameAs(image));

  const auto pressed = solidImage({20, 20}, Qt::blue);
  // The adjustment is on again before the pressed image is set, so it is the state's own image
  // that prevents the darkening.
  button->setAdjustsImageWhenHighlighted(true);
  button->setImage(pressed, ControlState::Highlighted);
  EXPECT_TRUE(button->imageView()->image().isSameAs(pressed));
}

TEST(ButtonStateTest, AnAttributedTitleWinsOverThePlainOne) {
  auto button = makeButton();
  button->setTitle("plain", ControlState::Normal);
  gfx::AttributedString styled("styled", {.foregroundColor = QColor(Qt::blue)});
  button->setAttributedTitle(styled, ControlState::Normal);
  EXPECT_EQ(button->currentTitle(), "styled");
  EXPECT_TRUE(button->titleLabel()->hasAttributedText());
  // nullopt removes the styled title, and the plain one, which was kept beside it, shows again.
  button->setAttributedTitle(std::nullopt, ControlState::Normal);
  EXPECT_EQ(button->currentTitle(), "plain");
}

// --- Layout of image and title

class ButtonLayoutTest : public ::testing::Test {
 protected:
  // Runs before each layout test, so insets and alignments from one test never reach another.
  void SetUp() override {
    button = makeButton();
    button->titleLabel()->setFont(gfx::Font::system(15));
  }
  // The title's natural size.
  QSizeF titleSize() const { return button->titleLabel()->sizeThatFits({0, 0}); }
  QRectF imageFrame() {
    // The setters change the content, and the parts move in the layout pass; without this call the
    // frame could be an old one.
    button->layoutIfNeeded();
    return button->imageView()->frame();
  }
  QRectF titleFrame() {
    button->layoutIfNeeded();
    return button->titleLabel()->frame();
  }

  std::shared_ptr<Button> button;
};

TEST_F(ButtonLayoutTest, AnImageAloneIsPlacedByAlignmentAndInsets) {
  button->setImage(solidImage({20, 20}, Qt::black), ControlState::Normal);
  // Centred both ways: x is (200 - 20) / 2 = 90 and y is (60 - 20) / 2 = 20.
  EXPECT_EQ(imageFrame(), QRectF(90, 20, 20, 20));

  // Insets are given as top, left, bottom, right. A left inset of 20 leaves the room from 20 to
  // 200, so the image goes to 20 + (180 - 20) / 2 = 100.
  button->setContentEdgeInsets({0, 20, 0, 0});
  EXPECT_EQ(imageFrame(), QRectF(100, 20, 20, 20));

  // Centred content moves by half of a part's own inset.
  button->setImageEdgeInsets({0, 10, 0, 0});
  EXPECT_EQ(imageFrame(), QRectF(105, 20, 20, 20));

  button->setContentHorizontalAlignment(ui::ControlContentHorizontalAlignment::Left);
  button->setContentVerticalAlignment(ui::ControlContentVerticalAlignment::Top);
  // At an edge the whole insets count: 20 for the content and 10 for the image put x at 30.
  EXPECT_EQ(imageFrame(), QRectF(30, 0, 20, 20));

  button->setContentHorizontalAlignment(ui::ControlContentHorizontalAlignment::Right);
  button->setContentVerticalAlignment(ui::ControlContentVerticalAlignment::Bottom);
  // Against the right and bottom edges the left insets play no part: 200 - 20 = 180 and 60 - 20 =
  // 40.
  EXPECT_EQ(imageFrame(), QRectF(180, 40, 20, 20));
}

TEST_F(ButtonLayoutTest, TheImageStandsLeftOfTheTitleAndThePairIsCentred) {
  button->setImage(solidImage({20, 20}, Qt::black), ControlState::Normal);
  button->setTitle("Buy", ControlState::Normal);
  const QSizeF t = titleSize();
  ASSERT_GT(t.width(), 0);
  // Half of the width that image and title leave free lies on the left of the pair.
  const double left = (200 - 20 - t.width()) / 2;
  EXPECT_NEAR(imageFrame().x(), left, 0.5);
  // The title begins exactly at the image's right edge, with no gap of the button's own.
  EXPECT_NEAR(titleFrame().x(), imageFrame().right(), 1e-9);
  EXPECT_EQ(titleFrame().size(), t);
  EXPECT_NEAR(titleFrame().center().y(), 30, 0.5);

  // A title inset moves only the title.
  const QRectF imageBefore = imageFrame();
  const double titleBefore = titleFrame().x();
  button->setTitleEdgeInsets({0, 10, 0, 0});
  EXPECT_EQ(imageFrame(), imageBefore);
  // The pair is centred, so a left inset of 10 moves the title by 5.
  EXPECT_NEAR(titleFrame().x(), titleBefore + 5, 0.5);

  button->setContentHorizontalAlignment(ui::ControlContentHorizontalAlignment::Left);
  button->setTitleEdgeInsets({0, 0, 0, 0});
  button->setContentEdgeInsets({0, 12, 0, 0});
  EXPECT_EQ(imageFrame().x(), 12);
  // The content starts at the inset of 12 and the image takes 20, which puts the title at 32.
  EXPECT_EQ(titleFrame().x(), 32);
}

TEST_F(ButtonLayoutTest, ATitleTooLongForTheButtonIsCutToTheRoomLeft) {
  button->setFrame(QRectF(0, 0, 80, 40));
  button->setImage(solidImage({20, 20}, Qt::black), ControlState::Normal);
  button->setContentEdgeInsets({0, 5, 0, 5});
  button->setTitle("A title far longer than the button", ControlState::Normal);
  EXPECT_EQ(imageFrame().x(), 5);
  EXPECT_EQ(titleFrame().x(), 25);
  // The title gets what is left of the width: 80 - 5 - 5 - 20 = 50.
  EXPECT_EQ(titleFrame().width(), 50);
}

TEST_F(ButtonLayoutTest, SizeThatFitsAddsTheContentInsets) {
  button->setImage(solidImage({20, 20}, Qt::black), ControlState::Normal);
  button->setTitle("Sell", ControlState::Normal);
  button->setContentEdgeInsets({5, 10, 5, 10});
  button->setTitleEdgeInsets({0, 30, 0, 0});  // not part of the size
  const QSizeF t = titleSize();
  const QSizeF fit = button->sizeThatFits({0, 0});
  // The width is the image's 20, the title and insets of 10 on each side. The height is that of
  // the taller part plus 5 above and 5 below.
  EXPECT_NEAR(fit.width(), 20 + t.width() + 20, 0.5);
  EXPECT_NEAR(fit.height(), std::max(20.0, t.height()) + 10, 0.5);
  EXPECT_EQ(button->intrinsicContentSize(), fit);

  button->setBackgroundImage(solidImage({300, 80}, Qt::red), ControlState::Normal);
  // The background is larger than the content in both directions, so its size in points becomes
  // the answer.
  EXPECT_EQ(button->sizeThatFits({0, 0}), QSizeF(300, 80));
}

TEST_F(ButtonLayoutTest, AButtonWithoutContentHidesItsParts) {
  button->layoutIfNeeded();
  EXPECT_TRUE(button->titleLabel()->isHidden());
  EXPECT_TRUE(button->imageView()->isHidden());
  EXPECT_EQ(button->sizeThatFits({0, 0}), QSizeF(0, 0));
}

TEST(ButtonDriverTest, TheDriverFindsAButtonByItsTitleOnceAndTapsIt) {
  // This test does not use ScreenFixture, so it resets the application itself, before its window
  // is made and again at the end.
  ui::ApplicationTestApi::reset();
  ui::TestDriver driver;
  auto window = ui::Window::create(QRectF(0, 0, 375, 667));
  window->makeKeyAndVisible();
  auto button = makeButton(ButtonType::Custom, QRectF(20, 300, 335, 49));
  button->setTitle("登录", ControlState::Normal);
  window->addSubview(button);
  int taps = 0;
  button->addTarget(ui::ControlEvent::TouchUpInside,
                    [&](ui::Control&, const ui::Event*) { ++taps; });

  // The button and its label carry the same text, yet the driver must report one hit, and the next
  // line wants it to be the button.
  EXPECT_EQ(driver.findAll("登录").size(), 1u);
  EXPECT_EQ(driver.find("登录"), button);
  ASSERT_TRUE(driver.tap(*button));
  EXPECT_EQ(taps, 1);

  button->setEnabled(false);
  // Whether the driver reports success does not matter here; what counts is that no action runs.
  driver.tap(*button);
  EXPECT_EQ(taps, 1);
  ui::ApplicationTestApi::reset();
}

}  // namespace
