#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <ostream>
#include <vector>

#include "app/base/AppDelegate.h"
#include "app/base/LeftSlideViewController.h"
#include "app/base/MainNavigationController.h"
#include "app/base/QVScreens.h"
#include "app/core/QVAccessToken.h"
#include "app/core/QVHUD.h"
#include "app/core/QVSessionBridge.h"
#include "app/discovery/QVFindViewController.h"
#include "app/market/QVMarketViewController.h"
#include "app/profile/QVNewProfileViewController.h"
#include "app/session/QVLogin.h"
#include "app/trading/QVTransactionViewController.h"
#include "platform/runtime/device.h"
#include "platform/runtime/keychain.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/testing/application_test_api.h"
#include "platform/ui/testing/keyboard_test_api.h"
#include "platform/ui/testing/progress_hud_test_api.h"
#include "platform/ui/testing/test_driver.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/view.h"
#include "platform/ui/views/window.h"
#include "tests/support/test_env.h"

inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace shelltest {

// A screen that remembers what it was opened with; the shell's tests register it in the screen
// table in place of the later subsystems' screens.
class RecordingScreen : public ui::ViewController {
 public:
  RecordingScreen(QString className, QVScreenValues values)
      : className(std::move(className)), values(std::move(values)) {}
  QString className;
  QVScreenValues values;
};

// Registers a recording screen (a Screen, RecordingScreen or derived from it) under
// `className`; every one made is added to `made`.
template <class Screen = RecordingScreen>
void registerRecording(const QString& className,
                       std::shared_ptr<std::vector<std::shared_ptr<RecordingScreen>>> made) {
  QVScreens::shared().registerScreen(className, [className, made](const QVScreenValues& values) {
    auto screen = ui::ViewController::create<Screen>(className, values);
    made->push_back(screen);
    return screen;
  });
}

// A fresh device for the shell's tests, from construction to destruction: a screen of `size`,
// the defaults in a scratch folder, the in-memory keychain, nobody signed in, the application,
// keyboard and HUD as at start, an empty screen table.
class FreshDevice {
 public:
  explicit FreshDevice(QSizeF size) {
    rt::Device::current().setScreenSizeForTesting(size);
    rt::UserDefaults::resetForTesting(scratch.file(QStringLiteral("defaults.json")));
    rt::Keychain::useMemoryBackendForTesting();
    QVAccessToken::restore();
    QVLogin::installSessionBridge();
    resetApplication();
    QVScreens::shared().clear();
  }
  ~FreshDevice() {
    resetApplication();
    QVHUD::setPresenter(nullptr);
    QVScreens::shared().clear();
    QVLogin::setReceivedPushesCleaner(nullptr);
    QVSessionBridge::shared() = {};
    rt::Device::current().setScreenSizeForTesting(QSizeF());
  }
  FreshDevice(const FreshDevice&) = delete;
  FreshDevice& operator=(const FreshDevice&) = delete;

  testenv::ScratchDir scratch;

 private:
  static void resetApplication() {
    ui::ApplicationTestApi::reset();
    ui::KeyboardTestApi::reset();
    ui::ProgressHUDTestApi::reset();
  }
};

// A fresh app on the manual clock of a test driver: the defaults in a scratch folder, the
// in-memory keychain, nobody signed in, the HUD shown through the UI layer's, a screen of
// `size`. build() puts the signed-in root of the real pages on screen: the side menu around a
// tab bar of the discovery, market and funds pages, each in a MainNavigationController, with
// the mine page on the left.
class Shell {
 public:
  explicit Shell(QSizeF size = QSizeF(375, 667)) : device(size) {
    app = std::make_shared<AppDelegate>();
    AppDelegate::install(app);
    window = ui::Window::create(QRectF(QPointF(0, 0), size));
    window->setBackgroundColor(Qt::white);
    app->setWindow(window);
  }
  ~Shell() {
    settle();
    window->setRootViewController(nullptr);
    app.reset();
    window.reset();
    driver.runUntilIdle();
  }

  // The tab bar of the three pages.
  static std::shared_ptr<ui::TabBarController> makeTabBar() {
    auto tabs = ui::ViewController::create<ui::TabBarController>();
    tabs->setViewControllers({
        ui::ViewController::create<MainNavigationController>(
            ui::ViewController::create<QVFindViewController>()),
        ui::ViewController::create<MainNavigationController>(
            ui::ViewController::create<QVMarketViewController>()),
        ui::ViewController::create<MainNavigationController>(
            ui::ViewController::create<QVTransactionViewController>()),
    });
    return tabs;
  }

  void build() {
    tabs = makeTabBar();
    mine = ui::ViewController::create<QVNewProfileViewController>();
    menu = ui::ViewController::create<LeftSlideViewController>(mine, tabs);
    app->setMainTabBarVC(tabs);
    app->setLeftSlideVC(menu);
    show(menu);
  }

  void show(std::shared_ptr<ui::ViewController> root) {
    window->setRootViewController(std::move(root));
    window->makeKeyAndVisible();
    driver.runUntilIdle();
  }

  // The navigation stack of tab `index`.
  ui::NavigationController& stack(int index) const {
    return static_cast<ui::NavigationController&>(*tabs->viewControllers().at(index));
  }
  // The page at the root of tab `index`.
  template <class Page = QVRootViewController>
  std::shared_ptr<Page> page(int index) const {
    return std::dynamic_pointer_cast<Page>(stack(index).viewControllers().front());
  }

  // Long enough for any transition or animation to end.
  void settle() {
    for (int i = 0; i < 4; ++i)
      driver.advance(0.5);
  }

  FreshDevice device;
  ui::TestDriver driver;
  std::shared_ptr<AppDelegate> app;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::TabBarController> tabs;
  std::shared_ptr<QVNewProfileViewController> mine;
  std::shared_ptr<LeftSlideViewController> menu;
};

}  // namespace shelltest
