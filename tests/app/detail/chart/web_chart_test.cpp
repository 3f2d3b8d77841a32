/*
 * Checks the web-based run chart and its full-screen counterpart, and the ring that splits orders
 * into buy and sell. The web views load pages from the test server, so the tests wait for a page
 * title before looking at frames or requests, and count page requests to show when nothing was
 * loaded. The full-screen chart shows either a live price or a holding's price, depending on how
 * it was opened. The ring is checked by its label text and by sampling pixels of a drawn frame.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "app/api/QVPositions.h"
#include "app/api/QVProduct.h"
#include "app/core/QVTool.h"
#include "app/detail/chart/QVChartWebViewController.h"
#include "app/detail/chart/QVMarketRunChartView.h"
#include "app/detail/chart/QVPieView.h"
#include "platform/runtime/notification_center.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/web/web_view.h"
#include "tests/app/detail/chart/chart_screen_support.h"

namespace {

using charttest::ChartApp;

// The server records API calls too, so requests are filtered by the page prefix. Calling it again
// gives the current list, which lets a test check that the count has not grown.
std::vector<broker::ReceivedRequest> pages(const ChartApp& app) {
  std::vector<broker::ReceivedRequest> found;
  for (const auto& request : app.server.received())
    if (request.path.starts_with("/live/products/")) found.push_back(request);
  return found;
}

// Counts the calls only. The test holds it in a local pointer, so it outlives the taps it has to
// count.
class Clicks : public QVMarketRunChartViewDelegate {
 public:
  void runChartViewDidClick(QVMarketRunChartView&) override { ++count; }
  int count = 0;
};

class RunChartHost : public ui::ViewController {
 public:
  // The chart starts 100 below the top and is 200 high, which is why the taps are converted from
  // its own coordinates.
  void viewDidLoad() override {
    chart = QVMarketRunChartView::runChartView();
    chart->setFrame(QRectF(0, 100, view()->bounds().width(), 200));
    view()->addSubview(chart);
  }
  std::shared_ptr<QVMarketRunChartView> chart;
};

TEST(RunChartViewTest, ShowsTheProductsPageAndTurnsATapBelowTheTopIntoADelegateCall) {
  ChartApp app;
  const auto host = app.show(ui::ViewController::create<RunChartHost>());
  const auto clicks = std::make_shared<Clicks>();
  host->chart->setDelegate(clicks);
  host->chart->setProduct_id(QStringLiteral("101"));
  // The page loads asynchronously, and a title that is no longer empty is the sign that it has
  // arrived.
  ASSERT_TRUE(app.waitFor([&] { return !host->chart->webView()->title().isEmpty(); }));
  host->chart->layoutIfNeeded();

  ASSERT_EQ(pages(app).size(), 1u);
  EXPECT_EQ(pages(app)[0].path, "/live/products/101/chart");
  EXPECT_FALSE(pages(app)[0].queryValue("isLandscape"));
  EXPECT_EQ(host->chart->webView()->frame(), host->chart->bounds());
  // The cover leaves the top 30 of the chart free and takes the other 200 - 30 = 170. It is what
  // turns a touch into a delegate call.
  EXPECT_EQ(host->chart->cover()->frame(), QRectF(0, 30, 375, 170));
  EXPECT_EQ(host->chart->webView()->title(), QStringLiteral("欧元美元 (EUR/USD)"));
  app.saveSnapshot(QStringLiteral("detail_chart_run_chart_view"));

  // The first point, at y = 100, lies on the cover; the second, at y = 10, lies above it. Two taps
  // must therefore give one click.
  app.driver.tap(host->chart->convertPointTo(QPointF(100, 100), nullptr));
  app.driver.tap(host->chart->convertPointTo(QPointF(100, 10), nullptr));
  app.settle();
  EXPECT_EQ(clicks->count, 1);

  // A new id builds a new page; an id that is not all digits loads nothing.
  const auto first = host->chart->webView();
  // Path characters, a query, nothing at all, and 101 written in Arabic-Indic digits. The last
  // would pass a Unicode digit check, so only the ASCII digits 0 to 9 may count. Each id still
  // replaces the first web view, but no page is requested.
  for (const char* id : {"1/../../api", "101?x=1", "", "١٠١"}) {
    SCOPED_TRACE(id);
    host->chart->setProduct_id(QString::fromUtf8(id));
    app.settle();
    EXPECT_NE(host->chart->webView(), first);
    EXPECT_EQ(pages(app).size(), 1u);
  }
}

std::shared_ptr<QVChartWebViewController> presentWebChart(ChartApp& app, bool fromDetail,
                                                          std::shared_ptr<QVHolds> hold = nullptr,
                                                          bool isTransVC = false) {
  auto root = app.show(ui::ViewController::create<ui::ViewController>());
  auto web = ui::ViewController::create<QVChartWebViewController>();
  // All fields are filled before presenting, because presenting loads the view that reads them.
  web->product_id = QStringLiteral("101");
  web->name = QStringLiteral("欧元美元");
  web->symbol = QStringLiteral("EUR/USD");
  web->product = charttest::euroDollar();
  web->presentedByDetialViewController = fromDetail;
  web->hold = std::move(hold);
  web->isTransVC = isTransVC;
  root->presentViewController(web, true);
  app.settle();
  // The web view is tested first, since it can be null until the controller's view has loaded.
  app.waitFor([&] { return web->webView() && !web->webView()->title().isEmpty(); });
  return web;
}

TEST(WebChartScreenTest, FromTheDetailScreenItShowsTheLandscapePageAndTheLivePrice) {
  ChartApp app;
  const auto web = presentWebChart(app, true);
  ASSERT_EQ(pages(app).size(), 1u);
  EXPECT_EQ(pages(app)[0].path, "/live/products/101/chart");
  EXPECT_EQ(pages(app)[0].queryValue("isLandscape"), "1");
  // The bar above the page takes 44, which leaves 375 - 44 = 331 for the web view.
  EXPECT_EQ(web->webView()->frame(), QRectF(0, 44, 667, 375 - 44));
  EXPECT_TRUE(web->holdPriceLabel()->isHidden());
  EXPECT_FALSE(web->livePriceLabel()->isHidden());
  EXPECT_EQ(web->livePriceLabel()->text(), QStringLiteral("--"));

  const struct {
    double price;
    const char* text;
    QColor color;
  } ticks[] = {{1.08412, "1.08412", QColor(33, 150, 24)}, {1.08512, "1.08512", QColor(Qt::red)}};
  for (const auto& t : ticks) {
    web->setPusherProduct(charttest::tick(t.price));
    EXPECT_EQ(web->livePriceLabel()->text(), QString::fromLatin1(t.text));
    EXPECT_EQ(web->livePriceLabel()->textColor(), t.color);
  }
  app.saveSnapshot(QStringLiteral("detail_chart_web_chart_screen"), true);

  int posted = 0;
  const auto owner = std::make_shared<int>();
  // Registered before the tap, and limited to this controller as sender. The test still holds the
  // controller when the count is checked, so the notification must come from closing the screen
  // and not from its destruction.
  rt::NotificationCenter::defaultCenter().addObserver(
      owner, QStringLiteral("QVChartWebViewControllerWillDealloc"), web.get(),
      [&](const rt::Notification&) { ++posted; });
  app.driver.tap(web->view()->convertPointTo(QPointF(20, 20), nullptr));  // the back area
  app.settle();
  EXPECT_EQ(posted, 1);
  EXPECT_FALSE(web->presentingViewController());
  // Closing also drops the loaded page: the web view is still there but has no title any more.
  EXPECT_TRUE(web->webView()->title().isEmpty());
}

TEST(WebChartScreenTest, FromAPositionItShowsAndFollowsTheHolding) {
  ChartApp app;
  // A short position: -710 / -100 = 7.10 lies above the average of 7.0, which is a loss and shown
  // in green.
  const auto hold = tradingtest::holding(QStringLiteral("EUR/USD"), -100, 7.0, -710);
  const auto web = presentWebChart(app, false, hold, true);
  EXPECT_FALSE(web->holdPriceLabel()->isHidden());
  EXPECT_TRUE(web->livePriceLabel()->isHidden());
  EXPECT_EQ(web->holdPriceLabel()->text(), QStringLiteral("7.10"));
  EXPECT_EQ(web->holdPriceLabel()->textColor(), QVTool::greenColor());

  // A copy, so the holding the screen was given stays unchanged and the new price can only arrive
  // through the snapshot. -650 / -100 = 6.50 is below 7.0, a gain for a short position, hence red.
  auto later = std::make_shared<QVHolds>(*hold);
  later->value = -650;
  app.deliver(tradingtest::snapshot({later}));
  EXPECT_EQ(web->holdPriceLabel()->text(), QStringLiteral("6.50"));
  EXPECT_EQ(web->holdPriceLabel()->textColor(), QVTool::redColor());
}

// --- The ring

TEST(PieViewTest, TheLabelSplitsTheOrdersAndNoOrdersShowDashes) {
  // 3 of 8 is 37.5%, shown as 37 with the fraction dropped, and the sell side shows the rest, 100
  // - 37 = 63. An order count of 0 or none gives "--", even when buy and sell counts are present.
  const struct {
    std::optional<qint64> buy, sell, orders;
    const char* text;
  } cases[] = {
      {3, 5, 8, "37%买\n63%卖"}, {0, 8, 8, "0%买\n100%卖"},  {8, 0, 8, "100%买\n0%卖"},
      {0, 0, 0, "--"},           {3, 5, std::nullopt, "--"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto product = std::make_shared<QVProduct>();
    product->buy_count = c.buy;
    product->sell_count = c.sell;
    product->orders_count = c.orders;
    const auto pie = ui::View::create<QVPieView>(QRectF(0, 0, 80, 80));
    pie->setProduct(product);
    EXPECT_EQ(pie->dataLabel()->text(), QString::fromUtf8(c.text));
  }
}

// The buy share is 3 / 8 of 360 = 135 degrees clockwise from the top, so the colours meet at half
// past four. The samples at 1:30 and 3:00 lie inside it, those at 9:00 and 10:30 in the sell
// share.
TEST(PieViewTest, BuyRunsClockwiseInRedAndSellCounterClockwiseInGreenFromTheTop) {
  ChartApp app;
  auto host = app.show(ui::ViewController::create<ui::ViewController>());
  host->view()->setBackgroundColor(Qt::white);
  const auto pie = ui::View::create<QVPieView>(QRectF(100, 200, 100, 100));
  host->view()->addSubview(pie);
  auto product = std::make_shared<QVProduct>();
  product->buy_count = 3;
  product->sell_count = 5;
  product->orders_count = 8;
  pie->setProduct(product);
  app.settle();
  app.saveSnapshot(QStringLiteral("detail_chart_pie_3_of_8"));

  // Taken at scale 1, so a pixel position equals a view coordinate.
  const QImage picture = app.driver.snapshot(1);
  // Allows a difference below 40 in each channel, which absorbs the blending at smoothed edges
  // while red and green stay apart.
  const auto near = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
  };
  // Radius 47 around (150, 250): right of the top is the buy share, left of it the sell share.
  EXPECT_TRUE(near(picture.pixelColor(150 + 33, 250 - 33), QVTool::redColor()));    // 1:30
  EXPECT_TRUE(near(picture.pixelColor(150 - 33, 250 - 33), QVTool::greenColor()));  // 10:30
  EXPECT_TRUE(near(picture.pixelColor(150 - 47, 250), QVTool::greenColor()));       // 9:00
  EXPECT_TRUE(near(picture.pixelColor(150 + 47, 250), QVTool::redColor()));         // 3:00
}

}  // namespace
