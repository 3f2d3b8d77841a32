#pragma once

// A fresh program for the shell's tests: the application object of the program on the manual
// clock of a test driver, talking to a broker on loopback, with small recording screens in the
// screen table in place of every screen of the later subsystems.

#include <QString>
#include <QUrl>
#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>
#include <memory>
#include <vector>

#include "app/api/QVProduct.h"
#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/base/QVRootViewController.h"
#include "app/base/QVScreenNames.h"
#include "app/shell/MainTabBarViewController.h"
#include "app/shell/QVUnreadCount.h"
#include "app/shell/ShellAppDelegate.h"
#include "platform/net/http_client.h"
#include "platform/runtime/event_loop.h"
#include "platform/runtime/notification_center.h"
#include "platform/runtime/settings.h"
#include "platform/services/analytics.h"
#include "platform/services/chat.h"
#include "platform/services/crash_reports.h"
#include "platform/services/push.h"
#include "platform/services/share.h"
#include "platform/ui/system/system_sound.h"
#include "tests/app/base/shell_test_support.h"
#include "tools/broker/server.h"
#include "tools/broker/store.h"

namespace shellapp {

using shelltest::RecordingScreen;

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

// The program on a fresh device: defaults in a scratch folder, the in-memory keychain, nobody
// signed in, every outside service as at launch, the API and realtime addresses on `broker`.
// launch() runs the launch sequence of the program's application object.
class App {
 public:
  explicit App(QSizeF size = QSizeF(375, 667)) : device(size) {
    previousSettings = rt::settings();
    rt::AppSettings settings = previousSettings;
    settings.apiBaseUrl = QString::fromStdString(broker.baseUrl());
    settings.realtimeUrl = settings.apiBaseUrl;
    settings.storePageUrl = settings.apiBaseUrl + QStringLiteral("/store");
    settings.serviceKeys[rt::servicekey::kChatAppKey] = QStringLiteral("chat-key");
    settings.serviceKeys[rt::servicekey::kPushAppKey] = QStringLiteral("push-key");
    settings.serviceKeys[rt::servicekey::kAnalyticsAppKey] = QStringLiteral("analytics-key");
    settings.serviceKeys[rt::servicekey::kCrashReportAppId] = QStringLiteral("d6a0b83e25");
    rt::setSettingsForTesting(settings);
    net::HttpClient::shared().setBaseUrl(QUrl(settings.apiBaseUrl));
    resetServices();
    QVUnreadCount::shared().reset();
    registerScreens();
    app = std::make_shared<ShellAppDelegate>();
    AppDelegate::install(app);
  }

  ~App() {
    if (const auto alert = app->alertView()) alert->dismissWithClickedButtonIndex(0, false);
    settle();
    if (const auto& window = app->window()) window->setRootViewController(nullptr);
    AppDelegate::install(nullptr);
    app.reset();
    driver.runUntilIdle();
    resetServices();
    rt::setSettingsForTesting(previousSettings);
  }

  static void resetServices() {
    svc::Push::shared().resetForTesting();
    svc::Chat::shared().resetForTesting();
    svc::Analytics::shared().resetForTesting();
    svc::Share::shared().resetForTesting();
    svc::CrashReports::shared().resetForTesting();
    ui::SystemSound::clearPlayedForTesting();
  }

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
  void signIn() {
    auto result = std::make_shared<QVUserModel>();
    broker.withStore([&](broker::Store& store) {
      result->user = std::make_shared<QVUser>();
      result->user->id = store.user.id;
      result->user->name = QString::fromStdString(store.user.name);
      result->user->phone = QString::fromStdString(store.user.phone);
      result->user->authentication_token = QString::fromStdString(store.token);
      result->name = result->user->name;
    });
    ASSERT_TRUE(QVLogin::loginInWithLoginUser(result));
  }

  // Long enough for any transition or animation to end.
  void settle() {
    for (int i = 0; i < 4; ++i)
      driver.advance(0.5);
  }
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
    std::vector<std::shared_ptr<RecordingScreen>> found;
    for (const auto& screen : *made_) {
      if (screen->className == className) found.push_back(screen);
    }
    return found;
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

  shelltest::FreshDevice device;
  broker::Server broker;
  ui::TestDriver driver;
  rt::AppSettings previousSettings;
  std::shared_ptr<ShellAppDelegate> app;
  std::vector<std::shared_ptr<RecordingDiscoveryPage>> discoveryPages;
  std::vector<std::shared_ptr<RecordingTabPage>> tabPages;
  std::vector<std::shared_ptr<RecordingMinePage>> minePages;

 private:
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
    shelltest::registerRecording<RecordingDetailScreen>(QVScreenNames::kMarketDetialViewController,
                                                        made_);
    for (const QString& className :
         {QVScreenNames::kLoginViewController, QVScreenNames::kLoginHomeViewController,
          QVScreenNames::kChatViewController, QVScreenNames::kMessageCenterViewController})
      shelltest::registerRecording(className, made_);
  }

  std::shared_ptr<std::vector<std::shared_ptr<RecordingScreen>>> made_ =
      std::make_shared<std::vector<std::shared_ptr<RecordingScreen>>>();
};

}  // namespace shellapp
