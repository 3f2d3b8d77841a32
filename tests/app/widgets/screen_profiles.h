#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>
#include <memory>
#include <ostream>

#include "platform/runtime/device.h"
#include "platform/ui/testing/application_test_api.h"
#include "platform/ui/testing/keyboard_test_api.h"
#include "platform/ui/testing/test_driver.h"
#include "platform/ui/views/renderer.h"
#include "platform/ui/views/view_controller.h"
#include "platform/ui/views/window.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/test_env.h"

// Profiles in the names of parameterised tests' failures.
inline void PrintTo(const QSizeF& size, std::ostream* os) {
  *os << size.width() << " x " << size.height();
}

namespace screentest {

// The three widths the layouts differ on.
inline const QSizeF kProfiles[] = {{320, 480}, {375, 667}, {414, 736}};

inline QString profileName(QSizeF profile) {
  return QString::number(profile.width());
}

// The phone's screen size for the length of a scope.
class ProfileScope {
 public:
  explicit ProfileScope(QSizeF size) { rt::Device::current().setScreenSizeForTesting(size); }
  ~ProfileScope() { rt::Device::current().setScreenSizeForTesting(QSizeF()); }
  ProfileScope(const ProfileScope&) = delete;
  ProfileScope& operator=(const ProfileScope&) = delete;
};

// A fresh application and keyboard with a white key window of the profile's size, driven
// through the test driver on its manual clock.
class Screen {
 public:
  explicit Screen(QSizeF profile = {375, 667}) : profile_(profile) {
    ui::ApplicationTestApi::reset();
    ui::KeyboardTestApi::reset();
    window = ui::Window::create();
    window->setBackgroundColor(Qt::white);
    window->makeKeyAndVisible();
  }
  ~Screen() {
    settle();
    window.reset();
    driver.runUntilIdle();
    ui::ApplicationTestApi::reset();
    ui::KeyboardTestApi::reset();
  }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  double width() const { return window->bounds().width(); }
  double height() const { return window->bounds().height(); }
  // The controller as the window's root, on screen.
  void show(std::shared_ptr<ui::ViewController> root) {
    window->setRootViewController(std::move(root));
    driver.runUntilIdle();
  }
  // Lets `seconds` pass on the clock and brings what is on screen to that moment.
  void advance(double seconds);
  // Long enough for any transition to end, also one that waits for another.
  void settle() {
    for (int i = 0; i < 4; ++i)
      driver.advance(0.5);
  }

 private:
  ProfileScope profile_;

 public:
  ui::TestDriver driver;
  std::shared_ptr<ui::Window> window;
};

// Where the widgets' pictures go: <test output>/core-widgets/<name>.png.
inline QString samplePath(const QString& name) {
  return testenv::outputDir(QStringLiteral("core-widgets")) + u'/' + name + QStringLiteral(".png");
}

inline bool saveSample(const QImage& image, const QString& name) {
  return ui::Renderer::savePng(image, samplePath(name));
}

}  // namespace screentest
