#pragma once

#include <QString>
#include <QUrl>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/core/widgets/CoreWidgetInterfaceFiles.h"
#include "app/funds/QVFundsScreens.h"
#include "platform/net/http_client.h"
#include "platform/runtime/clock.h"
#include "platform/services/payment.h"
#include "tests/app/trading/trading_test_support.h"
#include "tools/broker/demo_funds.h"
#include "tools/broker/store.h"

namespace fundstest {

// The payment plug-in as a test installs it: it records each start and answers only when the
// test says so, with any text.
class RecordingPayment {
 public:
  struct Start {
    svc::PaymentOrder order;
    QString mode;
    std::weak_ptr<ui::ViewController> presenter;
    svc::Payment::Answer answer;
  };

  RecordingPayment() {
    svc::Payment::shared().setImplementationForTesting(
        [this](const svc::PaymentOrder& order, const QString& mode,
               const std::shared_ptr<ui::ViewController>& presenter, svc::Payment::Answer answer) {
          starts.push_back({order, mode, presenter, std::move(answer)});
        });
  }
  ~RecordingPayment() { svc::Payment::shared().setImplementationForTesting(nullptr); }

  // Answers the latest start.
  void answer(const QString& result) {
    ASSERT_FALSE(starts.empty());
    starts.back().answer(result);
  }

  std::vector<Start> starts;
};

// The trading tests' app with the funds screens in the screen table, in place of the
// recordings of the deposit flow and the page "资金", and the broker's clock at the manual
// clock's.
class FundsApp : public tradingtest::TradingApp {
 public:
  explicit FundsApp(QSizeF size = apptest::kPhoneScreen) : TradingApp(size) {
    CoreWidgetInterfaceFiles::registerAll();
    QVFundsScreens::registerAll();
    setClocks(driver.clock()->wallTime());
    // The demo's funds history as of the manual clock, so that its day and its 24 hours are
    // the app's.
    server.withStore(
        [](broker::Store& store) { store.funds = broker::demoFunds(store.user.id, store.now()); });
  }

  // Both clocks move on by `seconds`.
  void advance(double seconds) {
    driver.advance(seconds);
    setClocks(driver.clock()->wallTime());
  }

  // Pushes `screen` onto the window's stack (a plain root under it).
  template <class Screen>
  std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
    if (!navigation) show(ui::ViewController::create<ui::ViewController>());
    navigation->pushViewController(screen, false);
    settle();
    return screen;
  }

  // The demo user verified under `name`, as an accepted identity does.
  void verify(const std::string& name = "张三") {
    server.withStore([&](broker::Store& store) {
      store.account.identity = broker::DemoIdentity{name, "110101199001011234"};
    });
  }

  // The API answers nothing (a port where nobody listens), and again.
  void silenceBroker() {
    net::HttpClient::shared().setBaseUrl(QUrl(apptest::closedLoopbackAddress()));
  }
  void hearBroker() {
    net::HttpClient::shared().setBaseUrl(QUrl(QString::fromStdString(server.baseUrl())));
  }

  // Runs until no request of the app or of the payment plug-in is out.
  void settleAll() {
    settle();
    rt::runUntil([] { return svc::Payment::shared().requestsInFlight() == 0; }, 20);
    settle();
  }
};

}  // namespace fundstest
