/*
 * Lets a widget test play time and touch by hand. A held finger keeps its place between calls and
 * sends its touches through the shared application, while the screen's driver supplies the time.
 * Time is advanced first and the shared animation driver is updated afterwards, so that animations
 * see the new time.
 */
#include "tests/app/widgets/widgets_test_support.h"

#include "platform/runtime/clock.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/layers/animation_driver.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/renderer.h"

namespace screentest {

void Screen::advance(double seconds) {
  driver.advance(seconds);
  ui::AnimationDriver::shared().update();
}

HeldFinger::HeldFinger(Screen& screen, QPointF at) : screen_(screen), location_(at) {
  send(static_cast<int>(ui::TouchPhase::Began));
}

// A finger still down at the end of its scope is lifted here; after an explicit lift no second
// ended touch goes out.
HeldFinger::~HeldFinger() {
  if (down_) lift();
}

void HeldFinger::moveTo(QPointF to, int steps, double duration) {
  const QPointF from = location_;
  for (int i = 1; i <= steps; ++i) {
    screen_.driver.clock()->advance(duration / steps);
    // Each place is worked out from the start, so rounding errors do not add up: 10 steps from 0
    // to 100 give 10, 20 and so on to 100.
    location_ = from + (to - from) * (static_cast<double>(i) / steps);
    send(static_cast<int>(ui::TouchPhase::Moved));
  }
  ui::AnimationDriver::shared().update();
}

void HeldFinger::lift() {
  send(static_cast<int>(ui::TouchPhase::Ended));
  down_ = false;
  screen_.driver.runUntilIdle();
}

void HeldFinger::send(int phase) {
  constexpr int kFinger = 77;
  ui::Application::shared().sendTouches(
      {ui::TouchInput{kFinger, static_cast<ui::TouchPhase>(phase), location_}});
}

std::shared_ptr<int> addTapCounter(ui::View& parent, const QRectF& frame) {
  auto taps = std::make_shared<int>(0);
  auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom, frame);
  button->addTarget(ui::ControlEvent::TouchUpInside,
                    [taps](ui::Control&, const ui::Event*) { ++*taps; });
  parent.addSubview(button);
  return taps;
}

QRectF presentedFrame(const ui::View& view) {
  return view.layer().presentation().frame();
}

QImage screenPicture() {
  return ui::Renderer::renderScreen(2);
}

// Fractions are cut off, so the point (10.4, 3) at scale 2 reads pixel (20, 6).
QColor pixelAt(const QImage& picture, QPointF point, double scale) {
  return picture.pixelColor(static_cast<int>(point.x() * scale),
                            static_cast<int>(point.y() * scale));
}

}  // namespace screentest
