// The trading tab and the product screen, with nothing moving on them, draw no frame and lay out
// nothing: the trading tab's heartbeat and the product screen's presence ping included.
#include <gtest/gtest.h>

#include <functional>

#include "app/trading/QVPusherManger.h"
#include "app/trading/QVTransactionViewController.h"
#include "detail_test_support.h"
#include "platform/runtime/event_loop.h"
#include "platform/ui/testing/quiet_meter.h"

namespace {

using tradingtest::TradingApp;

// Opens a screen on a fresh app and measures a quiet minute on it.
ui::QuietMeter::Activity quietMinuteOn(const std::function<void(TradingApp&)>& open) {
  TradingApp app;
  open(app);
  app.drain();
  app.settle();
  ui::QuietMeter meter;
  const auto quiet = meter.measure(app.driver, 60);
  app.drain();
  return quiet;
}

TEST(QuietScreensTest, AQuietMinuteOnTheTradingTabOrTheProductScreenDrawsNoFrame) {
  const struct {
    const char* screen;
    std::function<void(TradingApp&)> open;
  } cases[] = {
      {"trading tab",
       [](TradingApp& app) {
         app.signIn();
         app.show(ui::ViewController::create<QVTransactionViewController>());
         // The account feed's first snapshot fills the tab: on a busy machine it can come after
         // every request has its answer, and it is a change, not an idle frame.
         rt::runUntil([] { return QVPusherManger::sharedManager()->position() != nullptr; }, 20);
       }},
      {"product screen",
       [](TradingApp& app) {
         // The navigation stack keeps the screen.
         detailtest::DetailScreenFixture(app).open(detailtest::kEurUsd);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    const auto quiet = quietMinuteOn(c.open);
    EXPECT_EQ(quiet.frames, 0);
    EXPECT_EQ(quiet.layoutPasses, 0);
  }
}

}  // namespace
