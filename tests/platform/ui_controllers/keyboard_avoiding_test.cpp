/*
 * Checks that a registered view moves up by its shift while the keyboard is up for a field inside
 * it, and returns afterwards. The tests register the form through static calls, tap with the
 * driver and read the result with shift(). The move is animated, so the clock advances by the
 * keyboard's animation duration before a moved form is measured. The registration is shared state,
 * which is why the fixture's destructor removes it.
 */
#include "platform/ui/controllers/keyboard_avoiding.h"

#include <gtest/gtest.h>

#include "controllers_test_support.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/text_field.h"

namespace {

using controllerstest::Screen;
using ui::KeyboardAvoiding;

class KeyboardAvoidingTest : public ::testing::Test {
 protected:
  KeyboardAvoidingTest() {
    form = ui::ViewController::create();
    form->view()->setBackgroundColor(Qt::white);
    name = ui::View::create<ui::TextField>(QRectF(20, 420, 335, 40));
    password = ui::View::create<ui::TextField>(QRectF(20, 480, 335, 40));
    button = ui::View::create<ui::Button>(ui::ButtonType::Custom, QRectF(20, 540, 335, 44));
    button->addTarget(ui::ControlEvent::TouchUpInside,
                      [this](ui::Control&, const ui::Event*) { ++presses; });
    // The element type is spelled out because the three pointers differ in type, and a plain
    // braced list could not be deduced.
    for (const auto& view :
         std::initializer_list<std::shared_ptr<ui::View>>{name, password, button})
      form->view()->addSubview(view);
    screen.show(form);
  }
  ~KeyboardAvoidingTest() override { KeyboardAvoiding::removeAvoidingView(); }

  // Negative when the form has moved up: a shift height of 50 reads as -50.
  double shift() const { return form->view()->transform().ty; }

  Screen screen;
  std::shared_ptr<ui::ViewController> form;
  std::shared_ptr<ui::TextField> name;
  std::shared_ptr<ui::TextField> password;
  std::shared_ptr<ui::Button> button;
  int presses = 0;
};

TEST_F(KeyboardAvoidingTest, TheFormMovesUpByItsShiftWhileTheKeyboardIsUpForOneOfItsFields) {
  KeyboardAvoiding::setAvoidingView(form->view(), 50);
  EXPECT_EQ(shift(), 0);
  screen.driver.tap(*name);
  EXPECT_TRUE(ui::Keyboard::shared().isVisible());
  EXPECT_TRUE(KeyboardAvoiding::isShifted());
  screen.driver.advance(ui::Keyboard::kAnimationDuration);
  EXPECT_EQ(shift(), -50);
  // The frame takes the transform into account, so the top edge, 0 at rest, moves along.
  EXPECT_EQ(form->view()->frame().top(), -50);

  // The form has moved, so the field's present place is asked for: its centre was at y = 500 and
  // is now at 450.
  screen.driver.tap(ui::TestDriver::screenCenter(*password));
  EXPECT_TRUE(password->isFirstResponder());
  EXPECT_EQ(shift(), -50) << "switching fields keeps the form where it is";

  screen.driver.tap(ui::TestDriver::screenCenter(*button));
  EXPECT_EQ(presses, 1) << "controls keep their taps";
  EXPECT_TRUE(password->isFirstResponder());

  screen.driver.tap(QPointF(187, 200));  // the form's background
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
  screen.driver.advance(ui::Keyboard::kAnimationDuration);
  EXPECT_EQ(shift(), 0);
}

TEST_F(KeyboardAvoidingTest, WithoutRetractingATapLeavesTheKeyboardUp) {
  // The third argument turns off closing the keyboard by a tap. The same point on the background
  // closed it in the test above.
  KeyboardAvoiding::setAvoidingView(form->view(), 50, false);
  screen.driver.tap(*name);
  screen.driver.tap(QPointF(187, 200));
  EXPECT_TRUE(ui::Keyboard::shared().isVisible());
  name->resignFirstResponder();
  screen.driver.advance(ui::Keyboard::kAnimationDuration);
  EXPECT_EQ(shift(), 0);
}

TEST_F(KeyboardAvoidingTest,
       RegisteringWithTheKeyboardAlreadyUpMovesAtOnceAndAnotherViewTakesOver) {
  // The keyboard is up before anything is registered, so setAvoidingView() has to act on the
  // present state and not wait for the next showing.
  name->becomeFirstResponder();
  screen.driver.runUntilIdle();
  KeyboardAvoiding::setAvoidingView(form->view(), 50);
  screen.driver.advance(ui::Keyboard::kAnimationDuration);
  EXPECT_EQ(shift(), -50);

  // Lies inside the form but does not contain the name field, so it takes over the registration
  // without moving.
  auto other = ui::View::create<ui::View>(QRectF(0, 0, 375, 100));
  form->view()->addSubview(other);
  KeyboardAvoiding::setAvoidingView(other, 80);
  // The clock has not advanced since the takeover, so the form returns at once.
  EXPECT_EQ(shift(), 0) << "the previous view is put back";
  EXPECT_EQ(other->transform().ty, 0) << "the first responder is not in the new view";
  EXPECT_EQ(KeyboardAvoiding::shiftHeight(), 80);
}

}  // namespace
