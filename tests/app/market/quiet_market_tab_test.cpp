// The market tab with nothing on it moving draws no frame and lays out nothing.
#include <gtest/gtest.h>

#include "market_tab_support.h"
#include "platform/ui/testing/quiet_meter.h"

namespace {

TEST(QuietMarketTabTest, AQuietMinuteOnTheMarketTabDrawsNoFrameAndLaysOutNothing) {
  markettest::MarketApp app;
  app.signIn();
  markettest::HostedMarketTab hosted{app};
  app.show(hosted.tabs, false);
  hosted.tabs->setSelectedIndex(1);
  app.settle();

  ui::QuietMeter meter;
  const auto quiet = meter.measure(app.driver, 60);
  EXPECT_EQ(quiet.frames, 0);
  EXPECT_EQ(quiet.layoutPasses, 0);
}

}  // namespace
