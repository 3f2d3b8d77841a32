#pragma once

#include <QString>
#include <QUrl>
#include <boost/json.hpp>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/api/QVProduct.h"
#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/base/AppDelegate.h"
#include "app/base/MainNavigationController.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/core/QVAccessToken.h"
#include "app/core/QVHUD.h"
#include "app/core/QVSessionBridge.h"
#include "app/session/QVLogin.h"
#include "platform/graphics/image.h"
#include "platform/net/http_client.h"
#include "platform/runtime/device.h"
#include "platform/runtime/event_loop.h"
#include "platform/runtime/keychain.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/testing/application_test_api.h"
#include "platform/ui/testing/keyboard_test_api.h"
#include "platform/ui/testing/progress_hud_test_api.h"
#include "platform/ui/testing/test_driver.h"
#include "platform/ui/views/window.h"
#include "tests/support/test_env.h"
#include "tools/broker/server.h"
#include "tools/broker/store.h"

inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace markettest {

// A screen that remembers what it was opened with, registered in the screen table in place of
// the screens of later subsystems (the product detail, the login).
class RecordingScreen : public ui::ViewController {
 public:
  RecordingScreen(QString className, QVScreenValues values)
      : className(std::move(className)), values(std::move(values)) {}
  QString className;
  QVScreenValues values;
};

using HudLog = std::vector<std::pair<QVHUD::Kind, QString>>;

// A fresh app against a broker of its own on a loopback port, on the test driver's manual
// clock: defaults in a scratch folder, the in-memory keychain, nobody signed in, recording
// screens for the product detail and the login, and the HUD's texts recorded in `hud`.
class MarketApp {
 public:
  explicit MarketApp(QSizeF size = QSizeF(375, 667)) {
    rt::Device::current().setScreenSizeForTesting(size);
    gfx::Image::clearNamedImageCache();
    rt::UserDefaults::resetForTesting(scratch.file(QStringLiteral("defaults.json")));
    rt::Keychain::useMemoryBackendForTesting();
    QVAccessToken::restore();
    QVLogin::installSessionBridge();
    net::HttpClient::shared().setBaseUrl(QUrl(QString::fromStdString(server.baseUrl())));
    ui::ApplicationTestApi::reset();
    ui::KeyboardTestApi::reset();
    ui::ProgressHUDTestApi::reset();
    QVScreens::shared().clear();
    for (const QString& name :
         {QVScreenNames::kMarketDetialViewController, QVScreenNames::kLoginViewController})
      record(name);
    QVHUD::setPresenter(
        [this](QVHUD::Kind kind, const QString& text) { hud.emplace_back(kind, text); });
    app = std::make_shared<AppDelegate>();
    AppDelegate::install(app);
    window = ui::Window::create(QRectF(QPointF(0, 0), size));
    window->setBackgroundColor(Qt::white);
    app->setWindow(window);
  }
  ~MarketApp() {
    settle();
    window->setRootViewController(nullptr);
    app.reset();
    window.reset();
    driver.runUntilIdle();
    if (QVLogin::isLoginState()) QVLogin::loginOut();
    ui::ApplicationTestApi::reset();
    ui::KeyboardTestApi::reset();
    ui::ProgressHUDTestApi::reset();
    QVHUD::setPresenter(nullptr);
    QVScreens::shared().clear();
    QVSessionBridge::shared() = {};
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

  // Shows `root` in the window (wrapped in a navigation stack when asked).
  template <class Screen>
  std::shared_ptr<Screen> show(std::shared_ptr<Screen> root, bool inNavigation = true) {
    if (inNavigation) {
      navigation = ui::ViewController::create<MainNavigationController>(root);
      window->setRootViewController(navigation);
    } else {
      window->setRootViewController(root);
    }
    window->makeKeyAndVisible();
    settle();
    return root;
  }

  // Signs in as the broker's demo user.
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
  std::string token() {
    std::string token;
    server.withStore([&](broker::Store& store) { token = store.token; });
    return token;
  }

  // Runs until every request has its answer and every record is built, and the screens have
  // laid out; a request sent as the time passes (a page reloaded when a swipe comes to rest) is
  // waited for too.
  void settle() {
    const auto answered = [] { return net::HttpClient::shared().requestsInFlight() == 0; };
    for (int i = 0; i < 3; ++i) {
      rt::runUntil(answered, 20);
      driver.advance(0.5);
    }
    rt::runUntil(answered, 20);
    driver.runUntilIdle();
  }

  // The requests the broker received for `path`, in order.
  std::vector<broker::ReceivedRequest> received(const std::string& path,
                                                const std::string& method = "GET") const {
    std::vector<broker::ReceivedRequest> found;
    for (const auto& request : server.received())
      if (request.path == path && request.method == method) found.push_back(request);
    return found;
  }

  // The last HUD text of `kind`, or empty.
  QString lastHud(QVHUD::Kind kind) const {
    for (auto it = hud.rbegin(); it != hud.rend(); ++it)
      if (it->first == kind) return it->second;
    return {};
  }

  testenv::ScratchDir scratch;
  broker::Server server;
  ui::TestDriver driver;
  std::shared_ptr<AppDelegate> app;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::NavigationController> navigation;
  std::vector<std::shared_ptr<RecordingScreen>> opened;
  HudLog hud;
};

// A page of products as the broker answers a list: {"products": [...]} with paging headers.
inline broker::Answer productPage(const std::vector<boost::json::object>& products, int page,
                                  int totalPages) {
  boost::json::array list;
  for (const auto& product : products)
    list.push_back(product);
  return broker::Answer::json(200, boost::json::object{{"products", list}})
      .withHeader("x-page", std::to_string(page))
      .withHeader("x-total-pages", std::to_string(totalPages));
}

inline boost::json::object product(long long id, const char* name, bool open, double price = 1.5,
                                   double change = 0.5) {
  return boost::json::object{{"id", id},
                             {"name", name},
                             {"symbol", name},
                             {"status", open},
                             {"precision", 2},
                             {"current_price", price},
                             {"change_in_percent", change}};
}

}  // namespace markettest
