#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <memory>
#include <utility>
#include <vector>

#include "app/api/QVPositions.h"
#include "app/api/QVProduct.h"
#include "platform/net/http_client.h"
#include "platform/runtime/dispatch.h"
#include "platform/runtime/event_loop.h"
#include "tests/app/trading/account_feed_support.h"
#include "tests/support/app/app_harness.h"
#include "tests/support/test_env.h"
#include "tools/broker/store.h"

namespace charttest {

// 2017-05-08 14:00 UTC: the broker's charts are drawn up to this minute.
inline constexpr double kBrokerNow = 1494252000;

// The app of the chart screens' tests (apptest::AppHarness), with the broker's chart clock
// fixed; screens are shown as the window's root.
class ChartApp : public apptest::AppHarness {
 public:
  explicit ChartApp(QSizeF size = apptest::kPhoneScreen) : AppHarness(size) {
    server.withStore([](broker::Store& store) { store.clock = [] { return kBrokerNow; }; });
  }
  ~ChartApp() override { settle(); }

  template <class Screen>
  std::shared_ptr<Screen> show(std::shared_ptr<Screen> root) {
    return AppHarness::show(std::move(root), false);
  }

  // Runs until every request has its answer, its conversion is installed and the chart's
  // animation has run.
  void settle() override {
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

  std::vector<broker::ReceivedRequest> charts() const { return received("/api/v2/products/chart"); }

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
