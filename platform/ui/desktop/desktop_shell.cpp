/*
 * Shows the phone's screen in a desktop window and turns mouse, wheel and keyboard events into
 * touches, scrolling and text input. Painting maps the rendered screen through one transform, and
 * pointer positions go back through its inverse, so both must change together when the interface
 * turns. A display listener follows the orientation and asks for a repaint. Text goes to whatever
 * input is first responder at that moment. Pinches are made from two touches, either by a Ctrl
 * drag or by Ctrl and the wheel, where a timer lifts the fingers.
 */
#include "platform/ui/desktop/desktop_shell.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QTimer>
#include <QTransform>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/runtime/clock.h"
#include "platform/runtime/device.h"
#include "platform/runtime/timer.h"
#include "platform/ui/layers/display.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/keyboard.h"
#include "platform/ui/views/renderer.h"
#include "platform/ui/views/text_input.h"
#include "platform/ui/views/view_controller.h"
#include "platform/ui/views/window.h"

namespace ui {

namespace {

constexpr int kMouseFinger = 1;
constexpr int kMirrorFinger = 2;
constexpr double kWheelPinchSpread = 100;
constexpr double kWheelStepPoints = 40;
// Ctrl + drag: a second finger rests this far left of where the drag started.
constexpr double kThumbOffset = 80;
constexpr int kAnySize = (1 << 24) - 1;

// Null when there is no key window or its first responder takes no text. It is looked up for each
// event and not kept, as the focus can move in between.
TextInput* focusedInput() {
  const auto window = Application::shared().keyWindow();
  if (!window) return nullptr;
  return dynamic_cast<TextInput*>(window->firstResponder());
}

void send(std::vector<TouchInput> inputs) {
  Application::shared().sendTouches(inputs);
}

// Rounded up so that a fractional size does not lose its last row or column.
QSize sizeOf(const QSizeF& points) {
  return QSize(static_cast<int>(std::ceil(points.width())),
               static_cast<int>(std::ceil(points.height())));
}

// How the phone's screen lies in the window: upright in portrait, and turned a quarter so that
// the landscape interface stands upright in landscape (LandscapeRight puts the interface's top
// along the phone screen's right edge, LandscapeLeft along its left edge).
QTransform screenToWindow(InterfaceOrientation orientation) {
  const QSizeF screen = rt::Device::current().screenSize();
  QTransform transform;
  // The rotation acts on a point first and the translation then brings it back into view. On a
  // screen 320 wide, LandscapeRight takes (x, y) to (y, 320 - x), so the right edge, x = 320,
  // becomes the top of the window.
  if (orientation == InterfaceOrientation::LandscapeRight) {
    transform.translate(0, screen.width());
    transform.rotate(-90);
  } else if (orientation == InterfaceOrientation::LandscapeLeft) {
    transform.translate(screen.height(), 0);
    transform.rotate(90);
  }
  return transform;
}

bool isTurned(InterfaceOrientation orientation) {
  return orientation == InterfaceOrientation::LandscapeLeft ||
         orientation == InterfaceOrientation::LandscapeRight;
}

class ShellWindow : public QRasterWindow {
 public:
  ShellWindow() {
    fitTo(InterfaceOrientation::Portrait);
    setTitle(QStringLiteral("Phone"));
    listener_ = display::addListener([this] {
      // The window is refitted before the update so that the repaint uses the new transform.
      followOrientation();
      update();
    });
    scheduleClockMinute();
    // The wheel has no release event, so a pinch ends when 300 ms pass without another step.
    wheelPinchEnd_.setSingleShot(true);
    wheelPinchEnd_.setInterval(300);
    QObject::connect(&wheelPinchEnd_, &QTimer::timeout, [this] { endWheelPinch(); });
  }
  ~ShellWindow() override {
    // The listener and the clock timer both call back into this window, so both are stopped before
    // it goes.
    display::removeListener(listener_);
    if (clockMinute_) clockMinute_->invalidate();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const double ratio = devicePixelRatio();
    // The picture is rendered in device pixels and drawn in points: at a ratio of 2, one 640
    // pixels wide covers 320 points. If there is none, the window stays black.
    const QImage picture = Renderer::renderScreen(ratio, true);
    QPainter painter(this);
    painter.fillRect(QRect(QPoint(0, 0), size()), Qt::black);
    painter.setTransform(toWindow_);
    if (!picture.isNull()) {
      painter.drawImage(
          QRectF(QPointF(0, 0), QSizeF(picture.width() / ratio, picture.height() / ratio)),
          picture);
    }
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    const QPointF p = onScreen(event->position());
    // Ctrl is read at the press and remembered, so letting go of it during the drag cannot leave
    // the second finger down.
    pinching_ = event->modifiers().testFlag(Qt::ControlModifier);
    // This finger stays put while the mouse moves, so the change in distance between the two makes
    // the pinch.
    thumb_ = p - QPointF(kThumbOffset, 0);
    if (pinching_) {
      send({{kMouseFinger, TouchPhase::Began, p}, {kMirrorFinger, TouchPhase::Began, thumb_}});
    } else {
      send({{kMouseFinger, TouchPhase::Began, p}});
    }
    pressed_ = true;
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    if (!pressed_) return;
    const QPointF p = onScreen(event->position());
    if (pinching_) {
      send({{kMouseFinger, TouchPhase::Moved, p}, {kMirrorFinger, TouchPhase::Moved, thumb_}});
    } else {
      send({{kMouseFinger, TouchPhase::Moved, p}});
    }
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    // Releasing another button, or a release with no press before it, would end touches that never
    // began.
    if (event->button() != Qt::LeftButton || !pressed_) return;
    const QPointF p = onScreen(event->position());
    if (pinching_) {
      send({{kMouseFinger, TouchPhase::Ended, p}, {kMirrorFinger, TouchPhase::Ended, thumb_}});
    } else {
      send({{kMouseFinger, TouchPhase::Ended, p}});
    }
    pressed_ = false;
    pinching_ = false;
  }

  void wheelEvent(QWheelEvent* event) override {
    const QPointF p = onScreen(event->position());
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
      // A usual wheel notch is 120 units, so one notch is one step.
      wheelPinch(p, event->angleDelta().y() / 120.0);
      return;
    }
    // The pixel distance is preferred where the device reports it; otherwise a notch scrolls 40
    // points.
    QPointF delta = event->pixelDelta();
    if (delta.isNull()) delta = QPointF(event->angleDelta()) / 120.0 * kWheelStepPoints;
    // A distance must be turned but not shifted, and subtracting the mapped origin removes the
    // shift. In LandscapeRight on a screen 320 wide, (0, 40) maps to (280, 0) and the origin to
    // (320, 0), which leaves (-40, 0).
    delta = toScreen_.map(delta) - toScreen_.map(QPointF());
    // The content follows the fingers: scrolling the wheel down moves the content up.
    Application::shared().sendScrollWheel(p, -delta);
  }

  void keyPressEvent(QKeyEvent* event) override {
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+W goes on to the text input.
    if (event->modifiers() == Qt::ControlModifier) {
      if (event->key() == Qt::Key_W) {
        close();
        return;
      }
      if (event->key() == Qt::Key_Q) {
        for (QWindow* window : QGuiApplication::topLevelWindows())
          window->close();
        QCoreApplication::quit();
        return;
      }
    }
    TextInput* input = focusedInput();
    if (!input) return;
    switch (event->key()) {
      case Qt::Key_Backspace:
        input->deleteBackward();
        return;
      // Qt gives a carriage return as the text of these keys, which the printable test below would
      // drop, so the line break is inserted here.
      case Qt::Key_Return:
      case Qt::Key_Enter:
        input->insertText(QStringLiteral("\n"));
        return;
      default:
        break;
    }
    // The input sees the key before its text is inserted, so a key it handles does not also type a
    // character.
    if (input->handleKey(event->key(), event->modifiers())) return;
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint()) input->insertText(text);
  }

  bool event(QEvent* event) override {
    if (event->type() == QEvent::InputMethod) {
      auto* im = static_cast<QInputMethodEvent*>(event);
      if (TextInput* input = focusedInput()) {
        // One event can carry both finished and unfinished text. The finished part goes in first,
        // then the rest becomes the new marked text; an event with neither ends the composition.
        if (!im->commitString().isEmpty()) {
          input->unmarkText();
          input->insertText(im->commitString());
        }
        if (!im->preeditString().isEmpty()) {
          input->setMarkedText(im->preeditString());
        } else if (im->commitString().isEmpty()) {
          input->unmarkText();
        }
      }
      return true;
    }
    if (event->type() == QEvent::InputMethodQuery) {
      auto* query = static_cast<QInputMethodQueryEvent*>(event);
      // The input method is enabled just while something that takes text has the focus.
      query->setValue(Qt::ImEnabled, focusedInput() != nullptr);
      query->accept();
      return true;
    }
    return QRasterWindow::event(event);
  }

 private:
  // The status bar shows the time: one redraw when the minute turns, and none in between.
  void scheduleClockMinute() {
    const QTime now = rt::clock().wallTime().time();
    // At 45.5 seconds past the minute this gives 14.5. The extra hundredth keeps the redraw from
    // falling just before the turn and showing the old minute. Each wait is worked out anew from
    // the wall clock, so small delays do not add up.
    const double untilNextMinute = 60 - now.second() - now.msec() / 1000.0;
    clockMinute_ = rt::Timer::scheduled(untilNextMinute + 0.01, false, [this](rt::Timer&) {
      display::setNeedsRedraw();
      scheduleClockMinute();
    });
  }

  void fitTo(InterfaceOrientation orientation) {
    const QSizeF screen = rt::Device::current().screenSize();
    const QSize size = sizeOf(isTurned(orientation) ? screen.transposed() : screen);
    // Widened bounds first: a window cannot take a size outside the bounds it has.
    setMinimumSize(QSize(0, 0));
    setMaximumSize(QSize(kAnySize, kAnySize));
    resize(size);
    // Equal minimum and maximum sizes keep the user from resizing the window.
    setMinimumSize(size);
    setMaximumSize(size);
    orientation_ = orientation;
    toWindow_ = screenToWindow(orientation);
    toScreen_ = toWindow_.inverted();
  }

  void followOrientation() {
    const InterfaceOrientation now = Application::shared().statusBarOrientation();
    // A refit is needed when the screen turns between portrait and landscape, and also between the
    // two landscapes, which share a size but not a transform. The portrait orientations share
    // both.
    if (isTurned(now) != isTurned(orientation_) || (isTurned(now) && now != orientation_))
      fitTo(now);
  }

  QPointF onScreen(const QPointF& windowPoint) const { return toScreen_.map(windowPoint); }

  void wheelPinch(const QPointF& center, double steps) {
    if (!wheelPinching_) {
      wheelPinching_ = true;
      // The centre is held for the whole gesture, so a pointer that drifts between steps does not
      // drag the content along.
      wheelCenter_ = center;
      spread_ = kWheelPinchSpread;
      send({{kMouseFinger, TouchPhase::Began, wheelCenter_ - QPointF(spread_ / 2, 0)},
            {kMirrorFinger, TouchPhase::Began, wheelCenter_ + QPointF(spread_ / 2, 0)}});
    }
    // Each step changes the distance by a tenth: from 100, one step up gives 110 and one down
    // about 91. The limits keep the two fingers from meeting or running far apart.
    spread_ = std::clamp(spread_ * std::pow(1.1, steps), 10.0, 2000.0);
    send({{kMouseFinger, TouchPhase::Moved, wheelCenter_ - QPointF(spread_ / 2, 0)},
          {kMirrorFinger, TouchPhase::Moved, wheelCenter_ + QPointF(spread_ / 2, 0)}});
    // Starting the timer again puts off the end, so quick steps form one pinch.
    wheelPinchEnd_.start();
  }

  void endWheelPinch() {
    if (!wheelPinching_) return;
    wheelPinching_ = false;
    // The fingers lift at the distance last sent, so the end adds no movement of its own.
    send({{kMouseFinger, TouchPhase::Ended, wheelCenter_ - QPointF(spread_ / 2, 0)},
          {kMirrorFinger, TouchPhase::Ended, wheelCenter_ + QPointF(spread_ / 2, 0)}});
  }

  display::ListenerId listener_ = 0;
  InterfaceOrientation orientation_ = InterfaceOrientation::Portrait;
  QTransform toWindow_;
  QTransform toScreen_;
  std::shared_ptr<rt::Timer> clockMinute_;
  bool pressed_ = false;
  bool pinching_ = false;
  QPointF thumb_;
  bool wheelPinching_ = false;
  QPointF wheelCenter_;
  double spread_ = kWheelPinchSpread;
  QTimer wheelPinchEnd_;
};

}  // namespace

class DesktopShell::Impl {
 public:
  ShellWindow window;
};

DesktopShell::DesktopShell() : impl_(std::make_unique<Impl>()) {
  // The keyboard counts as hardware for as long as the shell lives; the destructor takes this
  // back.
  Keyboard::shared().setHardware(true);
}

DesktopShell::~DesktopShell() {
  Keyboard::shared().setHardware(false);
}

void DesktopShell::show() {
  impl_->window.show();
}

QWindow* DesktopShell::qwindow() const {
  // The shell keeps ownership, so the pointer is good only while the shell exists.
  return &impl_->window;
}

}  // namespace ui
