/*
 * Drives a small screen the way a user would: through the test driver, which finds views, taps,
 * types, drags and takes snapshots, and through Qt mouse and key events sent to the desktop shell.
 * The fixture builds one window with a text field above a button, and the tests read the effects
 * from counters and text kept in those views. A separate test renders a blur view and checks its
 * pixels.
 */
#include "platform/ui/testing/test_driver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "platform/runtime/clock.h"
#include "platform/runtime/dispatch.h"
#include "platform/ui/desktop/desktop_shell.h"
#include "platform/ui/testing/application_test_api.h"
#include "platform/ui/testing/desktop_shell_test_api.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/renderer.h"
#include "platform/ui/views/text_input.h"
#include "platform/ui/views/visual_effect_view.h"
#include "platform/ui/views/window.h"
#include "ui_test_support.h"

namespace {

using ui::View;

// A stand-in for a labelled button: it reads its text and counts taps that end inside it.
struct TextButton : View {
  TextButton(QString text, const QRectF& frame) : View(frame), text(std::move(text)) {}
  // This is the text the driver's find and findContaining match against.
  QString accessibilityText() const override { return text; }
  // Left empty on purpose: not calling the base keeps the touch from travelling up the responder
  // chain.
  void touchesBegan(const ui::TouchSet&, const ui::Event&) override {}
  void touchesEnded(const ui::TouchSet& touches, const ui::Event&) override {
    // The location is in the button's own coordinates, so it is compared with bounds, not frame. A
    // touch that lifts outside leaves the count unchanged.
    if (ui::rectContainsPoint(bounds(), touches.front()->locationInView(this))) ++taps;
  }
  QString text;
  int taps = 0;
};

struct Field : View, ui::TextInput {
  using View::View;
  bool canBecomeFirstResponder() const override { return true; }
  bool hasText() const override { return !text.isEmpty(); }
  void insertText(const QString& t) override {
    // Return arrives as a newline; counting it apart keeps it out of the text.
    if (t == "\n") {
      ++returns;
    } else {
      text += t;
    }
  }
  void deleteBackward() override { text.chop(1); }
  // Takes the focus when the finger lifts, so a driver tap is enough to start typing.
  void touchesEnded(const ui::TouchSet&, const ui::Event&) override { becomeFirstResponder(); }
  QString text;
  int returns = 0;
};

class TestDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::ApplicationTestApi::reset();
    window = uitest::visibleWindow();
    window->setBackgroundColor(Qt::white);
    // The button spans y 300 to 349 and the field 200 to 240, so they never compete for a touch.
    login = View::create<TextButton>("登录", QRectF(15, 300, 345, 49));
    login->setBackgroundColor(QColor("#ec3627"));
    field = View::create<Field>(QRectF(15, 200, 345, 40));
    window->addSubview(field);
    window->addSubview(login);
  }
  void TearDown() override { ui::ApplicationTestApi::reset(); }

  std::shared_ptr<ui::Window> window;
  std::shared_ptr<TextButton> login;
  std::shared_ptr<Field> field;
};

TEST_F(TestDriverTest, FindsVisibleViewsOnlyAndTapsThem) {
  ui::TestDriver driver;
  EXPECT_EQ(driver.find("登录"), login);
  EXPECT_EQ(driver.findContaining("登"), login);
  EXPECT_EQ(driver.findByClass<Field>(), field);
  EXPECT_TRUE(driver.tap(*login));
  EXPECT_EQ(login->taps, 1);

  login->setHidden(true);
  EXPECT_EQ(driver.find("登录"), nullptr);
  // Holding a pointer to the view is not enough; the driver refuses to tap what a user could not
  // see.
  EXPECT_FALSE(driver.tap(*login));
  login->setHidden(false);
  // The window is 375 points wide, so a view starting at x 400 is out of sight although it is not
  // hidden.
  login->setFrame(QRectF(400, 300, 100, 40));  // off the screen
  EXPECT_EQ(driver.find("登录"), nullptr);
}

TEST_F(TestDriverTest, TypesIntoTheFirstResponderAndPressesReturn) {
  ui::TestDriver driver;
  EXPECT_FALSE(driver.type("x")) << "nothing has the keyboard yet";
  driver.tap(*field);
  ASSERT_TRUE(field->isFirstResponder());
  // The last character is a single UTF-16 unit, so one deletion removes it whole and "ab" remains.
  EXPECT_TRUE(driver.type("ab中"));
  EXPECT_TRUE(driver.deleteBackward());
  EXPECT_TRUE(driver.pressReturn());
  EXPECT_EQ(field->text, "ab");
  EXPECT_EQ(field->returns, 1);
}

TEST_F(TestDriverTest, DragsAdvanceTheClockBetweenMoves) {
  ui::TestDriver driver;
  std::vector<double> times;
  struct Tracker : View {
    using View::View;
    void touchesMoved(const ui::TouchSet& t, const ui::Event&) override {
      times->push_back(t.front()->timestamp());
    }
    // Points to the test's own vector and must be set before the first move arrives, since the
    // callback dereferences it unchecked.
    std::vector<double>* times = nullptr;
  };
  auto area = View::create<Tracker>(QRectF(0, 400, 375, 200));
  area->times = &times;
  window->addSubview(area);
  const double start = rt::mediaTime();
  // Four steps over 0.2 s give four moves, the last stamped 0.2 s after the start. Both points lie
  // inside the tracked area, which covers y 400 to 600.
  driver.drag({50, 450}, {250, 450}, 4, 0.2);
  ASSERT_EQ(times.size(), 4u);
  EXPECT_NEAR(times.back() - start, 0.2, 1e-9);
}

TEST_F(TestDriverTest, SavesASnapshotOfTheScreen) {
  ui::TestDriver driver;
  // At scale 2 the 375 by 667 screen becomes 750 by 1334 pixels, and pixel (40, 640) is point (20,
  // 320), just inside the button's left edge.
  const QImage image = driver.snapshot(2);
  ASSERT_EQ(image.size(), QSize(750, 1334));
  EXPECT_EQ(image.pixelColor(40, 640), QColor("#ec3627"));
  const QString path = driver.saveSnapshot("test_driver_screen");
  EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

TEST_F(TestDriverTest, TheDesktopShellTurnsMouseAndKeysIntoTouchesAndText) {
  ui::DesktopShell shell;
  shell.show();
  QWindow* qwindow = ui::DesktopShellTestApi::qwindow(shell);
  ASSERT_EQ(qwindow->size(), QSize(375, 667));
  // The shell's window has the same size as the UI window, so this point lands on the button
  // unscaled.
  const QPointF inside(100, 320);
  QMouseEvent press(QEvent::MouseButtonPress, inside, qwindow->mapToGlobal(inside), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  // Qt reports the buttons still held after the event, hence NoButton here but LeftButton in the
  // press.
  QMouseEvent release(QEvent::MouseButtonRelease, inside, qwindow->mapToGlobal(inside),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(qwindow, &press);
  QCoreApplication::sendEvent(qwindow, &release);
  EXPECT_EQ(login->taps, 1);

  ASSERT_TRUE(field->becomeFirstResponder());
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  // Qt delivers Return as a carriage return, yet the field counts only "\n", so the shell has to
  // translate it.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QCoreApplication::sendEvent(qwindow, &key);
  QCoreApplication::sendEvent(qwindow, &enter);
  EXPECT_EQ(field->text, "a");
  EXPECT_EQ(field->returns, 1);
}

TEST(VisualEffectViewTest, BlursWhatLiesBehindAndTints) {
  auto root = View::create<View>(QRectF(0, 0, 100, 100));
  root->setBackgroundColor(Qt::white);
  auto black = View::create<View>(QRectF(0, 0, 50, 100));
  black->setBackgroundColor(Qt::black);
  root->addSubview(black);
  auto blur = View::create<ui::VisualEffectView>(ui::VisualEffectView::Style::Light,
                                                 QRectF(0, 0, 100, 100));
  // Added last, so it lies over both the white root and the black half and has something to blur.
  root->addSubview(blur);
  const QImage image = ui::Renderer::render(*root, 1);
  // Right at the edge the sharp step has become a grey ramp; far from it the colours stay.
  const int nearEdge = image.pixelColor(48, 50).red();
  // Pixel 48 is on the black side, two points from the edge at x 50, so a mid grey shows white
  // bleeding across.
  EXPECT_GT(nearEdge, 40);
  EXPECT_LT(nearEdge, 215);
  // The limit is well above 0 because the light tint may brighten even the black far from the
  // edge.
  EXPECT_LT(image.pixelColor(5, 50).red(), 100);
  EXPECT_GT(image.pixelColor(95, 50).red(), 240);
}

}  // namespace
