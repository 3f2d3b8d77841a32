/*
 * Drives the portrait and landscape chart screens end to end against a scripted server and checks
 * requests, chart contents and header texts. Screens are built by name through the shared registry
 * from a QVScreenValues, then shown or presented. Loading a screen or tapping a period sends a
 * request, whose answer ends up in the chart view's per-period data, and the tests read both ends.
 * A test has to let the app settle after a tap or load before it reads the result, because answers
 * are handled asynchronously. Ticks and holdings take another path: they change the landscape
 * header and leave the candles and lines alone.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <memory>

#include "app/api/QVPositions.h"
#include "app/api/QVPrice.h"
#include "app/api/QVProduct.h"
#include "app/base/QVScreenNames.h"
#include "app/core/QVTool.h"
#include "app/core/ScreenScale.h"
#include "app/detail/chart/QVChartLandscapeViewController.h"
#include "app/detail/chart/QVChartPortraitViewController.h"
#include "app/detail/chart/QVChartProductView.h"
#include "app/detail/chart/QVChartView.h"
#include "app/detail/chart/QVDetailChartScreens.h"
#include "chartengine/data/CandleChartDataEntry.h"
#include "chartengine/data/ChartData.h"
#include "chartengine/data/IChartDataSet.h"
#include "chartengine/markers/BalloonMarker.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "chartengine/views/CandleStickChartView.h"
#include "chartengine/views/LineChartView.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "tests/app/detail/chart/chart_screen_support.h"

namespace {

using charttest::ChartApp;

// The portrait chart where the product detail screen has it: under the header and the order
// panel, across the width.
class ChartHost : public ui::ViewController {
 public:
  // Parameter and member share a name: in the initializer the outer one is the member and the
  // inner one the parameter. In the other methods the name means the member.
  explicit ChartHost(std::shared_ptr<ui::ViewController> chart) : chart(std::move(chart)) {}
  // The containment steps go in order: the chart becomes a child, its view enters the tree, and
  // only then is it told that the move is complete.
  void viewDidLoad() override {
    view()->setBackgroundColor(QColor(0xee, 0xee, 0xee));
    addChildViewController(chart);
    view()->addSubview(chart->view());
    chart->didMoveToParentViewController(this);
  }
  void viewDidLayoutSubviews() override {
    const QSizeF size = view()->bounds().size();
    // With a scale factor of 1 the sum is 64 + 103 + 10 + 215.5 + 10 = 402.5, which leaves 264.5
    // for the chart in a view 667 high.
    const double top = 64 + scaleByScreenWidth(103) + scaleByScreenWidth(10) +
                       scaleByScreenWidth(215.5) + scaleByScreenWidth(10);
    // A view exactly 480 high gets a fixed chart height instead of the remainder. The frame then
    // takes the smaller of the two tops, so a chart that would run past the lower edge moves up
    // until it ends there. In the other case both tops are equal and the minimum changes nothing.
    const double height = size.height() == 480 ? scaleByScreenWidth(215) : size.height() - top;
    // On the smallest screen the detail screen scrolls the chart into view.
    chart->view()->setFrame(QRectF(0, std::min(top, size.height() - height), size.width(), height));
  }
  std::shared_ptr<ui::ViewController> chart;
};

// Builds the screen through the registry by its name, as opposed to creating the class directly.
// Registration has to come before make, and it is repeated for each chart built. The cast gives
// null if the registry returns another type, which the first test asserts against.
std::shared_ptr<QVChartPortraitViewController> makePortrait(std::shared_ptr<QVProduct> product) {
  QVDetailChartScreens::registerAll();
  QVScreenValues values;
  values.product = std::move(product);
  return std::dynamic_pointer_cast<QVChartPortraitViewController>(
      QVScreens::shared().make(QVScreenNames::kChartPortraitViewController, values));
}

// A request without a mode gives an empty string, so a comparison fails with a readable message
// and no empty optional is dereferenced.
std::string modeOf(const broker::ReceivedRequest& request) {
  return request.queryValue("mode").value_or("");
}

// Nothing is tapped and no settle is called here, so the single request comes from the screen
// loading and its answer is already installed when show returns. The entry count follows from the
// last minute: 23:58 is minute 23 * 60 + 58 = 1438 counted from zero, so 1439 entries with 00:00
// included.
TEST(ChartScreenTest, OpeningAsksOnceForTheMinuteChartWithTheFirstPeriodSelected) {
  ChartApp app;
  const auto chart = makePortrait(charttest::euroDollar());
  ASSERT_TRUE(chart);
  app.show(ui::ViewController::create<ChartHost>(chart));

  const auto requests = app.charts();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(modeOf(requests[0]), "1min");
  EXPECT_EQ(requests[0].queryValue("code"), "EUR/USD");
  EXPECT_TRUE(requests[0].headers.empty() || !requests[0].queryValue("token"));

  const auto bar = chart->segmentView();
  EXPECT_EQ(bar->selectedButton(), bar->buttons().front());
  EXPECT_TRUE(bar->buttons().front()->isSelected());
  // The slider is centred on the selected button and sits flush with the lower edge of the bar.
  EXPECT_DOUBLE_EQ(bar->slider()->frame().center().x(),
                   bar->buttons().front()->frame().center().x());
  EXPECT_DOUBLE_EQ(bar->slider()->frame().bottom(), bar->bounds().height());

  const auto view = chart->chartView();
  EXPECT_EQ(view->shownPeriod(), QVChartView::Minute);
  ASSERT_TRUE(view->minData());
  EXPECT_EQ(view->minData()->chartType, 0);
  ASSERT_TRUE(view->minuteView()->data());
  // A product trading round the clock: every minute from 00:00 to 23:58.
  EXPECT_EQ(view->minuteView()->data()->entryCount(), 1439);
  EXPECT_TRUE(chart->productView()->isHidden());
  app.saveSnapshot(QStringLiteral("detail_chart_portrait_1min_375"));
}

// The period number serves as button tag, chart index and, for the candle periods, as the
// chartType of the answer, so one column of the table checks them all. The minute period comes
// last because it is selected at opening; this way each tap in the loop changes the period.
TEST(ChartScreenTest, EachPeriodAsksForItsModeAndTheChartGetsItsType) {
  ChartApp app;
  const auto chart = makePortrait(charttest::euroDollar());
  app.show(ui::ViewController::create<ChartHost>(chart));
  const struct {
    const char* title;
    const char* mode;
    int period;
  } cases[] = {{"五日", "5days", 1},
               {"日K", "1day", 2},
               {"周K", "1week", 3},
               {"月K", "1month", 4},
               {"分时", "1min", 0}};
  const auto view = chart->chartView();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // Counting from the state before the tap ties exactly one new request to it, whatever earlier
    // rounds sent.
    const std::size_t before = app.charts().size();
    ASSERT_TRUE(app.driver.tap(*app.driver.find(QString::fromUtf8(c.title))));
    app.settle();
    const auto requests = app.charts();
    ASSERT_EQ(requests.size(), before + 1);
    EXPECT_EQ(modeOf(requests.back()), c.mode);
    EXPECT_EQ(view->shownPeriod(), c.period);
    EXPECT_EQ(chart->segmentView()->selectedButton()->tag(), c.period);
    EXPECT_DOUBLE_EQ(chart->segmentView()->slider()->frame().center().x(),
                     chart->segmentView()->selectedButton()->frame().center().x());
    const auto shown = view->chartOfPeriod(c.period);
    ASSERT_TRUE(shown->data());
    EXPECT_GT(shown->data()->entryCount(), 0);
    // Periods 0 and 1 are line charts. From 2 on the answers are candles, kept separately for day,
    // week and month.
    if (c.period >= 2) {
      const auto bars = c.period == 2   ? view->dayData()
                        : c.period == 3 ? view->weekData()
                                        : view->monthData();
      EXPECT_EQ(bars->chartType, c.period);
      // Oldest candle first whatever order the service sent (week and month newest first).
      const auto set = shown->data()->getDataSetByIndex(0);
      // The entries carry their dates as strings, and comparing them as text matches time order
      // when the year comes first and the fields are padded, as in 2017-05-08. The strict
      // comparison also fails for a lone candle, since first and last would then be the same
      // entry.
      const auto first = set->entryForIndex(0)->data()->toString();
      const auto last = set->entryForIndex(set->entryCount() - 1)->data()->toString();
      EXPECT_LT(first, last);
    }
    app.saveSnapshot(QStringLiteral("detail_chart_portrait_%1_375").arg(c.mode));
  }

  // The selected period asked again.
  const std::size_t before = app.charts().size();
  // The loop ended on this period, so the tap hits a button that is already selected; it must
  // still send a request.
  ASSERT_TRUE(app.driver.tap(*app.driver.find(QStringLiteral("分时"))));
  app.settle();
  ASSERT_EQ(app.charts().size(), before + 1);
  EXPECT_EQ(modeOf(app.charts().back()), "1min");
}

// The height of 480 takes the fixed-height branch of ChartHost. The first tap repeats the period
// selected at opening, and the titles are listed in period order, so the loop index picks both
// title and chart.
TEST(ChartScreenTest, EveryPeriodDrawsOnTheSmallScreen) {
  ChartApp app(QSizeF(320, 480));
  auto product = charttest::euroDollar();
  product->symbol = QStringLiteral("600519");
  product->precision = 2;
  const auto chart = makePortrait(product);
  app.show(ui::ViewController::create<ChartHost>(chart));
  const char* modes[] = {"1min", "5days", "1day", "1week", "1month"};
  const QStringList titles = {QStringLiteral("分时"), QStringLiteral("五日"), QStringLiteral("日K"),
                              QStringLiteral("周K"), QStringLiteral("月K")};
  for (int period = 0; period < 5; ++period) {
    ASSERT_TRUE(app.driver.tap(*app.driver.find(titles.at(period))));
    app.settle();
    ASSERT_TRUE(chart->chartView()->chartOfPeriod(period)->data()) << modes[period];
    app.saveSnapshot(QStringLiteral("detail_chart_portrait_%1_320").arg(modes[period]));
  }
}

TEST(ChartScreenTest, AFailedOrEmptyAnswerLeavesTheChartAsItWas) {
  ChartApp app;
  // Scripted before the screen is shown, because showing it already sends the first request.
  app.server.script("GET", "/api/v2/products/chart", broker::Answer::error(500, "down"));
  const auto chart = makePortrait(charttest::euroDollar());
  app.show(ui::ViewController::create<ChartHost>(chart));
  // After the 500 the chart has no data and still shows its loading text, so a failed request is
  // not presented as an empty chart.
  const auto minute = chart->chartView()->minuteView();
  EXPECT_FALSE(minute->data());
  EXPECT_EQ(minute->noDataTextDescription(), QStringLiteral("正在加载..."));

  // Four ways to carry no quotes: no message, a message of the wrong type, text that is not JSON,
  // and a list that is a number. None may put data into the minute chart.
  for (const char* body : {"{}", "{\"message\": []}", "not json", "{\"message\": {\"list\": 3}}"}) {
    SCOPED_TRACE(body);
    app.server.script("GET", "/api/v2/products/chart",
                      broker::Answer::raw(200, body, "application/json"));
    chart->loadMinute();
    chart->loadWeek();
    app.settle();
    EXPECT_FALSE(chart->chartView()->minuteView()->data());
  }
  // A body read as a chart without quotes shows "暂无数据".
  EXPECT_EQ(minute->noDataTextDescription(), QStringLiteral("暂无数据"));
}

// One product has a symbol the service does not know, the other only an id. Both screens run in
// the same app, so the request count adds up to one for each.
TEST(ChartScreenTest, AnUnknownOrMissingCodeIsNotFound) {
  ChartApp app;
  auto unknown = charttest::euroDollar();
  unknown->symbol = QStringLiteral("NOPE");
  auto idOnly = std::make_shared<QVProduct>();
  idOnly->id = 101;
  for (const auto& product : {unknown, idOnly}) {
    const auto chart = makePortrait(product);
    app.show(ui::ViewController::create<ChartHost>(chart));
    EXPECT_FALSE(chart->chartView()->minuteView()->data());
  }
  EXPECT_EQ(app.charts().size(), 2u);
}

TEST(ChartScreenTest, ALaterProductIsLoadedByTheNextLoadAndRoundsTheCandles) {
  ChartApp app;
  auto idOnly = std::make_shared<QVProduct>();
  idOnly->id = 101;
  const auto chart = makePortrait(idOnly);
  app.show(ui::ViewController::create<ChartHost>(chart));
  // A product without a symbol sends no code parameter at all, which differs from sending an empty
  // one.
  EXPECT_EQ(app.charts().back().queryValue("code"), std::nullopt);

  chart->setProduct(charttest::euroDollar());
  EXPECT_EQ(app.charts().size(), 1u);  // storing alone asks for nothing
  // The stored product is used only when a load is started, so both periods have to be loaded
  // explicitly.
  chart->loadMinute();
  chart->loadDay();
  app.settle();
  EXPECT_EQ(app.charts().back().queryValue("code"), "EUR/USD");
  // Relies on the settle above: the day chart has no data to walk through until its answer is
  // installed. A high near 1.08 would become 1 if rounded to whole numbers, which the last check
  // rules out.
  const auto candle = std::dynamic_pointer_cast<chartengine::CandleChartDataEntry>(
      chart->chartView()->dayView()->data()->getDataSetByIndex(0)->entryForIndex(0));
  ASSERT_TRUE(candle);
  // Five decimals, as the product's prices: not whole numbers.
  EXPECT_NE(candle->high(), std::round(candle->high()));
}

// --- The landscape chart

std::shared_ptr<QVChartLandscapeViewController> presentLandscape(
    ChartApp& app, std::shared_ptr<QVProduct> product, std::shared_ptr<QVHolds> hold = nullptr,
    bool isTransVC = false) {
  // Product, holding and the isTransVC flag go into the values before the screen is made, then the
  // chart is presented over a plain root controller. The root gives it something to be dismissed
  // to, which the back button test needs.
  QVDetailChartScreens::registerAll();
  auto root = app.show(ui::ViewController::create<ui::ViewController>());
  QVScreenValues values;
  values.product = std::move(product);
  values.hold = std::move(hold);
  values.isTransVC = isTransVC;
  auto chart = std::dynamic_pointer_cast<QVChartLandscapeViewController>(
      QVScreens::shared().make(QVScreenNames::kChartLandscapeViewController, values));
  root->presentViewController(chart, true);
  // Lets the animated presentation finish, so that callers read the final landscape frames.
  app.settle();
  return chart;
}

// The header takes 0.12 * 375 = 45 of the height and the period bar 0.1 * 375 = 37.5, so the bar
// starts at 337.5 and ends at the lower edge. The price stays "--" until the first tick.
TEST(LandscapeChartTest, PresentedInLandscapeItShowsTheProductAndTicksReachOnlyItsHeader) {
  ChartApp app;
  const auto chart = presentLandscape(app, charttest::euroDollar());
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->supportedInterfaceOrientations(), ui::InterfaceOrientationMask::Landscape);
  EXPECT_EQ(chart->view()->bounds().size(), QSizeF(667, 375));
  const auto header = chart->productView();
  EXPECT_FALSE(header->isHidden());
  EXPECT_EQ(header->productLabel()->text(), QStringLiteral("欧元美元(EUR/USD)"));
  EXPECT_EQ(header->priceLabel()->text(), QStringLiteral("--"));
  EXPECT_DOUBLE_EQ(header->frame().height(), 0.12 * 375);
  EXPECT_DOUBLE_EQ(chart->segmentView()->frame().height(), 0.1 * 375);
  EXPECT_DOUBLE_EQ(chart->segmentView()->frame().bottom(), 375);
  EXPECT_EQ(app.charts().size(), 1u);

  const auto minute = chart->chartView()->minuteView();
  // Kept to compare by identity afterwards: if a tick rebuilt the chart, the data object would be
  // a different one even with equal contents.
  const auto data = minute->data();
  const struct {
    double price;
    const char* text;
    QColor color;
  } ticks[] = {{1.08412, "1.08412", QVTool::greenColor()},
               {1.08512, "1.08512", QVTool::redColor()},
               {1.08612, "1.08612", QVTool::redColor()}};
  for (const auto& t : ticks) {
    SCOPED_TRACE(t.text);
    chart->setPushProduct(charttest::tick(t.price));
    EXPECT_EQ(header->priceLabel()->text(), QString::fromLatin1(t.text));
    EXPECT_EQ(header->priceLabel()->textColor(), t.color);
  }
  EXPECT_EQ(minute->data(), data);
  EXPECT_EQ(app.charts().size(), 1u);
}

TEST(LandscapeChartTest, ItPansPinchesAndShowsItsMarkerOnATap) {
  ChartApp app;
  const auto chart = presentLandscape(app, charttest::euroDollar());
  const auto minute = chart->chartView()->minuteView();
  ASSERT_TRUE(minute->data());
  // Gestures are given in screen coordinates, while the view itself is turned, so the centre has
  // to be converted first.
  const QPointF center = app.driver.screenCenter(*minute);

  app.driver.tap(center);
  app.settle();
  ASSERT_FALSE(minute->highlighted().empty());
  app.driver.snapshot();  // a frame drawn: the marker takes the highlighted entry's value
  const auto marker = std::dynamic_pointer_cast<chartengine::BalloonMarker>(minute->marker());
  ASSERT_TRUE(marker && marker->labelns());
  EXPECT_TRUE(marker->labelns()->startsWith(QStringLiteral("1.08")));
  app.saveSnapshot(QStringLiteral("detail_chart_landscape_marker_667"), true);

  // Spreading from 40 to 160 would be a factor of 160 / 40 = 4, so the upper bound of 3.0 shows
  // that the zoom is limited.
  app.driver.pinch(center, 40, 160);
  app.settle();
  const auto viewport = minute->viewPortHandler();
  EXPECT_GT(viewport->scaleX(), 1.5);
  EXPECT_LE(viewport->scaleX(), 3.0);

  // Read after the pinch, because only a zoomed chart has content beyond its edges to pan to.
  const double before = viewport->transX();
  app.driver.drag(center, center + QPointF(0, 120));  // the screen is turned: along its x
  app.settle();
  EXPECT_NE(viewport->transX(), before);

  const auto back = chart->productView()->backButton();
  ASSERT_TRUE(app.driver.tap(*back));
  app.settle();
  EXPECT_FALSE(chart->presentingViewController());
}

TEST(LandscapeChartTest, AHoldingIsShownByItsPriceAndFollowedOnlyFromAPosition) {
  // Takes the value first to keep the table below readable; the helper wants quantity, average and
  // then value.
  const auto holding = [](double value, double qty, double avg) {
    return tradingtest::holding(QStringLiteral("EUR/USD"), qty, avg, value);
  };
  // The price shown is value divided by quantity: -710 / -100 = 7.10 against an average of 7.0. A
  // long position above its average is red and a short one green, and below the average the
  // colours swap. A quantity of 0 cannot be divided by and gives "--".
  const struct {
    const char* name;
    double value;
    double qty;
    const char* text;
    QColor color;
  } cases[] = {
      {"short above its average", -710, -100, "7.10", QVTool::greenColor()},
      {"long above its average", 710, 100, "7.10", QVTool::redColor()},
      {"long below its average", 690, 100, "6.90", QVTool::greenColor()},
      {"short below its average", -690, -100, "6.90", QVTool::redColor()},
      {"no quantity", 710, 0, "--", QVTool::getColorWithNum(0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChartApp app;
    const auto chart =
        presentLandscape(app, charttest::euroDollar(), holding(c.value, c.qty, 7.0), true);
    EXPECT_EQ(chart->productView()->priceLabel()->text(), QString::fromLatin1(c.text));
    EXPECT_EQ(chart->productView()->priceLabel()->textColor(), c.color);
  }

  // The same deliveries reach a chart with the flag and one without. Only the flagged one moves
  // from 710 / 100 = 7.10 to 730 / 100 = 7.30.
  for (const bool isTransVC : {true, false}) {
    SCOPED_TRACE(isTransVC);
    ChartApp app;
    const auto chart =
        presentLandscape(app, charttest::euroDollar(), holding(710, 100, 7.0), isTransVC);
    // Another symbol, placed first in the snapshot and worth 720 / 100 = 7.20, so taking the first
    // holding instead of the matching one would show up in the text.
    const auto other = tradingtest::holding(QStringLiteral("GBP/USD"), 100, 7.0, 720);
    // Positions without any holdings come first; the chart has to get through them and still
    // follow the next snapshot.
    app.deliver(std::make_shared<QVPositions>());
    app.deliver(tradingtest::snapshot({other, holding(730, 100, 7.0)}));
    EXPECT_EQ(chart->productView()->priceLabel()->text(),
              isTransVC ? QStringLiteral("7.30") : QStringLiteral("7.10"));
  }
}

}  // namespace
