// The desktop program's window behaves as a desktop window: the computer's keyboard moves
// nothing, a landscape-only screen turns the window, Ctrl+W and Ctrl+Q close and quit.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include "controllers_test_support.h"
#include "platform/runtime/notification_center.h"
#include "platform/ui/controllers/keyboard_avoiding.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/desktop/desktop_shell.h"
#include "platform/ui/testing/desktop_shell_test_api.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/views/keyboard.h"

namespace {

using controllerstest::Screen;
using ui::KeyboardAvoiding;

// Sends a left press and release straight to the window, with the point in the window's own
// coordinates. The release names no held button, as Qt reports the state after the button went up.
// sendEvent() delivers before it returns, so a caller can check the effect right away.
void click(QWindow* window, const QPointF& at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, window->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, window->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &press);
  QCoreApplication::sendEvent(window, &release);
}

// A form with one text field, shown in the screen's window.
std::shared_ptr<ui::TextField> showForm(Screen& screen) {
  // The window keeps the form as its root controller, so a caller needs to hold just the field.
  auto form = ui::ViewController::create();
  auto field = ui::View::create<ui::TextField>(QRectF(20, 420, 335, 40));
  form->view()->addSubview(field);
  screen.show(form);
  return field;
}

TEST(DesktopWindowTest, TheComputersKeyboardMovesNothingAndTheTestsKeepThePhonesKeyboard) {
  Screen screen;
  const auto name = showForm(screen);
  const auto form = screen.window->rootViewController();
  // The registration outlasts the shell's block below, so the same form is tried first with the
  // computer's keyboard and then with the phone's.
  KeyboardAvoiding::setAvoidingView(form->view(), 50);
  int keyboardNotes = 0;
  auto observer = std::make_shared<int>();
  rt::NotificationCenter::defaultCenter().addObserver(
      observer, ui::KeyboardNotification::WillShow, nullptr,
      [&](const rt::Notification&) { ++keyboardNotes; });
  {
    // The block bounds the shell's life: while it exists the keyboard counts as hardware, and the
    // check after the block shows that its end switches this back.
    ui::DesktopShell shell;
    EXPECT_TRUE(ui::Keyboard::shared().isHardware());
    screen.driver.tap(*name);
    screen.driver.advance(ui::Keyboard::kAnimationDuration);
    // The field has the focus although no keyboard is visible, so a first responder does not imply
    // a keyboard on screen.
    EXPECT_TRUE(name->isFirstResponder());
    EXPECT_FALSE(ui::Keyboard::shared().isVisible());
    EXPECT_EQ(keyboardNotes, 0);
    EXPECT_EQ(form->view()->transform().ty, 0) << "nothing moves out of the keys' way";
    // Gives up the focus so that the tap after the block makes the field first responder anew,
    // this time with the phone's keyboard.
    name->resignFirstResponder();
  }
  EXPECT_FALSE(ui::Keyboard::shared().isHardware());
  screen.driver.tap(*name);
  screen.driver.advance(ui::Keyboard::kAnimationDuration);
  EXPECT_TRUE(ui::Keyboard::shared().isVisible()) << "off screen the phone's keyboard shows";
  EXPECT_EQ(form->view()->transform().ty, -50);
  // The avoiding view is static state; left in place it would carry over into the tests that
  // follow.
  KeyboardAvoiding::removeAvoidingView();
}

TEST(DesktopWindowTest, ALandscapeOnlyScreenTurnsTheWindowWhileItIsUp) {
  Screen screen;
  auto root = screen.controller("A");
  screen.show(root);
  // Declared after screen and so destroyed before it, while the window and the application are
  // still there.
  ui::DesktopShell shell;
  shell.show();
  QWindow* window = ui::DesktopShellTestApi::qwindow(shell);
  ASSERT_EQ(window->size(), QSize(375, 667));

  auto chart = ui::ViewController::create<controllerstest::LandscapeController>(
      QStringLiteral("Chart"), screen.log);
  int topRight = 0;
  int bottomLeft = 0;
  // Two opposite corners in the landscape screen's 667 × 375 points: 617 + 50 = 667 and 325 + 50 =
  // 375. Were the picture upside down, a click at the top right would land on the other button.
  for (const auto& corner : {std::pair{QRectF(617, 0, 50, 50), &topRight},
                             std::pair{QRectF(0, 325, 50, 50), &bottomLeft}}) {
    auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom, corner.first);
    // The lambda copies this pointer. A reference to corner would dangle once the loop is over,
    // while the counters live to the end of the test.
    int* taps = corner.second;
    button->addTarget(ui::ControlEvent::TouchUpInside,
                      [taps](ui::Control&, const ui::Event*) { ++*taps; });
    chart->view()->addSubview(button);
  }
  root->presentViewController(chart, true);
  screen.settle();

  EXPECT_EQ(window->size(), QSize(667, 375)) << "as wide as the phone is tall";
  // The window shows the landscape screen upright: its corners are the window's corners.
  click(window, QPointF(642, 25));
  EXPECT_EQ(topRight, 1);
  // The middle of the lower left button, 0 + 25 and 325 + 25. The other counter must stay at 1, so
  // the click reached just this button.
  click(window, QPointF(25, 350));
  EXPECT_EQ(bottomLeft, 1);
  EXPECT_EQ(topRight, 1);

  chart->dismissViewControllerAnimated(true);
  screen.settle();
  EXPECT_EQ(window->size(), QSize(375, 667)) << "upright again once the screen goes";
}

TEST(DesktopWindowTest, ControlWClosesTheWindowBeforeAFieldSeesTheKey) {
  Screen screen;
  const auto name = showForm(screen);
  ui::DesktopShell shell;
  shell.show();
  QWindow* window = ui::DesktopShellTestApi::qwindow(shell);
  // Without the focus the field could not get the key anyway, and its empty text would prove
  // nothing.
  ASSERT_TRUE(name->becomeFirstResponder());

  // The event carries the control character 0x17 as its text, so a field that received it would
  // have something to insert.
  QKeyEvent closeKey(QEvent::KeyPress, Qt::Key_W, Qt::ControlModifier, "\x17");
  QCoreApplication::sendEvent(window, &closeKey);
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(name->text().isEmpty());
  name->resignFirstResponder();
}

}  // namespace
