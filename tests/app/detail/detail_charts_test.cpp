/*
 * Checks how the product detail screen feeds its two charts, using the trading app with its
 * recorded requests and live ticks. The portrait chart is embedded and loads with the screen; the
 * landscape chart is presented by a tap on it. The product reaches both charts from the screen,
 * while ticks go on to the landscape chart only as long as it is presented.
 */
#include <gtest/gtest.h>

#include "app/detail/QVMarketPriceView.h"
#include "app/detail/QVMarketTopView.h"
#include "app/detail/chart/QVChartLandscapeViewController.h"
#include "app/detail/chart/QVChartPortraitViewController.h"
#include "detail_test_support.h"
#include "platform/ui/controls/label.h"

namespace {

using detailtest::DetailScreenFixture;
using detailtest::kEurUsd;
using tradingtest::TradingApp;
namespace json = boost::json;

const std::string kChart = "/api/v2/products/chart";

// A missing parameter gives an empty string, the same as an empty value, so a request without a
// code compares equal to "".
std::string field(const broker::ReceivedRequest& request, const std::string& name) {
  for (const auto& [key, value] : request.query)
    if (key == name) return value;
  return {};
}

class DetailChartsTest : public ::testing::Test {
 protected:
  QVMarketDetialViewController& screen() { return *detail.screen; }
  // Filters by mode, so requests for other periods do not disturb the counts.
  std::vector<broker::ReceivedRequest> minuteRequests() {
    std::vector<broker::ReceivedRequest> found;
    for (const auto& request : app.received(kChart))
      if (field(request, "mode") == "1min") found.push_back(request);
    return found;
  }

  TradingApp app;
  // Must stay below app: members are initialized in order of declaration, and this one takes app
  // by reference.
  DetailScreenFixture detail{app};
};

TEST_F(DetailChartsTest, AnIdOnlyProductsChartsLoadAgainWithTheRecordsSymbol) {
  detail.open(kEurUsd);
  const auto portrait = screen().chartPortraitViewController();
  ASSERT_TRUE(portrait);
  // The detail screen shows the portrait controller's own view, so both accessors must give the
  // same object.
  EXPECT_EQ(portrait->view(), screen().runChartView());
  EXPECT_EQ(portrait->product(), screen().product()) << "the record, once it came";
  const auto minutes = minuteRequests();
  ASSERT_EQ(minutes.size(), 2u) << "the code-less one as the view loaded, then the record's";
  EXPECT_EQ(field(minutes[0], "code"), "");
  EXPECT_EQ(field(minutes[1], "code"), "EUR/USD");
}

// With the symbol known from the start, the first request already has its code, and the arriving
// record must not cause a second one. The chart also keeps the given product object.
TEST_F(DetailChartsTest, AProductWithItsSymbolAsksOnceAndEachPeriodAsksForItsMode) {
  auto given = std::make_shared<QVProduct>();
  given->id = kEurUsd;
  given->symbol = QStringLiteral("EUR/USD");
  detail.open(given);
  ASSERT_EQ(minuteRequests().size(), 1u);
  EXPECT_EQ(field(minuteRequests()[0], "code"), "EUR/USD");
  EXPECT_EQ(screen().chartPortraitViewController()->product(), given);

  const std::pair<const char*, const char*> periods[] = {
      {"五日", "5days"}, {"日K", "1day"}, {"周K", "1week"}, {"月K", "1month"}, {"分时", "1min"}};
  for (const auto& [title, mode] : periods) {
    const auto button = app.driver.find(QString::fromUtf8(title));
    ASSERT_TRUE(button) << title;
    ASSERT_TRUE(app.driver.tap(*button)) << title;
    app.settle();
    // Read after settling, so the last recorded chart request is the one the tap caused.
    const auto last = app.received(kChart).back();
    EXPECT_EQ(field(last, "mode"), mode) << title;
    EXPECT_EQ(field(last, "code"), "EUR/USD") << title;
    app.driver.saveSnapshot(QStringLiteral("detail_period_") + QString::fromLatin1(mode) +
                            QStringLiteral("-375"));
  }
}

TEST_F(DetailChartsTest, TheLandscapeChartOpensFromTheChartAndGetsTicksOnlyWhilePresented) {
  detail.open(kEurUsd);
  ASSERT_TRUE(app.driver.tap(*screen().chartTapArea()));
  app.settle();
  const auto landscape = screen().chartLandscapeViewController();
  ASSERT_TRUE(landscape);
  EXPECT_EQ(app.navigation->presentedViewController(), landscape);
  EXPECT_EQ(landscape->product(), screen().product());

  // Both ticks are timed from the screen's current t, at 10 and then 20 later, so neither is older
  // than what is shown.
  const double t = screen().t().value_or(0);
  ASSERT_TRUE(
      detail.setTick("eur-usd", json::object{{"t", t + 10}, {"price", 1.2}, {"precision", 5}}));
  ASSERT_TRUE(landscape->pushProduct());
  EXPECT_EQ(landscape->pushProduct()->price, 1.2);
  // The landscape chart gets the screen's own tick object, compared here by identity.
  EXPECT_EQ(landscape->pushProduct(), screen().pushProduct());

  app.navigation->dismissViewControllerAnimated(false);
  app.settle();
  ASSERT_TRUE(
      detail.setTick("eur-usd", json::object{{"t", t + 20}, {"price", 1.3}, {"precision", 5}}));
  // Proves that the second tick reached the screen. Without this, the unchanged 1.2 below could
  // simply mean that no tick had arrived.
  EXPECT_EQ(screen().priceView()->topView()->priceLabel()->text(), QStringLiteral("1.30000"));
  EXPECT_EQ(landscape->pushProduct()->price, 1.2) << "dismissed: no more ticks";
}

}  // namespace
