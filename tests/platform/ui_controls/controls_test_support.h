#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

#include "platform/graphics/image.h"
#include "platform/runtime/clock.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/testing/application_test_api.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/window.h"
#include "tests/support/qstring_printer.h"

// Readable failure messages for texts and lists of texts.
namespace controlstest {

// Writes the name of every control event a control sends into `log`.
inline void recordEvents(ui::Control& control, QStringList& log) {
  using E = ui::ControlEvent;
  const std::pair<E, const char*> names[] = {
      {E::TouchDown, "down"},         {E::TouchDownRepeat, "downRepeat"},
      {E::TouchDragInside, "dragIn"}, {E::TouchDragOutside, "dragOut"},
      {E::TouchDragEnter, "enter"},   {E::TouchDragExit, "exit"},
      {E::TouchUpInside, "upIn"},     {E::TouchUpOutside, "upOut"},
      {E::TouchCancel, "cancel"},     {E::ValueChanged, "changed"},
  };
  for (const auto& [event, name] : names) {
    const QString text = QString::fromLatin1(name);
    control.addTarget(event, [&log, text](ui::Control&, const ui::Event*) { log << text; });
  }
}

// A window on screen for the length of a test, on a manual clock; the application forgets the
// window afterwards. Taps are spaced out in time so that they never count as double taps.
class ScreenFixture {
 public:
  ScreenFixture() {
    ui::ApplicationTestApi::reset();
    window = ui::Window::create(QRectF(0, 0, 375, 667));
    window->setBackgroundColor(Qt::white);
    window->makeKeyAndVisible();
  }
  ~ScreenFixture() { ui::ApplicationTestApi::reset(); }

  void down(const QPointF& p, int finger = 1) {
    window->handleTouches({{finger, ui::TouchPhase::Began, p}});
  }
  void move(const QPointF& p, int finger = 1) {
    window->handleTouches({{finger, ui::TouchPhase::Moved, p}});
  }
  void up(const QPointF& p, int finger = 1) {
    window->handleTouches({{finger, ui::TouchPhase::Ended, p}});
  }
  void cancel(const QPointF& p, int finger = 1) {
    window->handleTouches({{finger, ui::TouchPhase::Cancelled, p}});
  }
  void tap(const QPointF& p, int finger = 1) {
    down(p, finger);
    up(p, finger);
    clock.advance(1);
  }

  rt::ManualClockScope clock;
  std::shared_ptr<ui::Window> window;
};

// A plain image of one colour, `scale` pixels per point.
inline gfx::Image solidImage(const QSizeF& points, const QColor& color, double scale = 2) {
  QImage bitmap(qRound(points.width() * scale), qRound(points.height() * scale),
                QImage::Format_ARGB32_Premultiplied);
  bitmap.fill(color);
  return gfx::Image(bitmap, scale);
}

}  // namespace controlstest
