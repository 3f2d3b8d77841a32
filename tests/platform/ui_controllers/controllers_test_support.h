#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "platform/graphics/image_context.h"
#include "platform/runtime/notification_center.h"
#include "platform/ui/testing/application_test_api.h"
#include "platform/ui/testing/keyboard_test_api.h"
#include "platform/ui/testing/test_driver.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/keyboard.h"
#include "platform/ui/views/view.h"
#include "platform/ui/views/view_controller.h"
#include "platform/ui/views/window.h"
#include "tests/support/qstring_printer.h"

namespace controllerstest {

// A view's bounds in window space.
inline QRectF onScreen(const ui::View& view) {
  return view.convertRectTo(view.bounds(), nullptr);
}

// An opaque image of one colour at scale 1.
inline gfx::Image solidImage(const QSizeF& size, const QColor& color) {
  gfx::ImageContext context(size, false, 1);
  context.painter().fillRect(QRectF(QPointF(0, 0), size), color);
  return context.end();
}

// A controller that writes its life into a shared log: "A load", "A will-appear",
// "A did-appear animated", "A will-disappear", ..., "A gone".
class LoggingController : public ui::ViewController {
 public:
  LoggingController(QString name, std::shared_ptr<QStringList> log)
      : name_(std::move(name)), log_(std::move(log)) {}
  ~LoggingController() override { log_->append(name_ + " gone"); }

  void viewDidLoad() override { log_->append(name_ + " load"); }
  void viewWillAppear(bool animated) override { note("will-appear", animated); }
  void viewDidAppear(bool animated) override { note("did-appear", animated); }
  void viewWillDisappear(bool animated) override { note("will-disappear", animated); }
  void viewDidDisappear(bool animated) override { note("did-disappear", animated); }

  const QString& name() const { return name_; }

 private:
  void note(const char* what, bool animated) {
    log_->append(name_ + " " + QString::fromLatin1(what) + (animated ? " animated" : ""));
  }
  QString name_;
  std::shared_ptr<QStringList> log_;
};

// A logging controller that can only be shown in landscape (a chart full screen).
class LandscapeController : public LoggingController {
 public:
  using LoggingController::LoggingController;
  ui::InterfaceOrientationMask supportedInterfaceOrientations() const override {
    return ui::InterfaceOrientationMask::Landscape;
  }
};

// A visible 375 × 667 window on the manual clock of a test driver; the application, the
// keyboard and the status bar start fresh and are reset afterwards.
class Screen {
 public:
  Screen() {
    ui::ApplicationTestApi::reset();
    ui::KeyboardTestApi::reset();
    window = ui::Window::create(QRectF(0, 0, 375, 667));
    window->setBackgroundColor(Qt::white);
  }
  ~Screen() {
    settle();
    window.reset();
    driver.runUntilIdle();
    ui::ApplicationTestApi::reset();
    ui::KeyboardTestApi::reset();
  }

  void show(std::shared_ptr<ui::ViewController> root) {
    window->setRootViewController(std::move(root));
    window->makeKeyAndVisible();
    driver.runUntilIdle();
  }
  std::shared_ptr<LoggingController> controller(const QString& name) {
    return ui::ViewController::create<LoggingController>(name, log);
  }
  // Long enough for any transition to end, also one that waits for another.
  void settle() {
    for (int i = 0; i < 4; ++i)
      driver.advance(0.5);
  }
  QStringList takeLog() {
    QStringList entries = *log;
    log->clear();
    return entries;
  }

  ui::TestDriver driver;
  std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
  std::shared_ptr<ui::Window> window;
};

}  // namespace controllerstest
