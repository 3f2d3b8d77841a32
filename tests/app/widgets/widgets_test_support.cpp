#include "tests/app/widgets/widgets_test_support.h"

#include <QDir>

#include "platform/runtime/clock.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/layers/animation_driver.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/testing/application_test_api.h"
#include "platform/ui/testing/keyboard_test_api.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/renderer.h"
#include "tests/support/test_env.h"

namespace widgetstest {

void PrintTo(const Profile& profile, std::ostream* os) {
  *os << profile.width << "x" << profile.height;
}

WidgetScreen::WidgetScreen(Profile screenProfile) : profile(screenProfile) {
  ui::ApplicationTestApi::reset();
  ui::KeyboardTestApi::reset();
  rt::Device::current().setScreenSizeForTesting(QSizeF(profile.width, profile.height));
  window = ui::Window::create();
  window->setBackgroundColor(Qt::white);
  window->makeKeyAndVisible();
  driver.runUntilIdle();
}

WidgetScreen::~WidgetScreen() {
  window.reset();
  ui::ApplicationTestApi::reset();
  ui::KeyboardTestApi::reset();
  rt::Device::current().setScreenSizeForTesting({});
}

void WidgetScreen::advance(double seconds) {
  driver.advance(seconds);
  ui::AnimationDriver::shared().update();
}

HeldFinger::HeldFinger(WidgetScreen& screen, QPointF at) : screen_(screen), location_(at) {
  send(static_cast<int>(ui::TouchPhase::Began));
}

HeldFinger::~HeldFinger() {
  if (down_) lift();
}

void HeldFinger::moveTo(QPointF to, int steps, double duration) {
  const QPointF from = location_;
  for (int i = 1; i <= steps; ++i) {
    screen_.driver.clock()->advance(duration / steps);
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

bool saveSample(const QImage& picture, const QString& name) {
  return ui::Renderer::savePng(
      picture, QDir(testenv::outputDir(QStringLiteral("core-widgets"))).filePath(name + ".png"));
}

QColor pixelAt(const QImage& picture, QPointF point, double scale) {
  return picture.pixelColor(static_cast<int>(point.x() * scale),
                            static_cast<int>(point.y() * scale));
}

}  // namespace widgetstest
