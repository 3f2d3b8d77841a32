/*
 * Checks the product screen's frames on three screen sizes and then walks one 320 by 480 screen
 * through its main states, saving a picture of each. Lengths scale with the screen's width, so the
 * expected frames are built from the same scaleByScreenWidth and from the frames above them. The
 * picture test is one long sequence: scripts, the sign-in and the account snapshots set up in one
 * step shape the steps after it.
 */
#include <gtest/gtest.h>

#include "app/core/ScreenScale.h"
#include "app/detail/QVMarketDetialDimView.h"
#include "app/detail/QVMarketPriceView.h"
#include "detail_test_support.h"
#include "platform/ui/controls/button.h"

namespace {

using detailtest::DetailScreenFixture;
using detailtest::kEurUsd;
using detailtest::kHk50;
using detailtest::productPath;
using tradingtest::enter;
using tradingtest::holding;
using tradingtest::snapshot;
using tradingtest::TradingApp;

// The fixed layout, measured from the screen's width, and the 480-point-high screen's shorter
// chart in a scroll view one point taller than its content.
TEST(DetailLayoutTest, TheScreenIsLaidOutForEachProfile) {
  struct Case {
    QSizeF size;
    double chartHeight;  // 0: the rest of the scroll view
  };
  // Only the 480-high screen has a chart height of its own: 215 * 320 / 375, about 183.5 points.
  // On the other two the chart takes what the trade view and the gap leave.
  for (const Case& c : {Case{QSizeF(375, 667), 0}, Case{QSizeF(320, 480), 215 * 320.0 / 375},
                        Case{QSizeF(414, 736), 0}}) {
    TradingApp app(c.size);
    DetailScreenFixture detail(app);
    const auto& screen = *detail.open(kEurUsd);
    const double w = c.size.width();
    const double h = c.size.height();
    const QRectF price = screen.priceView()->frame();
    EXPECT_EQ(price, QRectF(0, 64, w, scaleByScreenWidth(103))) << w;
    const QRectF scroll = screen.scrollView()->frame();
    EXPECT_EQ(scroll, QRectF(0, price.bottom(), w, h - price.bottom())) << w;
    const QRectF trade = screen.tradeView()->frame();
    EXPECT_EQ(trade, QRectF(0, scaleByScreenWidth(10), w, scaleByScreenWidth(215.5))) << w;
    const QRectF chart = screen.runChartView()->frame();
    EXPECT_NEAR(chart.top(), trade.bottom() + scaleByScreenWidth(10), 1e-9) << w;
    if (c.chartHeight > 0) {
      EXPECT_NEAR(chart.height(), c.chartHeight, 1e-9) << w;
      EXPECT_NEAR(screen.scrollView()->contentSize().height(), chart.bottom() + 1, 1e-9) << w;
    } else {
      EXPECT_NEAR(chart.height(), scroll.height() - trade.bottom() - scaleByScreenWidth(10), 1e-9)
          << w;
      EXPECT_NEAR(screen.scrollView()->contentSize().height(), scroll.height() + 1, 1e-9) << w;
    }
    const QRectF tapArea = screen.chartTapArea()->frame();
    // The top 12% of the chart lies outside the tap area, which otherwise reaches down to the
    // chart's bottom edge.
    EXPECT_NEAR(tapArea.top(), chart.top() + 0.12 * chart.height(), 1e-9) << w;
    EXPECT_NEAR(tapArea.bottom(), chart.bottom(), 1e-9) << w;
    EXPECT_EQ(screen.dimView()->frame(), QRectF(0, 64, w, chart.top() + scaleByScreenWidth(107)))
        << w;
    // Starts exactly at the screen's bottom edge, so the 113-point view is out of sight until it
    // is moved up.
    EXPECT_EQ(screen.positionView()->frame(), QRectF(0, h, w, 113)) << w;
  }
}

class SmallScreenDetailTest : public ::testing::Test {
 protected:
  TradingApp app{QSizeF(320, 480)};
  DetailScreenFixture detail{app};
};

TEST_F(SmallScreenDetailTest, PicturesOfTheScreenOnASmallPhone) {
  // The record is held back for a second, so the picture below is taken while the screen still
  // waits for it. Afterwards settle lets the answer arrive, and clearScripts removes the delay
  // before the next open.
  detail.delayRecord(kEurUsd, 1.0);
  detail.open(kEurUsd, false);
  app.driver.runUntilIdle();
  app.driver.saveSnapshot(QStringLiteral("detail_loading-320"));
  app.settle();
  app.server.clearScripts();

  app.signInWithoutFeed();
  app.deliver(snapshot({holding(QStringLiteral("EUR/USD"), 3, 1.10, 3.45, 100, 0.15)}, 200, 190));
  detail.open(kEurUsd);
  app.deliver(snapshot({holding(QStringLiteral("EUR/USD"), 3, 1.10, 3.45, 100, 0.15)}, 200, 190));
  app.driver.advance(0.5);
  // With a holding in this product the view has moved up by its full height, from 480 to 367.
  EXPECT_EQ(detail.screen->positionView()->frame().top(), 480 - 113);
  EXPECT_LE(detail.screen->tradeView()->buyButton()->frame().right(), 320);
  app.driver.saveSnapshot(QStringLiteral("detail_open_holding-320"));

  detail.screen->reloadAccountFinance();
  enter(*detail.screen->tradeView()->amountField(), QStringLiteral("1000000"));
  ASSERT_TRUE(app.driver.tap(*detail.screen->tradeView()->buyButton()));
  app.driver.advance(0.5);
  ASSERT_TRUE(app.driver.find(QStringLiteral("您的可用资金不足,是否充值?")));
  app.driver.saveSnapshot(QStringLiteral("detail_funds_alert-320"));
  // Closes the alert so that it does not cover the screens opened and pictured next.
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("取消")));

  detail.open(kHk50);
  app.driver.saveSnapshot(QStringLiteral("detail_closed-320"));

  // Must be scripted before the open, which is what requests the record; the picture then shows
  // the failed load.
  app.server.script("GET", productPath(kEurUsd), broker::Answer::error(500, "x"));
  detail.open(kEurUsd);
  app.driver.saveSnapshot(QStringLiteral("detail_load_failure-320"));
}

}  // namespace
