#pragma once

#include <QImage>
#include <QString>
#include <QTransform>
#include <QUrl>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/api/QVPositions.h"
#include "app/api/QVProduct.h"
#include "app/base/AppDelegate.h"
#include "app/base/QVScreens.h"
#include "app/trading/QVPusherManger.h"
#include "platform/graphics/image.h"
#include "platform/net/http_client.h"
#include "platform/runtime/device.h"
#include "platform/runtime/dispatch.h"
#include "platform/runtime/event_loop.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/testing/application_test_api.h"
#include "platform/ui/testing/test_driver.h"
#include "platform/ui/views/view_controller.h"
#include "platform/ui/views/window.h"
#include "tests/app/trading/account_feed_support.h"
#include "tests/support/test_env.h"
#include "tools/broker/server.h"
#include "tools/broker/store.h"

inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace charttest {

// 2017-05-08 14:00 UTC: the broker's charts are drawn up to this minute.
inline constexpr double kBrokerNow = 1494252000;

// A fresh app against a broker of its own on a loopback port, on the test driver's manual
// clock: defaults in a scratch folder, the screen table empty, a window of `size`, the broker's
// chart clock fixed.
class ChartApp {
 public:
  explicit ChartApp(QSizeF size = QSizeF(375, 667)) {
    rt::Device::current().setScreenSizeForTesting(size);
    gfx::Image::clearNamedImageCache();
    previousSettings = rt::settings();
    rt::AppSettings settings = previousSettings;
    settings.apiBaseUrl = QString::fromStdString(server.baseUrl());
    settings.webHost = settings.apiBaseUrl;
    rt::setSettingsForTesting(settings);
    rt::UserDefaults::resetForTesting(scratch.file(QStringLiteral("defaults.json")));
    net::HttpClient::shared().setBaseUrl(QUrl(settings.apiBaseUrl));
    server.withStore([](broker::Store& store) { store.clock = [] { return kBrokerNow; }; });
    ui::ApplicationTestApi::reset();
    QVScreens::shared().clear();
    app = std::make_shared<AppDelegate>();
    AppDelegate::install(app);
    window = ui::Window::create(QRectF(QPointF(0, 0), size));
    window->setBackgroundColor(Qt::white);
    app->setWindow(window);
  }
  ~ChartApp() {
    settle();
    window->setRootViewController(nullptr);
    app.reset();
    window.reset();
    driver.runUntilIdle();
    QVPusherManger::sharedManager()->setPosition(nullptr);
    ui::ApplicationTestApi::reset();
    QVScreens::shared().clear();
    rt::setSettingsForTesting(previousSettings);
    rt::Device::current().setScreenSizeForTesting(QSizeF());
    gfx::Image::clearNamedImageCache();
  }

  template <class Screen>
  std::shared_ptr<Screen> show(std::shared_ptr<Screen> root) {
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    settle();
    return root;
  }

  // Runs until every request has its answer, its conversion is installed and the chart's
  // animation has run.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      rt::runUntil(
          [] {
            return net::HttpClient::shared().requestsInFlight() == 0 &&
                   rt::dispatch::pendingTasks() == 0;
          },
          20);
      driver.advance(0.6);
    }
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

  std::vector<broker::ReceivedRequest> charts() const {
    std::vector<broker::ReceivedRequest> found;
    for (const auto& request : server.received())
      if (request.path == "/api/v2/products/chart") found.push_back(request);
    return found;
  }

  // Hands the screens an account snapshot as the feed does.
  void deliver(std::shared_ptr<QVPositions> position) {
    tradingtest::deliverSnapshot(driver, std::move(position));
  }

  // The window's picture turned upright when a landscape screen is up.
  QString saveSnapshot(const QString& name, bool landscape = false) const {
    if (!landscape) return driver.saveSnapshot(name);
    const QImage upright = driver.snapshot().transformed(QTransform().rotate(-90));
    const QString path = testenv::outputDir(QStringLiteral("snapshots")) + "/" + name + ".png";
    upright.save(path);
    return path;
  }

  testenv::ScratchDir scratch;
  broker::Server server;
  ui::TestDriver driver;
  rt::AppSettings previousSettings;
  std::shared_ptr<AppDelegate> app;
  std::shared_ptr<ui::Window> window;
};

inline std::shared_ptr<QVProduct> euroDollar() {
  auto product = std::make_shared<QVProduct>();
  product->id = 101;
  product->name = QStringLiteral("欧元美元");
  product->symbol = QStringLiteral("EUR/USD");
  product->precision = 5;
  product->prev_close = 1.08512;
  return product;
}

// A live tick of the product at `price`.
inline std::shared_ptr<QVPushProduct> tick(double price, int precision = 5) {
  auto tick = std::make_shared<QVPushProduct>();
  tick->price = price;
  tick->precision = precision;
  return tick;
}

}  // namespace charttest
