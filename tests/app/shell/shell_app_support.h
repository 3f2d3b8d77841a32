#pragma once

// A fresh program for the shell's tests: the application object of the program in the app test
// harness, with small recording screens in the screen table in place of every screen of the
// later subsystems.

#include <gtest/gtest.h>

#include <QSizeF>
#include <QString>
#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/api/QVProduct.h"
#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/base/QVRootViewController.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/base/QVShellPages.h"
#include "app/shell/MainTabBarViewController.h"
#include "app/shell/QVUnreadCount.h"
#include "app/shell/ShellAppDelegate.h"
#include "platform/net/http_client.h"
#include "platform/runtime/event_loop.h"
#include "platform/runtime/notification_center.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/user_defaults.h"
#include "platform/services/analytics.h"
#include "platform/services/chat.h"
#include "platform/services/crash_reports.h"
#include "platform/services/push.h"
#include "platform/services/share.h"
#include "platform/ui/system/system_sound.h"
#include "platform/ui/testing/test_driver.h"
#include "platform/ui/views/application.h"
#include "tests/support/app/app_harness.h"
#include "tools/broker/server.h"
#include "tools/broker/store.h"

namespace shellapp {

using apptest::RecordingScreen;

// The product detail screen as a notification opens it.
class RecordingDetailScreen : public RecordingScreen, public QVRemoteDetailPage {
 public:
  using RecordingScreen::RecordingScreen;
  void showFromRetomeNoteWithProduct(std::shared_ptr<QVProduct> product) override {
    remoteProduct = std::move(product);
  }
  std::shared_ptr<QVProduct> remoteProduct;
};

// A tab page: the real base of the tab pages, titled by its table name.
class RecordingTabPage : public QVRootViewController {
 public:
  explicit RecordingTabPage(QString name) : className(std::move(name)) {}
  QString className;
};

// The discovery tab's page, counting its refreshes.
class RecordingDiscoveryPage : public RecordingTabPage, public QVDiscoveryPage {
 public:
  using RecordingTabPage::RecordingTabPage;
  void refresh() override { ++refreshes; }
  int refreshes = 0;
};

// The mine page; its whole view is what the side menu moves.
class RecordingMinePage : public ui::ViewController, public QVMinePage {
 public:
  std::shared_ptr<ui::View> zoomView() override { return view(); }
  void openGuideView() override {}
};

// The program on a fresh device (apptest::AppHarness): every outside service's key set, the
// store page on `broker`, the unread count at the start of a round, and recording screens for
// every screen of the later subsystems. launch() runs the launch sequence of the program's
// application object, which makes the window.
class App {
 public:
  explicit App(QSizeF size = apptest::kPhoneScreen)
      : harness(programOptions(size)),
        app(std::static_pointer_cast<ShellAppDelegate>(harness.app)) {
    harness.changeSettings([](rt::AppSettings& settings) {
      settings.storePageUrl = settings.apiBaseUrl + QStringLiteral("/store");
      settings.serviceKeys[rt::servicekey::kChatAppKey] = QStringLiteral("chat-key");
      settings.serviceKeys[rt::servicekey::kPushAppKey] = QStringLiteral("push-key");
      settings.serviceKeys[rt::servicekey::kAnalyticsAppKey] = QStringLiteral("analytics-key");
      settings.serviceKeys[rt::servicekey::kCrashReportAppId] = QStringLiteral("d6a0b83e25");
    });
    // The count lives for the whole run; a fresh program starts it at the first use.
    QVUnreadCount::shared().reset();
    registerScreens();
  }

  ~App() {
    if (const auto alert = app->alertView()) alert->dismissWithClickedButtonIndex(0, false);
    settle();
    app.reset();
  }
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Runs the program's launch (activation included) and lets the version answer arrive.
  void launch() {
    ui::Application::shared().finishLaunching();
    settle();
    waitForRequests();
  }

  // Makes the first-run pages' version the one this program has, so the launch skips them.
  void seenFirstRunPages(bool loginHome = false) {
    auto& defaults = rt::UserDefaults::standard();
    defaults.setString(QStringLiteral("CFBundleShortVersionString"), rt::settings().builtInVersion);
    defaults.setBool(QStringLiteral("LoginHomeState"), loginHome);
  }

  // Signs in as the broker's demo user, with its token.
  void signIn() { ASSERT_TRUE(harness.signIn()); }

  // Long enough for any transition or animation to end.
  void settle() { harness.letTransitionsEnd(); }
  // Until every request sent so far has its answer, and the answers were handed over.
  void waitForRequests() {
    EXPECT_TRUE(rt::runUntil([] { return net::HttpClient::shared().requestsInFlight() == 0; }));
    driver.runUntilIdle();
  }

  std::shared_ptr<ui::Window> window() const { return app->window(); }
  std::shared_ptr<ui::ViewController> root() const {
    return window() ? window()->rootViewController() : nullptr;
  }
  std::shared_ptr<MainTabBarViewController> tabs() const {
    return std::dynamic_pointer_cast<MainTabBarViewController>(app->mainTabBarVC());
  }
  // What the window's root presents, as the root of its navigation stack when it is one.
  std::shared_ptr<ui::ViewController> presentedScreen() const {
    const auto presented = root() ? root()->presentedViewController() : nullptr;
    if (const auto stack = std::dynamic_pointer_cast<ui::NavigationController>(presented))
      return stack->viewControllers().empty() ? nullptr : stack->viewControllers().front();
    return presented;
  }
  template <class Screen = RecordingScreen>
  std::shared_ptr<Screen> presented() const {
    return std::dynamic_pointer_cast<Screen>(presentedScreen());
  }
  // The recording screens made under `className`, oldest first.
  std::vector<std::shared_ptr<RecordingScreen>> made(const QString& className) const {
    return harness.openedAs(className);
  }
  std::vector<broker::ReceivedRequest> requestsTo(const std::string& path) const {
    std::vector<broker::ReceivedRequest> found;
    for (const auto& request : broker.received()) {
      if (request.path == path) found.push_back(request);
    }
    return found;
  }

  static boost::json::object payload(const char* json) {
    return boost::json::parse(json).as_object();
  }

  apptest::AppHarness harness;
  broker::Server& broker = harness.server;
  ui::TestDriver& driver = harness.driver;
  std::shared_ptr<ShellAppDelegate> app;
  std::vector<std::shared_ptr<RecordingDiscoveryPage>> discoveryPages;
  std::vector<std::shared_ptr<RecordingTabPage>> tabPages;
  std::vector<std::shared_ptr<RecordingMinePage>> minePages;

 private:
  static apptest::HarnessOptions programOptions(QSizeF size) {
    apptest::HarnessOptions options;
    options.screen = size;
    options.delegate = [] { return std::make_shared<ShellAppDelegate>(); };
    options.window = false;
    return options;
  }

  void registerScreens() {
    auto& screens = QVScreens::shared();
    screens.registerScreen(QVScreenNames::kFindViewController, [this](const QVScreenValues&) {
      auto page = ui::ViewController::create<RecordingDiscoveryPage>(QStringLiteral("发现"));
      page->setTitle(QStringLiteral("发现"));
      discoveryPages.push_back(page);
      return page;
    });
    for (const QString& className :
         {QVScreenNames::kMarketViewController, QVScreenNames::kTransactionViewController}) {
      screens.registerScreen(className, [this, className](const QVScreenValues&) {
        auto page = ui::ViewController::create<RecordingTabPage>(className);
        tabPages.push_back(page);
        return page;
      });
    }
    screens.registerScreen(QVScreenNames::kNewProfileViewController, [this](const QVScreenValues&) {
      auto page = ui::ViewController::create<RecordingMinePage>();
      minePages.push_back(page);
      return page;
    });
    harness.record<RecordingDetailScreen>(QVScreenNames::kMarketDetialViewController);
    for (const QString& className :
         {QVScreenNames::kLoginViewController, QVScreenNames::kLoginHomeViewController,
          QVScreenNames::kChatViewController, QVScreenNames::kMessageCenterViewController})
      harness.record(className);
  }
};

}  // namespace shellapp
