#pragma once

#include <QString>
#include <QUrl>
#include <boost/json.hpp>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/api/QVPositions.h"
#include "app/api/QVProduct.h"
#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/base/AppDelegate.h"
#include "app/base/MainNavigationController.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/core/QVAccessToken.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVHUD.h"
#include "app/core/QVSessionBridge.h"
#include "app/session/QVLogin.h"
#include "app/trading/QVPositionChangeHUDView.h"
#include "app/trading/QVPusherManger.h"
#include "app/trading/QVTradingInterfaceFiles.h"
#include "platform/graphics/image.h"
#include "platform/net/http_client.h"
#include "platform/runtime/device.h"
#include "platform/runtime/event_loop.h"
#include "platform/runtime/keychain.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/user_defaults.h"
#include "platform/services/realtime_service.h"
#include "platform/ui/testing/application_test_api.h"
#include "platform/ui/testing/keyboard_test_api.h"
#include "platform/ui/testing/progress_hud_test_api.h"
#include "platform/ui/testing/test_driver.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/views/window.h"
#include "tests/app/trading/account_feed_support.h"
#include "tests/support/test_env.h"
#include "tools/broker/server.h"
#include "tools/broker/store.h"

inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace tradingtest {

// A screen that remembers what it was opened with, registered in the screen table in place of
// the screens of later subsystems (the product detail, the charts, the deposit flow, the
// login).
class RecordingScreen : public ui::ViewController {
 public:
  RecordingScreen(QString className, QVScreenValues values)
      : className(std::move(className)), values(std::move(values)) {}
  QString className;
  QVScreenValues values;
};

using HudLog = std::vector<std::pair<QVHUD::Kind, QString>>;

inline broker::ServerOptions quickKeepAlive() {
  broker::ServerOptions options;
  options.realtimeKeepAlive = 0.05;
  return options;
}

// A fresh app against a broker of its own on a loopback port (the API and the realtime
// database), on the test driver's manual clock: defaults in a scratch folder, the in-memory
// keychain, nobody signed in, the shared account feed registered with the sign-in record,
// recording screens for the later subsystems, the trading interface files and the
// position-change bar, and the HUD's texts recorded in `hud`.
class TradingApp {
 public:
  explicit TradingApp(QSizeF size = QSizeF(375, 667)) : server(quickKeepAlive()) {
    rt::Device::current().setScreenSizeForTesting(size);
    gfx::Image::clearNamedImageCache();
    previousSettings = rt::settings();
    rt::AppSettings settings = previousSettings;
    settings.apiBaseUrl = QString::fromStdString(server.baseUrl());
    settings.realtimeUrl = settings.apiBaseUrl;
    rt::setSettingsForTesting(settings);
    rt::UserDefaults::resetForTesting(scratch.file(QStringLiteral("defaults.json")));
    rt::Keychain::useMemoryBackendForTesting();
    svc::RealtimeService::shared().resetForTesting();
    QVAccessToken::restore();
    QVLogin::installSessionBridge();
    QVLogin::setAccountFeed(QVPusherManger::sharedManager().get());
    net::HttpClient::shared().setBaseUrl(QUrl(settings.apiBaseUrl));
    ui::ApplicationTestApi::reset();
    ui::KeyboardTestApi::reset();
    ui::ProgressHUDTestApi::reset();
    QVScreens::shared().clear();
    for (const QString& name :
         {QVScreenNames::kMarketDetialViewController, QVScreenNames::kLoginViewController,
          QVScreenNames::kChartPortraitViewController, QVScreenNames::kChartLandscapeViewController,
          QVScreenNames::kPayViewController, QVScreenNames::kPayRecordViewController})
      record(name);
    QVTradingInterfaceFiles::registerAll();
    QVPositionChangeHUDView::install();
    QVHUD::setPresenter(
        [this](QVHUD::Kind kind, const QString& text) { hud.emplace_back(kind, text); });
    app = std::make_shared<AppDelegate>();
    AppDelegate::install(app);
    window = ui::Window::create(QRectF(QPointF(0, 0), size));
    window->setBackgroundColor(Qt::white);
    app->setWindow(window);
  }
  ~TradingApp() {
    settle();
    QVPositionChangeHUDView::sharedView()->dismissView();
    window->setRootViewController(nullptr);
    app.reset();
    window.reset();
    driver.runUntilIdle();
    QVLogin::loginOut();
    QVPusherManger::sharedManager()->removeWilddog();
    svc::RealtimeService::shared().resetForTesting();
    driver.runUntilIdle();
    ui::ApplicationTestApi::reset();
    ui::KeyboardTestApi::reset();
    ui::ProgressHUDTestApi::reset();
    QVHUD::setPresenter(nullptr);
    QVScreens::shared().clear();
    QVSessionBridge::shared() = {};
    QVLogin::setAccountFeed(nullptr);
    rt::setSettingsForTesting(previousSettings);
    rt::Device::current().setScreenSizeForTesting(QSizeF());
    gfx::Image::clearNamedImageCache();
  }

  void record(const QString& className) {
    QVScreens::shared().registerScreen(className, [this, className](const QVScreenValues& v) {
      auto screen = ui::ViewController::create<RecordingScreen>(className, v);
      opened.push_back(screen);
      return screen;
    });
  }
  std::vector<std::shared_ptr<RecordingScreen>> openedAs(const QString& className) const {
    std::vector<std::shared_ptr<RecordingScreen>> found;
    for (const auto& screen : opened)
      if (screen->className == className) found.push_back(screen);
    return found;
  }

  // Shows `root` in the window inside a navigation stack.
  template <class Screen>
  std::shared_ptr<Screen> show(std::shared_ptr<Screen> root) {
    navigation = ui::ViewController::create<MainNavigationController>(root);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    settle();
    return root;
  }

  // Signs in as the broker's demo user (the real feed links).
  void signIn() {
    auto user = std::make_shared<QVUser>();
    server.withStore([&](broker::Store& store) {
      user->id = store.user.id;
      user->authentication_token = QString::fromStdString(store.token);
    });
    auto result = std::make_shared<QVUserModel>();
    result->user = user;
    QVLogin::loginInWithLoginUser(result);
  }
  // Signs in while the feed cannot link (its account request fails), so the snapshots are the
  // ones the test hands over (deliver).
  void signInWithoutFeed() {
    server.script("GET", "/api/v2/accounts", broker::Answer::error(500, "no feed in this test"));
    signIn();
  }
  long long userId() {
    long long id = 0;
    server.withStore([&](broker::Store& store) { id = store.user.id; });
    return id;
  }

  // Hands the screens an account snapshot as the feed does.
  void deliver(std::shared_ptr<QVPositions> position) {
    deliverSnapshot(driver, std::move(position));
  }

  // Runs until every request has its answer and the screens have laid out.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      rt::runUntil([] { return net::HttpClient::shared().requestsInFlight() == 0; }, 20);
      driver.advance(0.5);
    }
  }
  // Runs until every request has its answer, without moving the manual clock.
  void drain() {
    rt::runUntil([] { return net::HttpClient::shared().requestsInFlight() == 0; }, 20);
    driver.runUntilIdle();
    rt::runUntil([] { return net::HttpClient::shared().requestsInFlight() == 0; }, 20);
  }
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

  std::vector<broker::ReceivedRequest> received(const std::string& path,
                                                const std::string& method = "GET") const {
    std::vector<broker::ReceivedRequest> found;
    for (const auto& request : server.received())
      if (request.path == path && request.method == method) found.push_back(request);
    return found;
  }

  QString lastHud(QVHUD::Kind kind) const {
    for (auto it = hud.rbegin(); it != hud.rend(); ++it)
      if (it->first == kind) return it->second;
    return {};
  }

  // Presses the button titled `title` of the alert on screen.
  bool pressAlertButton(const QString& title) {
    driver.runUntilIdle();
    const auto button = driver.find(title);
    if (!button || !driver.tap(*button)) return false;
    driver.advance(0.5);
    return true;
  }

  testenv::ScratchDir scratch;
  broker::Server server;
  ui::TestDriver driver;
  rt::AppSettings previousSettings;
  std::shared_ptr<AppDelegate> app;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::NavigationController> navigation;
  std::vector<std::shared_ptr<RecordingScreen>> opened;
  HudLog hud;
};

// Types into a field as a person or a paste does.
inline void enter(ui::TextField& field, const QString& text) {
  field.setText(text);
  field.sendActionsForControlEvents(ui::ControlEvent::EditingChanged);
}

}  // namespace tradingtest
