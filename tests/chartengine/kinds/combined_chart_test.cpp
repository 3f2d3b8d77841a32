/*
 * Builds combined charts from line, bar and candle data and checks how the view splits the work
 * among its parts. Setting data on the view makes one sub-renderer for each present kind, in draw
 * order, and prepares the highlighter; a highlight then carries the position of its sub-data,
 * which decides which sub-renderer receives it. Since the sub-renderers are built when data is
 * set, several tests change something first and then set the same data again. Painting is checked
 * through recorded drawing operations, and touches through a chart in a window driven by simulated
 * taps.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "chartengine/data/CandleChartData.h"
#include "chartengine/data/CandleChartDataEntry.h"
#include "chartengine/data/CandleChartDataSet.h"
#include "chartengine/data/DefaultFillFormatter.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/data/LineChartData.h"
#include "chartengine/data/LineChartDataSet.h"
#include "chartengine/kinds/bar/BarChartRenderer.h"
#include "chartengine/kinds/bar/BarHighlighter.h"
#include "chartengine/kinds/combined/CombinedChartData.h"
#include "chartengine/kinds/combined/CombinedChartRenderer.h"
#include "chartengine/kinds/combined/CombinedChartView.h"
#include "chartengine/kinds/combined/CombinedHighlighter.h"
#include "chartengine/rendering/CandleStickChartRenderer.h"
#include "chartengine/rendering/LineChartRenderer.h"
#include "chartengine/rendering/YAxis.h"
#include "kinds_test_support.h"
#include "platform/ui/testing/application_test_api.h"
#include "platform/ui/testing/test_driver.h"
#include "platform/ui/views/window.h"
#include "recording.h"

namespace chartengine {
namespace kinds_test {
namespace {

std::shared_ptr<LineChartData> lineData(std::vector<std::pair<double, double>> xy) {
  std::vector<ChartDataEntryPtr> entries;
  for (const auto& [x, y] : xy)
    entries.push_back(ChartDataEntry::createWithX(x, y));
  auto set = LineChartDataSet::createWithValues(std::move(entries), QStringLiteral("line"));
  set->setDrawValuesEnabled(false);
  return LineChartData::createWithDataSet(set);
}

// The line takes data index 0 and the bars index 1, which later tests rely on. At x 1 the line has
// 6 and the bar 5, so the y of a highlight also tells which of the two it came from.
std::shared_ptr<CombinedChartData> lineAndBars() {
  auto data = CombinedChartData::create();
  data->setLineData(lineData({{0, 2}, {1, 6}, {2, 4}}));
  data->setBarData(BarChartData::createWithDataSet(plainBars({3, 5, 1})));
  return data;
}

std::shared_ptr<CombinedChartView> combinedChart(const QRectF& frame = QRectF(0, 0, 300, 300)) {
  return ui::View::create<CombinedChartView>(frame);
}

// The kind of each sub-renderer, in order.
std::vector<const std::type_info*> kindsOf(const CombinedChartRenderer& renderer) {
  std::vector<const std::type_info*> kinds;
  for (const auto& sub : renderer.subRenderers()) {
    // Applied to a reference to a polymorphic object, typeid names the concrete renderer class;
    // applied to the pointer it would only name the pointer type. The stored addresses stay valid
    // because type_info objects live until the program ends.
    const DataRenderer& kind = *sub;
    kinds.push_back(&typeid(kind));
  }
  return kinds;
}

std::shared_ptr<CombinedChartRenderer> combinedRendererOf(const CombinedChartView& chart) {
  return std::dynamic_pointer_cast<CombinedChartRenderer>(chart.renderer());
}

TEST(CombinedChartView, ANewViewAndItsForwardedFlags) {
  const auto chart = combinedChart();
  EXPECT_TRUE(chart->isHighlightFullBarEnabled());
  EXPECT_TRUE(chart->isDrawValueAboveBarEnabled());
  EXPECT_FALSE(chart->isDrawBarShadowEnabled());
  EXPECT_EQ(chart->drawOrder(), (std::vector<qint64>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(std::dynamic_pointer_cast<DefaultFillFormatter>(chart->fillFormatter()));
  // The highlighter exists before there is any data, but it has no bar highlighter until bar data
  // arrives.
  const auto highlighter = std::dynamic_pointer_cast<CombinedHighlighter>(chart->highlighter());
  ASSERT_TRUE(highlighter);
  EXPECT_FALSE(highlighter->barHighlighter());
  const auto renderer = combinedRendererOf(*chart);
  ASSERT_TRUE(renderer);
  EXPECT_TRUE(renderer->subRenderers().empty());

  // The flags are set on the view and read from the renderer fetched earlier, which shows that the
  // view passes them on to that same object.
  chart->setDrawBarShadowEnabled(true);
  chart->setDrawValueAboveBarEnabled(false);
  EXPECT_TRUE(renderer->isDrawBarShadowEnabled());
  EXPECT_FALSE(renderer->isDrawValueAboveBarEnabled());
  EXPECT_TRUE(chart->isDrawBarShadowEnabled());

  // Holding the old formatter keeps it alive, so the new one can't be allocated at the same
  // address and the inequality below is a real proof of replacement. Null thus means a fresh
  // default formatter, not none.
  const auto before = chart->fillFormatter();
  chart->setFillFormatter(nullptr);
  EXPECT_TRUE(std::dynamic_pointer_cast<DefaultFillFormatter>(chart->fillFormatter()));
  EXPECT_NE(chart->fillFormatter(), before);

  // An empty order does not switch off all drawing: the view still reports the five default kinds.
  chart->setDrawOrder({});
  EXPECT_EQ(chart->drawOrder(), (std::vector<qint64>{0, 1, 2, 3, 4}));
}

TEST(CombinedChartView, SubDataComeOnlyFromCombinedData) {
  const auto chart = combinedChart();
  // It answers as every kind's chart.
  const std::shared_ptr<ChartViewBase> view = chart;
  // The casts start from the base class pointer so that they are decided at run time. From the
  // concrete class they would be plain upcasts, settled by the compiler.
  EXPECT_TRUE(std::dynamic_pointer_cast<LineChartDataProvider>(view));
  EXPECT_TRUE(std::dynamic_pointer_cast<BarChartDataProvider>(view));
  EXPECT_TRUE(std::dynamic_pointer_cast<BubbleChartDataProvider>(view));
  EXPECT_TRUE(std::dynamic_pointer_cast<CandleChartDataProvider>(view));
  EXPECT_TRUE(std::dynamic_pointer_cast<ScatterChartDataProvider>(view));

  EXPECT_FALSE(chart->combinedData());
  EXPECT_FALSE(chart->lineData());
  EXPECT_FALSE(chart->barData());
  EXPECT_FALSE(chart->scatterData());
  EXPECT_FALSE(chart->candleData());
  EXPECT_FALSE(chart->bubbleData());

  // Data of another kind: no sub-data, no sub-renderer, nothing drawn.
  chart->setData(BarChartData::createWithDataSet(plainBars({1, 2})));
  // The view does hold bar data here, but not inside a CombinedChartData, so it answers null
  // instead of handing out the data itself.
  EXPECT_FALSE(chart->barData());
  EXPECT_TRUE(combinedRendererOf(*chart)->subRenderers().empty());
  EXPECT_TRUE(
      ofKind(record([&](QPainter* painter) { chart->renderer()->drawData(painter); }), Kind::rects)
          .empty());

  const auto data = lineAndBars();
  chart->setData(data);
  // These compare pointers: the view gives out the very objects held by the combined data, not
  // copies.
  EXPECT_EQ(chart->combinedData(), data);
  EXPECT_EQ(chart->lineData(), data->lineData());
  EXPECT_EQ(chart->barData(), data->barData());
  EXPECT_FALSE(chart->candleData());
}

TEST(CombinedChartView, TheDrawOrderBuildsTheSubRenderersAtTheNextSetData) {
  const auto chart = combinedChart();
  chart->setData(lineAndBars());
  const auto renderer = combinedRendererOf(*chart);
  using Kinds = std::vector<const std::type_info*>;
  // Five kinds are in the order but only two have data, so the other three add no sub-renderer and
  // leave no gap in the list.
  EXPECT_EQ(kindsOf(*renderer), (Kinds{&typeid(BarChartRenderer), &typeid(LineChartRenderer)}));
  // An index below zero or past the end gives null. With two sub-renderers, 1 is the last valid
  // index.
  EXPECT_FALSE(renderer->getSubRendererWithIndex(-1));
  EXPECT_FALSE(renderer->getSubRendererWithIndex(2));
  EXPECT_TRUE(renderer->getSubRendererWithIndex(1));

  // In this order 2 stands for lines and 0 for bars, as the rebuilt list below shows. The setter
  // alone leaves the existing sub-renderers in place.
  chart->setDrawOrder({2, 0});
  EXPECT_EQ(kindsOf(*renderer).size(), 2u);
  EXPECT_EQ(kindsOf(*renderer).front(), &typeid(BarChartRenderer));  // unchanged until setData
  // Setting the same data object again is enough to trigger the rebuild.
  chart->setData(chart->data());
  EXPECT_EQ(kindsOf(*renderer), (Kinds{&typeid(LineChartRenderer), &typeid(BarChartRenderer)}));

  // A repeated kind is built twice and an unknown number is skipped: {0, 0, 9} gives two bar
  // renderers. The line data is still present but gets no renderer, because 2 is missing from the
  // order.
  chart->setDrawOrder({0, 0, 9});
  chart->setData(chart->data());
  EXPECT_EQ(kindsOf(*renderer), (Kinds{&typeid(BarChartRenderer), &typeid(BarChartRenderer)}));

  // The full order has to come back first, since the previous one names no kind other than bars
  // and would leave the candles without a renderer.
  chart->setDrawOrder({0, 1, 2, 3, 4});
  auto candles = CombinedChartData::create();
  candles->setCandleData(CandleChartData::createWithDataSet(CandleChartDataSet::createWithValues(
      {CandleChartDataEntry::createWithX(1, 9, 5, 6, 8)}, QStringLiteral("k"))));
  chart->setData(candles);
  EXPECT_EQ(kindsOf(*renderer), (Kinds{&typeid(CandleStickChartRenderer)}));
}

TEST(CombinedChartView, LinesArePaintedOverBarsByDefault) {
  const auto chart = combinedChart();
  chart->setData(lineAndBars());
  const auto drawn = record([&](QPainter* painter) { chart->renderer()->drawData(painter); });
  // Calling front() or back() on an empty list is undefined, so the test must stop here if nothing
  // was painted.
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.front().kind, Kind::rects);
  EXPECT_EQ(drawn.back().kind, Kind::lines);

  // What is painted last lies on top. With lines first and bars second, the recording must begin
  // with lines and end with rectangles.
  chart->setDrawOrder({2, 0});
  chart->setData(chart->data());
  const auto reversed = record([&](QPainter* painter) { chart->renderer()->drawData(painter); });
  EXPECT_EQ(reversed.front().kind, Kind::lines);
  EXPECT_EQ(reversed.back().kind, Kind::rects);
}

// Sub-renderers that keep the highlights they are handed.
template <class Base>
class KeepingHighlights : public Base {
 public:
  using Base::Base;
  // Nothing is painted here, which is why the test can pass a null painter. Each call overwrites
  // what was kept before, so only the latest highlights remain.
  void drawHighlighted(QPainter*, const DataRenderer::Highlights& indices) override {
    kept = indices;
  }
  DataRenderer::Highlights kept;
};

// The sub-renderers are listed bars first while the data has the line first. The match therefore
// has to go by the position of the data and not by the place of the renderer in the list: bars are
// second in the data and receive index 1.
TEST(CombinedChartRenderer, EachSubRendererGetsTheHighlightsOfItsData) {
  const auto chart = combinedChart();
  const auto data = lineAndBars();  // allData: line at 0, bars at 1
  chart->setData(data);
  const auto bars = std::make_shared<KeepingHighlights<BarChartRenderer>>(
      chart, chart->chartAnimator(), chart->viewPortHandler());
  const auto lines = std::make_shared<KeepingHighlights<LineChartRenderer>>(
      chart, chart->chartAnimator(), chart->viewPortHandler());
  const auto renderer = combinedRendererOf(*chart);
  // This must follow setData, which builds its own sub-renderers and would replace these two.
  renderer->setSubRenderers({bars, lines});

  // Only the data index differs between the highlights; -1 means that no sub-data is named, and
  // such a highlight goes to every sub-renderer. The later -1 is the stack index, for no segment.
  const auto highlight = [](qint64 dataIndex) {
    return std::make_shared<Highlight>(1.0, 5.0, 0.0, 0.0, dataIndex, 0, -1, AxisDependency::left);
  };
  const auto toBars = highlight(1);
  const auto toAll = highlight(-1);
  const auto toLines = highlight(0);
  // The order handed in is kept for each receiver: bars get toBars then toAll, lines get toAll
  // then toLines.
  renderer->drawHighlighted(nullptr, {toBars, toAll, toLines});
  EXPECT_EQ(bars->kept, (DataRenderer::Highlights{toBars, toAll}));
  EXPECT_EQ(lines->kept, (DataRenderer::Highlights{toAll, toLines}));

  // Without combined data only the highlights of no sub-data reach them.
  chart->setData(BarChartData::createWithDataSet(plainBars({1})));
  // Setting the new data emptied the list, so the recording sub-renderers go in again. Indexes 0
  // and 1 now match no sub-data, and both highlights are dropped.
  renderer->setSubRenderers({bars, lines});
  renderer->drawHighlighted(nullptr, {toBars, toAll, toLines});
  EXPECT_EQ(bars->kept, DataRenderer::Highlights{toAll});
  EXPECT_EQ(lines->kept, DataRenderer::Highlights{toAll});
}

TEST(CombinedHighlighter, CandidatesCarryTheirDataIndex) {
  const auto chart = combinedChart();
  chart->setData(lineAndBars());
  const auto highlighter = std::dynamic_pointer_cast<CombinedHighlighter>(chart->highlighter());
  ASSERT_TRUE(highlighter);
  ASSERT_TRUE(highlighter->barHighlighter());
  const QPointF touch = chart->pixelForValuesWithX(1, 5, AxisDependency::left);
  // The x value picks the entries and the pixel serves to measure distances. Each sub-data adds
  // its entry at x 1, in data order.
  const auto candidates = highlighter->getHighlightsWithXValue(1, touch.x(), touch.y());
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0]->dataIndex(), 0);  // the line
  EXPECT_EQ(candidates[0]->y(), 6);
  EXPECT_EQ(candidates[1]->dataIndex(), 1);  // the bar
  EXPECT_EQ(candidates[1]->y(), 5);

  // Bars alone are at position 0; a line set that does not highlight gives no candidate.
  auto barsOnly = CombinedChartData::create();
  barsOnly->setBarData(BarChartData::createWithDataSet(plainBars({3, 5, 1})));
  chart->setData(barsOnly);
  const auto single = std::dynamic_pointer_cast<CombinedHighlighter>(chart->highlighter())
                          ->getHighlightsWithXValue(1, touch.x(), touch.y());
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0]->dataIndex(), 0);

  auto quiet = lineAndBars();
  // The silenced line data still occupies position 0, so the bar keeps data index 1 even though it
  // is now the only candidate.
  quiet->lineData()->getDataSetByIndex(0)->setHighlightEnabled(false);
  chart->setData(quiet);
  const auto withoutLine = std::dynamic_pointer_cast<CombinedHighlighter>(chart->highlighter())
                               ->getHighlightsWithXValue(1, touch.x(), touch.y());
  ASSERT_EQ(withoutLine.size(), 1u);
  EXPECT_EQ(withoutLine[0]->dataIndex(), 1);

  // Bar data added after the data was set is highlighted per data set, without a segment.
  auto later = CombinedChartData::create();
  later->setLineData(lineData({{0, 2}, {1, 6}}));
  chart->setData(later);
  // The data is not set again after this, so the highlighter still has no bar highlighter from the
  // time it was prepared. The bars are found all the same, but the stack {3, 4} is not resolved to
  // a segment and the stack index stays -1.
  later->setBarData(BarChartData::createWithDataSet(stackedBars({{1, 2}, {3, 4}})));
  const auto perSet = std::dynamic_pointer_cast<CombinedHighlighter>(chart->highlighter())
                          ->getHighlightsWithXValue(1, touch.x(), touch.y());
  ASSERT_EQ(perSet.size(), 2u);
  EXPECT_EQ(perSet[1]->dataIndex(), 1);
  EXPECT_EQ(perSet[1]->stackIndex(), -1);
}

// The inner scope drops the test's only pointer to the chart. The highlighter must neither keep
// the chart alive nor use it afterwards, but answer with an empty list.
TEST(CombinedHighlighter, AGoneChartGivesNoCandidates) {
  std::shared_ptr<CombinedHighlighter> highlighter;
  {
    const auto chart = combinedChart();
    chart->setData(lineAndBars());
    highlighter = std::dynamic_pointer_cast<CombinedHighlighter>(chart->highlighter());
  }
  ASSERT_TRUE(highlighter);
  EXPECT_TRUE(highlighter->getHighlightsWithXValue(1, 10, 10).empty());
}

// A combined chart in a window, touched through the test driver.
class CombinedTouchTest : public ::testing::Test {
 protected:
  // The reset before and after each test keeps windows and touches of one test from reaching the
  // next. The chart already exists here, because member initializers run before SetUp.
  void SetUp() override {
    ui::ApplicationTestApi::reset();
    window = ui::Window::create(QRectF(0, 0, 375, 667));
    window->makeKeyAndVisible();
    window->addSubview(chart);
  }
  void TearDown() override { ui::ApplicationTestApi::reset(); }
  // Taps are given in window coordinates, while the chart reports points within itself. With the
  // chart placed at (0, 100), its point (50, 40) becomes (50, 140).
  QPointF screenPointOf(double x, double y) const {
    return chart->convertPointTo(chart->pixelForValuesWithX(x, y, AxisDependency::left), nullptr);
  }

  ui::TestDriver driver;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<CombinedChartView> chart = combinedChart(QRectF(0, 100, 300, 300));
};

// The bar at x 1 stacks 2 and 3, so its segments cover 0 to 2 and 2 to 5. A tap at 3 falls in the
// second, index 1. The line at 9 is 6 away from the tap and loses to the bar.
TEST_F(CombinedTouchTest, ABarSegmentComesBackWithItsDataAndStackIndex) {
  auto data = CombinedChartData::create();
  data->setLineData(lineData({{0, 9}, {1, 9}, {2, 9}}));
  data->setBarData(BarChartData::createWithDataSet(stackedBars({{1, 1}, {2, 3}, {1, 1}})));
  chart->setData(data);
  driver.tap(screenPointOf(1, 3));
  ASSERT_EQ(chart->highlighted().size(), 1u);
  const auto highlight = chart->highlighted().front();
  EXPECT_EQ(highlight->dataIndex(), 1);
  EXPECT_EQ(highlight->stackIndex(), 1);
  EXPECT_EQ(highlight->x(), 1);
}

TEST_F(CombinedTouchTest, ATapFarAboveABarSelectsNothing) {
  auto data = CombinedChartData::create();
  // The bar of 10 stretches the axis, so that a tap at y 10 above the short bar at x 1 still lies
  // within the plot.
  data->setBarData(BarChartData::createWithDataSet(plainBars({1, 1, 10})));
  chart->setData(data);
  const QPointF bar = screenPointOf(1, 1);
  const QPointF above = screenPointOf(1, 10);
  // Within reach sideways, but the bar's top lies farther than the limit.
  chart->setMaxHighlightDistance((bar.y() - above.y()) * 0.8);
  driver.tap(above);
  EXPECT_TRUE(chart->highlighted().empty());
  // Letting time pass keeps the two taps apart as separate gestures.
  driver.advance(1);
  driver.tap(screenPointOf(1, 1.5));
  EXPECT_EQ(chart->highlighted().size(), 1u);
}

}  // namespace
}  // namespace kinds_test
}  // namespace chartengine
