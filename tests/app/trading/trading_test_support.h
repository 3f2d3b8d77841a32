#pragma once

#include <QSizeF>
#include <QString>
#include <memory>
#include <utility>

#include "app/api/QVPositions.h"
#include "app/base/QVScreenNames.h"
#include "app/trading/QVPositionChangeHUDView.h"
#include "app/trading/QVTradingInterfaceFiles.h"
#include "platform/net/http_client.h"
#include "platform/runtime/event_loop.h"
#include "platform/ui/text/text_field.h"
#include "tests/app/trading/account_feed_support.h"
#include "tests/support/app/app_harness.h"
#include "tools/broker/answer.h"

namespace tradingtest {

using apptest::RecordingScreen;

// The app of the trading screens' tests (apptest::AppHarness): sign-in links the realtime
// account feed (the broker's event streams keep alive every 0.05 s), recording screens stand
// for the later subsystems (the product detail, the charts, the deposit flow, the login), and
// the trading interface files and the position-change bar are installed.
class TradingApp : public apptest::AppHarness {
 public:
  explicit TradingApp(QSizeF size = apptest::kPhoneScreen) : AppHarness(options(size)) {
    for (const QString& name :
         {QVScreenNames::kMarketDetialViewController, QVScreenNames::kLoginViewController,
          QVScreenNames::kChartPortraitViewController, QVScreenNames::kChartLandscapeViewController,
          QVScreenNames::kPayViewController, QVScreenNames::kPayRecordViewController})
      record(name);
    QVTradingInterfaceFiles::registerAll();
    QVPositionChangeHUDView::install();
  }
  ~TradingApp() override { settle(); }

  // Signs in while the feed cannot link (its account request fails), so the snapshots are the
  // ones the test hands over (deliver).
  void signInWithoutFeed() {
    server.script("GET", "/api/v2/accounts", broker::Answer::error(500, "no feed in this test"));
    signIn();
  }

  // Runs until every request has its answer and the screens have laid out.
  void settle() override {
    for (int i = 0; i < 3; ++i) {
      rt::runUntil([] { return net::HttpClient::shared().requestsInFlight() == 0; }, 20);
      driver.advance(0.5);
    }
  }

  // Hands the screens an account snapshot as the feed does.
  void deliver(std::shared_ptr<QVPositions> position) {
    deliverSnapshot(driver, std::move(position));
  }

 private:
  static apptest::HarnessOptions options(QSizeF size) {
    apptest::HarnessOptions options;
    options.screen = size;
    options.server.realtimeKeepAlive = 0.05;
    options.accountFeed = true;
    return options;
  }
};

// Types into a field as a person or a paste does.
inline void enter(ui::TextField& field, const QString& text) {
  field.setText(text);
  field.sendActionsForControlEvents(ui::ControlEvent::EditingChanged);
}

}  // namespace tradingtest
