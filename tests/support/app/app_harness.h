#pragma once

// The world a screen test of the app starts from, in one object the test owns (or its fixture
// derives from):
//
// - the broker (tools/broker) on a free loopback port of its own, serving its demo data, and
//   the app's addresses (API, realtime database, web pages) on it; with `connected` off they
//   point at a loopback port where nobody listens, and every request fails as off the network;
// - the test driver and its manual clock (setClocks makes the broker's clock agree with it);
// - a fresh device: a screen of the asked size, the defaults in a scratch folder, the
//   in-memory keychain, nobody signed in;
// - the application object installed and, unless the program's launch makes its own, a white
//   window of the screen's size;
// - every request to the HUD recorded in `hud` (not shown on screen);
// - every process-wide state put back as a fresh program has it, when the harness starts and
//   again when it ends (process_state.h), so a test finds nothing an earlier one left; the
//   settings come back as they were.
//
// One harness at a time, on the main thread.
//
//   apptest::AppHarness app;                      // 375 × 667; apptest::kSmallScreen: 320 × 480
//   app.signIn();                                 // the broker's demo user
//   app.record(QVScreenNames::kMarketDetialViewController);  // another subsystem's screen
//   auto list = app.show(ui::ViewController::create<QVSubscribePricesViewController>());
//   ASSERT_TRUE(app.driver.tap(*list->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, 0})));
//   app.settle();
//   EXPECT_EQ(app.openedAs(QStringLiteral("QVMarketDetialViewController")).size(), 1u);
//   EXPECT_EQ(app.received("/api/v2/notifications").front().queryValue("page"), "1");

#include <QDateTime>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/base/AppDelegate.h"
#include "app/base/QVScreens.h"
#include "app/core/QVHUD.h"
#include "platform/runtime/event_loop.h"
#include "platform/runtime/notification_center.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/testing/test_driver.h"
#include "platform/ui/views/view_controller.h"
#include "platform/ui/views/window.h"
#include "tests/support/app/recording_screen.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/test_env.h"
#include "tools/broker/received_request.h"
#include "tools/broker/server.h"
#include "tools/broker/store.h"

namespace rt {
struct AppSettings;
}

namespace apptest {

// The screens the app's tests run on: the default phone and the smallest.
inline const QSizeF kPhoneScreen(375, 667);
inline const QSizeF kSmallScreen(320, 480);

struct HarnessOptions {
  QSizeF screen = kPhoneScreen;
  broker::ServerOptions server;
  // The app's addresses on the broker; off: on a port where nobody listens.
  bool connected = true;
  // Makes the application object (once the process state is fresh); a plain AppDelegate when
  // none is given.
  std::function<std::shared_ptr<AppDelegate>()> delegate;
  // A white window of the screen's size, given to the application object; off when the
  // program's launch makes the window.
  bool window = true;
  // Signing in and out links and unlinks the shared realtime account feed.
  bool accountFeed = false;
};

// An address on this machine where nobody listens: every request to it fails at once.
QString closedLoopbackAddress();

// What the HUD was asked to show, oldest first: the kind and the text.
using HudLog = std::vector<std::pair<QVHUD::Kind, QString>>;

class AppHarness {
 public:
  explicit AppHarness(QSizeF screen = kPhoneScreen);
  explicit AppHarness(HarnessOptions options);
  virtual ~AppHarness();
  AppHarness(const AppHarness&) = delete;
  AppHarness& operator=(const AppHarness&) = delete;

  // --- Settings and time.
  // Changes this test's settings; the run's come back when the harness ends.
  void changeSettings(const std::function<void(rt::AppSettings&)>& change);
  // The manual clock's calendar time and the broker's clock at `wall`. The broker's clock
  // stays there (its live prices stand still); the manual clock moves on as the test advances
  // it.
  void setClocks(const QDateTime& wall);

  // --- The demo user.
  // Signs in as the broker's demo user (id, name, phone and token, as its sign-in answers);
  // false when the sign-in record refused it.
  bool signIn();
  long long userId();
  std::string token();

  // --- Screens.
  // Puts `root` in the window, inside a MainNavigationController (`navigation`) unless asked
  // otherwise, makes the window key and visible, and settles.
  template <class Screen>
  std::shared_ptr<Screen> show(std::shared_ptr<Screen> root, bool inNavigation = true) {
    showRoot(root, inNavigation);
    return root;
  }
  // Registers a recording screen (RecordingScreen, or a Screen built from the same two
  // values) under `className` in the screen table; each one made is added to `opened`.
  template <class Screen = RecordingScreen>
  void record(const QString& className) {
    QVScreens::shared().registerScreen(className, [this, className](const QVScreenValues& values) {
      auto screen = ui::ViewController::create<Screen>(className, values);
      opened.push_back(screen);
      return screen;
    });
  }
  // The recording screens made under `className`, oldest first.
  std::vector<std::shared_ptr<RecordingScreen>> openedAs(const QString& className) const;
  // Presses the button titled `title` of the alert on screen; false when none is visible.
  bool pressAlertButton(const QString& title);

  // --- The broker (`server`: scripted answers, its store, the realtime database).
  // The requests it received for `path` with `method`, oldest first.
  std::vector<broker::ReceivedRequest> received(const std::string& path,
                                                const std::string& method = "GET") const;

  // --- The HUD.
  // The last text shown of `kind`, or empty.
  QString lastHud(QVHUD::Kind kind) const;

  // --- Letting time pass.
  // Until every request has its answer and every record is built, and the screens have laid
  // out; a request sent as the time passes (a page reloaded when a swipe comes to rest) is
  // waited for too. The manual clock moves 1.5 s.
  virtual void settle();
  // Until every request has its answer, without moving the manual clock.
  void drain();
  // Two seconds of the manual clock in four steps, long enough for any transition or
  // animation to end; the network is not waited for.
  void letTransitionsEnd();
  // Runs the loop (real time for the network, the manual clock in small steps) until `done`.
  template <class Done>
  bool waitFor(Done done, double seconds = 15) {
    return rt::runUntil(
        [&] {
          driver.advance(0.05);
          return done();
        },
        seconds);
  }

  testenv::ScratchDir scratch;
  broker::Server server;
  ui::TestDriver driver;
  std::shared_ptr<AppDelegate> app;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::NavigationController> navigation;
  std::vector<std::shared_ptr<RecordingScreen>> opened;
  HudLog hud;

 private:
  void showRoot(std::shared_ptr<ui::ViewController> root, bool inNavigation);

  std::unique_ptr<rt::AppSettings> runSettings_;
  rt::ObserverId firstObserver_ = 0;
};

}  // namespace apptest
