/*
 * Pins down the behaviour of the helpers for amount fields, buttons, images, unit labels, clear
 * buttons, activity indicators and search bars. The amount rule is checked twice: directly against
 * a table of edits, and through a real field whose delegate passes each edit to it. Image helpers
 * are checked by sampling single pixels of flat-coloured pictures made by solid(), so each
 * expected colour follows from the geometry. Tests that involve tapping, typing or layout put
 * their view into a Screen's window first.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QStringList>
#include <memory>

#include "app/core/widgets/UIActivityIndicatorViewQuick.h"
#include "app/core/widgets/UIButtonBackground.h"
#include "app/core/widgets/UIButtonQVCustom.h"
#include "app/core/widgets/UIImagehelp.h"
#include "app/core/widgets/UILabelDollar.h"
#include "app/core/widgets/UISearchBarCancelButton.h"
#include "app/core/widgets/UITextFieldClearButton.h"
#include "app/core/widgets/UITextFieldScanfTwoLength.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image_context.h"
#include "platform/runtime/log.h"
#include "platform/ui/controls/activity_indicator_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/search_bar.h"
#include "platform/ui/text/text_field.h"
#include "screen_profiles.h"

namespace {

using ui::ControlState;

// A picture of one colour, `points` in size at scale 2.
gfx::Image solid(QSizeF points, const QColor& color) {
  // At scale 2 the bitmap has twice as many pixels each way as the picture has points: 100 by 100
  // points give 200 by 200 pixels.
  gfx::ImageContext context(points, false, 2);
  context.painter().fillRect(QRectF(QPointF(0, 0), points), color);
  return context.end();
}

// The colour of the image at a point (in points).
QColor colorAt(const gfx::Image& image, QPointF point) {
  // Scales the point to a pixel and rounds down: (270.5, 180.5) at scale 2 reads pixel (541, 361).
  // The point must lie inside the image.
  return image.bitmap().pixelColor(qFloor(point.x() * image.scale()),
                                   qFloor(point.y() * image.scale()));
}

TEST(AmountRuleTest, TypedAndPastedEditsAreJudged) {
  struct Case {
    const char* name;
    QString text;
    QString replacement;
    gfx::Range range;
    bool allowed;
  };
  // The range is the start and length of the text being replaced, and a length of 0 means the
  // caret. Typing 5 at index 3 of "12.34" would leave "12.534", three decimals, and is refused;
  // typing 9 at index 2 leaves "129.34" and is allowed. "1.2345" already breaks the limit, yet a
  // digit in front passes because it adds no decimal. Typing over the point gives "12534", which
  // has no decimals at all. A deletion passes in each row that tries one.
  const Case cases[] = {
      // One character typed at the caret: the rule as it always was.
      {"12.3: a second decimal", "12.3", "4", {4, 0}, true},
      {"12.34: a third decimal", "12.34", "5", {5, 0}, false},
      {"12.34: a decimal right after the point", "12.34", "5", {3, 0}, false},
      {"12.34: a digit in front", "12.34", "9", {0, 0}, true},
      {"12.34: a digit just before the point", "12.34", "9", {2, 0}, true},
      {"12.3: a second point at the end", "12.3", ".", {4, 0}, false},
      {"12.3: a second point in front", "12.3", ".", {0, 0}, false},
      {"12.3: a deletion", "12.3", "", {3, 1}, true},
      {"12.34: a deletion after the point", "12.34", "", {4, 1}, true},
      {"12: the point", "12", ".", {2, 0}, true},
      {"12: a digit", "12", "3", {2, 0}, true},
      {"set by code with more decimals: a digit in front", "1.2345", "9", {0, 0}, true},
      // Pasted text and typing over a selection: judged by the text they would leave.
      {"12: pasting three decimals", "12", "3.456", {2, 0}, false},
      {"12: pasting two decimals", "12", "3.45", {2, 0}, true},
      {"12: pasting two points", "12", "1.2.3", {2, 0}, false},
      {"12: pasting a point and a decimal", "12", ".5", {2, 0}, true},
      {"12.3: pasting two more decimals", "12.3", "45", {4, 0}, false},
      {"12.3: pasting digits in front", "12.3", "99", {0, 0}, true},
      {"12.3: pasting a point in front", "12.3", "1.", {0, 0}, false},
      {"12.34: typing over the decimals", "12.34", "5", {3, 2}, true},
      {"12.34: typing a point over everything", "12.34", ".", {0, 5}, true},
      {"12.34: typing over the point", "12.34", "5", {2, 1}, true},
      {"a range outside the text", "12", "3", {5, 0}, false},
  };
  for (const Case& c : cases) {
    // Expects rather than asserts, so one failing row does not hide the others, and prints the
    // name to identify it.
    EXPECT_EQ(UITextFieldScanfTwoLength::canScanfCharacter(c.text, c.replacement, c.range),
              c.allowed)
        << c.name;
  }
}

// An amount field as the withdrawal form has it: its delegate asks the rule.
class AmountFieldDelegate : public ui::TextFieldDelegate {
 public:
  bool textFieldShouldChangeCharactersInRange(ui::TextField& field, gfx::Range range,
                                              const QString& replacement) override {
    // Returning false makes the field drop the edit and keep its text.
    return UITextFieldScanfTwoLength::canScanfCharacter(field, replacement, range);
  }
};

TEST(AmountRuleTest, AnAmountFieldTakesTwoDecimalsTypedOrPasted) {
  screentest::Screen screen;
  auto field = ui::View::create<ui::TextField>(QRectF(20, 100, 200, 35));
  auto delegate = std::make_shared<AmountFieldDelegate>();
  field->setDelegate(delegate);
  screen.window->addSubview(field);
  // The field has to be editing before the driver can type into it.
  ASSERT_TRUE(screen.driver.tap(*field));

  // Goes in character by character: after "12.3" the second point is refused, the 4 makes "12.34"
  // and the 5 is refused as a third decimal.
  screen.driver.type(QStringLiteral("12.3.45"));
  EXPECT_EQ(field->text(), "12.34");

  field->setText(QStringLiteral("12"));
  QGuiApplication::clipboard()->setText(QStringLiteral("3.456"));
  // The key counts as handled even though the rule refuses the paste. The whole paste is dropped;
  // it is not cut down to two decimals.
  EXPECT_TRUE(field->handleKey(Qt::Key_V, Qt::ControlModifier));
  EXPECT_EQ(field->text(), "12");
  QGuiApplication::clipboard()->setText(QStringLiteral("3.45"));
  // The caret is at the end after setText(), so "3.45" joins "12" to make "123.45".
  field->handleKey(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(field->text(), "123.45");
  // Deleting both decimals leaves a trailing point, which the rule accepts.
  screen.driver.deleteBackward(2);
  EXPECT_EQ(field->text(), "123.");
}

TEST(AmountRuleTest, ThePlaceholderIsGrey777) {
  auto field = ui::View::create<ui::TextField>(QRectF(0, 0, 200, 35));
  field->setFont(gfx::Font::system(12));
  UITextFieldScanfTwoLength::setupPlaceholder(*field, QStringLiteral("请输入金额"));
  // Stops the test here if no attributed placeholder was set, because the lines below dereference
  // it.
  ASSERT_TRUE(field->attributedPlaceholder().has_value());
  EXPECT_EQ(field->attributedPlaceholder()->string(), "请输入金额");
  EXPECT_EQ(field->attributedPlaceholder()->attributesAt(0).foregroundColor,
            QColor(0x77, 0x77, 0x77));
  // With no text entered, the field is announced by its placeholder.
  EXPECT_EQ(field->accessibilityText(), "请输入金额");
}

TEST(ButtonBackgroundTest, EachStateShowsItsStretchableBackground) {
  struct Case {
    const char* state;
    // Puts a freshly set up button into the state under test. The normal case needs no change.
    std::function<void(ui::Button&)> enter;
    QString image;
  };
  const Case cases[] = {
      {"normal", [](ui::Button&) {}, "button_normal"},
      {"pressed", [](ui::Button& b) { b.setHighlighted(true); }, "button_press"},
      {"disabled", [](ui::Button& b) { b.setEnabled(false); }, "button_enable"},
  };
  for (const Case& c : cases) {
    auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom, QRectF(0, 0, 300, 44));
    UIButtonBackground::setupBackground(*button);
    c.enter(*button);
    const gfx::Image shown = button->currentBackgroundImage();
    EXPECT_EQ(shown.name(), c.image) << c.state;
    EXPECT_EQ(shown.capInsets(), (gfx::EdgeInsets{20, 10, 20, 10})) << c.state;
    EXPECT_EQ(shown.resizingMode(), gfx::Image::ResizingMode::Stretch) << c.state;
  }
}

TEST(ImageHelpersTest, StretchableImagesCapHalfTheirSize) {
  const gfx::Image image = UIImagehelp::resizebleWithImage(QStringLiteral("button_normal"));
  EXPECT_EQ(image.size(), QSizeF(20, 40));
  // The caps are half the picture each way: 40 high gives 20 at top and bottom, 20 wide gives 10
  // at left and right.
  EXPECT_EQ(image.capInsets(), (gfx::EdgeInsets{20, 10, 20, 10}));
  EXPECT_TRUE(image.isResizable());
}

TEST(ImageHelpersTest, AMissingNameGivesTheNullImageAndOneLogLine) {
  rt::LogCapture log;
  // Four lookups of this name must leave a single log line. The name should stay unique to this
  // test, since an earlier lookup could use up that one message.
  const QString name = QStringLiteral("no_such_picture_for_helpers");
  EXPECT_TRUE(UIImagehelp::resizebleWithImage(name).isNull());
  EXPECT_TRUE(UIImagehelp::clipImageWithImageName(name).isNull());
  EXPECT_TRUE(UIImagehelp::clipImageWithCircle(name, 5, Qt::red).isNull());
  EXPECT_TRUE(
      UIImagehelp::waterImageWithOldImage(name, QStringLiteral("button_normal"), 1, 0).isNull());
  EXPECT_EQ(log.lines().filter(name).size(), 1);
}

TEST(ImageHelpersTest, TheRingIsTheBorderAroundARoundPicture) {
  const gfx::Image ring = UIImagehelp::clipImageWithCircle(solid({100, 100}, Qt::blue), 5, Qt::red);
  // A border of 5 on both sides turns 100 into 110, so the picture is not shrunk to make room for
  // the ring.
  EXPECT_EQ(ring.size(), QSizeF(110, 110));
  EXPECT_EQ(colorAt(ring, {55, 55}), QColor(Qt::blue));
  EXPECT_EQ(colorAt(ring, {2, 55}), QColor(Qt::red));
  EXPECT_EQ(colorAt(ring, {55, 108}), QColor(Qt::red));
  // Eight points in is three points past the border, where the picture has to start. The point at
  // 2 is still in the ring, and (1, 1) lies outside the circle and stays transparent.
  EXPECT_EQ(colorAt(ring, {8, 55}), QColor(Qt::blue));
  EXPECT_EQ(colorAt(ring, {1, 1}).alpha(), 0);
}

TEST(ImageHelpersTest, TheEllipseClipCutsTheCorners) {
  const gfx::Image clipped = UIImagehelp::clipImageWithImage(solid({100, 50}, Qt::blue));
  EXPECT_EQ(clipped.size(), QSizeF(100, 50));
  EXPECT_EQ(colorAt(clipped, {50, 25}), QColor(Qt::blue));
  EXPECT_EQ(colorAt(clipped, {2, 25}), QColor(Qt::blue));
  // The ellipse has half axes 50 and 25. For (3, 3) the sum (47/50)² + (22/25)² is about 1.66,
  // above 1 and so outside; (2, 25) gives about 0.92 and is inside.
  EXPECT_EQ(colorAt(clipped, {3, 3}).alpha(), 0);
  EXPECT_EQ(colorAt(clipped, {97, 47}).alpha(), 0);
}

TEST(ImageHelpersTest, TheLogoSitsItsMarginFromTheBottomRightCorner) {
  // The factor 0.5 makes the logo 20 by 10. The margin of 10 then puts its left edge at 300 - 10 -
  // 20 = 270 and its top at 200 - 10 - 10 = 180.
  const gfx::Image marked = UIImagehelp::waterImageWithOldImage(solid({300, 200}, Qt::blue),
                                                                solid({40, 20}, Qt::red), 0.5, 10);
  EXPECT_EQ(marked.size(), QSizeF(300, 200));
  // The logo covers (270, 180) to (290, 190).
  EXPECT_EQ(colorAt(marked, {270.5, 180.5}), QColor(Qt::red));
  EXPECT_EQ(colorAt(marked, {289.5, 189.5}), QColor(Qt::red));
  // These four points lie just outside the left, top, right and bottom edges, so a shift of one
  // point in any direction fails.
  EXPECT_EQ(colorAt(marked, {269.5, 185}), QColor(Qt::blue));
  EXPECT_EQ(colorAt(marked, {280, 179.5}), QColor(Qt::blue));
  EXPECT_EQ(colorAt(marked, {290.5, 185}), QColor(Qt::blue));
  EXPECT_EQ(colorAt(marked, {280, 190.5}), QColor(Qt::blue));
}

TEST(ImageHelpersTest, AColourImageIsAtScaleOne) {
  const gfx::Image image = UIImagehelp::imageFromColor(QColor(0xec, 0x36, 0x27), {3, 2});
  EXPECT_EQ(image.scale(), 1);
  EXPECT_EQ(image.size(), QSizeF(3, 2));
  // At scale 1 pixel (2, 1) is the last one of a 3 by 2 picture, so the fill reaches the far
  // corner.
  EXPECT_EQ(image.bitmap().pixelColor(2, 1), QColor(0xec, 0x36, 0x27));
}

TEST(ImageHelpersTest, TheCaptureIsTheSizeOfTheScreen) {
  for (const QSizeF profile : screentest::kProfiles) {
    screentest::ProfileScope scope(profile);
    auto view = ui::View::create<ui::View>(QRectF(30, 40, 100, 100));
    view->setBackgroundColor(Qt::red);
    const gfx::Image shot = UIImagehelp::captureScreenWithView(*view);
    EXPECT_EQ(shot.size(), profile);
    EXPECT_EQ(colorAt(shot, {50, 50}), QColor(Qt::red));
    // x = 150 is beyond the 100-point view whether it is measured from zero or from the frame's x
    // of 30, so this part of the capture stays transparent.
    EXPECT_EQ(colorAt(shot, {150, 50}).alpha(), 0);
  }
}

TEST(CustomButtonTest, IconAndTextSitEitherSideOfTheCentre) {
  screentest::Screen screen;
  auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom, QRectF(20, 100, 300, 44));
  screen.window->addSubview(button);
  UIButtonQVCustom::customWithText(*button, QStringLiteral("微信登录"),
                                   QStringLiteral("button_normal"));
  // The frames below are read only after this layout pass.
  screen.window->layoutIfNeeded();
  // Ours are the button's last two subviews, after its own image view and title label.
  const auto& parts = button->subviews();
  ASSERT_GE(parts.size(), 2u);
  auto icon = std::dynamic_pointer_cast<ui::ImageView>(parts[parts.size() - 2]);
  auto label = std::dynamic_pointer_cast<ui::Label>(parts.back());
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "微信登录");
  // The button's centre is (150, 22). The icon's centre is 46 points to the left of it, which
  // gives a 26-point square at (91, 9).
  EXPECT_EQ(icon->frame(), QRectF(150 - 46 - 13, 22 - 13, 26, 26));
  EXPECT_EQ(label->textColor(), QColor(Qt::white));
  EXPECT_EQ(label->font().pointSize(), 16);
  // The label's centre is 10 points to the right of the button's, at 150 + 10.
  EXPECT_DOUBLE_EQ(label->center().x(), 160);
  EXPECT_DOUBLE_EQ(label->center().y(), 22);
  EXPECT_GT(label->frame().width(), 60);
}

TEST(DollarLabelTest, UnitLabelsAreTwelvePointAndSizedToFit) {
  for (const QSizeF profile : screentest::kProfiles) {
    // Repeats the check for each screen profile, so the font must stay at 12 points whatever the
    // screen size.
    screentest::ProfileScope scope(profile);
    const auto dollar = UILabelDollar::creatDollarLabel();
    const auto rmb = UILabelDollar::creatRMBLabel();
    // The spaces belong to the text and widen the fitted label, which keeps the unit off the
    // field's edge.
    EXPECT_EQ(dollar->text(), " 美元  ");
    EXPECT_EQ(rmb->text(), " 人民币  ");
    EXPECT_EQ(dollar->font().pointSize(), 12);
    EXPECT_EQ(dollar->frame().size(), dollar->sizeThatFits(QSizeF()));
    EXPECT_GT(rmb->frame().width(), dollar->frame().width());
  }
}

TEST(ClearButtonTest, TheButtonShowsWhileEditingAndClearsByCode) {
  screentest::Screen screen;
  auto field = ui::View::create<ui::TextField>(QRectF(20, 100, 200, 35));
  screen.window->addSubview(field);
  UITextFieldClearButton::setClearButtomStyleWithImage(*field, solid({15, 15}, Qt::gray));
  auto button = std::dynamic_pointer_cast<ui::Button>(field->rightView());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->frame().size(), QSizeF(15, 15));
  // The button is installed as the right view but stays hidden until the field is being edited.
  EXPECT_FALSE(field->isRightViewShown());

  int changes = 0;
  field->addTarget(ui::ControlEvent::EditingChanged,
                   [&changes](ui::Control&, const ui::Event*) { ++changes; });
  ASSERT_TRUE(screen.driver.tap(*field));
  screen.driver.type(QStringLiteral("abc"));
  EXPECT_EQ(changes, 3);
  screen.window->layoutIfNeeded();
  EXPECT_TRUE(field->isRightViewShown());
  ASSERT_TRUE(screen.driver.tap(*button));
  EXPECT_EQ(field->text(), "");
  // Clearing sets the text by code, which sends no EditingChanged, so the count stays at the three
  // typed letters. Code that listens for that event does not hear of the clearing.
  EXPECT_EQ(changes, 3);

  // The button does not keep the field alive.
  std::weak_ptr<ui::TextField> weakField = field;
  // The window holds a reference too, so the field has to leave it before the local pointer is
  // dropped.
  field->removeFromSuperview();
  field.reset();
  EXPECT_TRUE(weakField.expired());
  // The local pointer keeps the button alive after its field. Pressing it now must not reach for
  // the field that is gone.
  button->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
}

TEST(ActivityIndicatorTest, StartShowsAndStopHides) {
  screentest::Screen screen;
  auto indicator = ui::View::create<ui::ActivityIndicatorView>();
  // With this off the indicator does not hide itself when it stops, so the hidden state below must
  // come from stop().
  indicator->setHidesWhenStopped(false);
  screen.window->addSubview(indicator);
  // Stopping an indicator that was never started also hides it.
  UIActivityIndicatorViewQuick::stop(*indicator);
  EXPECT_TRUE(indicator->isHidden());
  EXPECT_FALSE(indicator->isAnimating());
  UIActivityIndicatorViewQuick::start(*indicator);
  EXPECT_FALSE(indicator->isHidden());
  EXPECT_TRUE(indicator->isAnimating());
  UIActivityIndicatorViewQuick::stop(*indicator);
  EXPECT_TRUE(indicator->isHidden());
}

TEST(SearchBarCancelButtonTest, EachBarKeepsItsOwnButton) {
  auto first = ui::View::create<ui::SearchBar>();
  auto second = ui::View::create<ui::SearchBar>();
  EXPECT_EQ(UISearchBarCancelButton::customCancelBotton(*first), nullptr);
  auto button = ui::View::create<ui::Button>();
  UISearchBarCancelButton::setCustomCancelBotton(*first, button);
  EXPECT_EQ(UISearchBarCancelButton::customCancelBotton(*first), button);
  // The button is stored per bar, so setting it on the first leaves the second without one.
  EXPECT_EQ(UISearchBarCancelButton::customCancelBotton(*second), nullptr);
  // Setting null removes the stored button, and the getter is back to null as for a new bar.
  UISearchBarCancelButton::setCustomCancelBotton(*first, nullptr);
  EXPECT_EQ(UISearchBarCancelButton::customCancelBotton(*first), nullptr);
}

}  // namespace
