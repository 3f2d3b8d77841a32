/*
 * Checks BarChartView, its BarHighlighter and the path of a touch through both. The tests without
 * a window set data on a 300-point view and read back axis ranges, bar bounds and highlights; the
 * ranges are computed in setData() or notifyDataSetChanged(), so flags have to be set before
 * these. The segment search is also called directly, with a FakeChart that only serves to
 * construct the highlighter. The touch tests place the chart in a window, tap a point derived from
 * chart values and read highlighted().
 */
#include <gtest/gtest.h>

#include "chartengine/data/Highlight.h"
#include "chartengine/data/LineChartData.h"
#include "chartengine/data/LineChartDataSet.h"
#include "chartengine/kinds/bar/BarChartRenderer.h"
#include "chartengine/kinds/bar/BarChartView.h"
#include "chartengine/kinds/bar/BarHighlighter.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/rendering/YAxis.h"
#include "fake_chart.h"
#include "kinds_test_support.h"
#include "platform/ui/testing/application_test_api.h"
#include "platform/ui/testing/test_driver.h"
#include "platform/ui/views/window.h"
#include "recording.h"

namespace chartengine {
namespace kinds_test {
namespace {

std::shared_ptr<BarChartView> barChart() {
  return ui::View::create<BarChartView>(QRectF(0, 0, 300, 300));
}

// Pins the defaults that other tests here start from, such as fitBars being off, where the x axis
// runs from the first bar's centre to the last one's.
TEST(BarChartView, ANewViewInstallsTheBarRendererAndHighlighter) {
  const auto chart = barChart();
  EXPECT_TRUE(chart->isDrawValueAboveBarEnabled());
  EXPECT_FALSE(chart->isDrawBarShadowEnabled());
  EXPECT_FALSE(chart->fitBars());
  EXPECT_FALSE(chart->isHighlightFullBarEnabled());
  EXPECT_TRUE(std::dynamic_pointer_cast<BarChartRenderer>(chart->renderer()));
  EXPECT_TRUE(std::dynamic_pointer_cast<BarHighlighter>(chart->highlighter()));
  EXPECT_FALSE(chart->isHorizontalBarChart());
}

// No width is set, so the default of 0.85 applies and each end moves out by 0.425: a single bar at
// 2 gives 1.575 … 2.425. That is no longer a zero range, so the axis does not widen it to 1 … 3 as
// it does without the flag.
TEST(BarChartView, FitBarsWidensTheXRangeByHalfABar) {
  const struct {
    std::vector<double> xs;
    bool fit;
    double min;
    double max;
  } cases[] = {{{0, 4}, false, 0, 4},
               {{0, 4}, true, -0.425, 4.425},
               {{2}, true, 1.575, 2.425},
               {{2}, false, 1, 3}};  // a zero range is widened by the axis
  for (const auto& c : cases) {
    std::vector<ChartDataEntryPtr> entries;
    for (const double x : c.xs)
      entries.push_back(BarChartDataEntry::createWithX(x, 1));
    const auto chart = barChart();
    chart->setFitBars(c.fit);
    chart->setData(BarChartData::createWithDataSet(
        BarChartDataSet::createWithValues(entries, QStringLiteral("b"))));
    EXPECT_DOUBLE_EQ(chart->xAxis()->axisMinimum(), c.min);
    EXPECT_DOUBLE_EQ(chart->xAxis()->axisMaximum(), c.max);
  }

  // The flag counts from the next recomputation.
  const auto chart = barChart();
  chart->setData(BarChartData::createWithDataSet(plainBars({1, 2, 3, 4, 5})));
  chart->setFitBars(true);
  EXPECT_DOUBLE_EQ(chart->xAxis()->axisMinimum(), 0);
  chart->notifyDataSetChanged();
  EXPECT_DOUBLE_EQ(chart->xAxis()->axisMinimum(), -0.425);
}

// The corners swap roles with the sign: for y = −3 the upper edge is at 0, for y = 3 it is at the
// value. Half the width of 0.5 gives x 0.75 … 1.25 around 1. A new entry with the same x and y as
// a held one is not found, so the lookup goes by the entry object and not by its values.
TEST(BarChartView, BarBoundsSpanZeroToYAroundX) {
  const auto chart = barChart();
  const auto set = BarChartDataSet::createWithValues(
      {BarChartDataEntry::createWithX(1, -3), BarChartDataEntry::createWithX(2, 3)},
      QStringLiteral("b"));
  const auto data = BarChartData::createWithDataSet(set);
  data->setBarWidth(0.5);
  chart->setData(data);
  // The expected pixels come from the chart's own transformer once the data has set the axis
  // ranges.
  const auto transformer = chart->getTransformer(AxisDependency::left);
  const auto pixel = [&](double x, double y) { return transformer->pixelForValuesWithX(x, y); };
  expectRectNear(
      chart->getBarBounds(std::static_pointer_cast<BarChartDataEntry>(set->entryForIndex(0))),
      QRectF(pixel(0.75, 0), pixel(1.25, -3)));
  expectRectNear(
      chart->getBarBounds(std::static_pointer_cast<BarChartDataEntry>(set->entryForIndex(1))),
      QRectF(pixel(1.75, 3), pixel(2.25, 0)));
  // An entry no set holds, and data of another kind: the null rectangle.
  EXPECT_TRUE(chart->getBarBounds(BarChartDataEntry::createWithX(1, -3)).isNull());
  chart->setData(LineChartData::createWithDataSet(LineChartDataSet::createWithValues(
      {ChartDataEntry::createWithX(7, 9)}, QStringLiteral("l"))));
  EXPECT_DOUBLE_EQ(chart->xAxis()->axisMinimum(), 1);  // left as the bar data set it
  EXPECT_TRUE(
      chart->getBarBounds(std::static_pointer_cast<BarChartDataEntry>(set->entryForIndex(0)))
          .isNull());
}

// The whole output is compared, so the order of the two messages counts. A capture has to be read
// before the next one starts, as only one can be active.
TEST(BarChartView, GroupingAndTouchesWithoutDataPrintTheirLines) {
  const auto chart = barChart();
  testing::internal::CaptureStdout();
  chart->groupBarsFromX(0, 0.1, 0.05);
  EXPECT_FALSE(chart->getHighlightByTouchPoint(QPointF(10, 10)));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "You need to set data for the chart before grouping bars.\n"
            "Can't select by touch. No data set.\n");

  // One set: the bar data's own line, and the chart still recomputes.
  chart->setData(BarChartData::createWithDataSet(plainBars({1, 2})));
  // The data spans only 0 … 1; the fixed maximum has to survive the recomputation, which leaves a
  // range of 0 … 9.
  chart->xAxis()->setAxisMaximum(9);
  testing::internal::CaptureStdout();
  chart->groupBarsFromX(0, 0.1, 0.05);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "BarData needs to hold at least 2 BarDataSets to allow grouping.\n");
  EXPECT_DOUBLE_EQ(chart->xAxis()->axisRange(), 9);
}

// A group is 2 × (0.4 + 0.05) + 0.1 = 1 wide. The first centre is 0.05 + 0.025 + 0.2 = 0.275, and
// the last is one group and one bar step further, 0.275 + 1 + 0.45 = 1.725. With fitBars off the
// axis ends at these centres.
TEST(BarChartView, GroupedSetsMoveTheAxisWithThem) {
  const auto chart = barChart();
  const auto data = BarChartData::createWithDataSets({plainBars({1, 2}), plainBars({3, 4})});
  data->setBarWidth(0.4);
  chart->setData(data);
  chart->groupBarsFromX(0, 0.1, 0.05);
  EXPECT_NEAR(chart->xAxis()->axisMinimum(), 0.275, 1e-12);
  EXPECT_NEAR(chart->xAxis()->axisMaximum(), 1.725, 1e-12);
}

TEST(BarChartView, HighlightingByValueNamesTheStackSegment) {
  const auto chart = barChart();
  chart->setData(BarChartData::createWithDataSet(stackedBars({{1, 2}, {3, 4}})));
  chart->highlightValueWithX(1.0, qint64{0}, qint64{1});
  ASSERT_EQ(chart->highlighted().size(), 1u);
  EXPECT_EQ(chart->highlighted().front()->stackIndex(), 1);
  EXPECT_EQ(chart->highlighted().front()->x(), 1);
  chart->highlightValueWithX(1.0, qint64{3}, qint64{1});  // no such set: cleared
  EXPECT_TRUE(chart->highlighted().empty());
}

// A range holds the values above its lower end, up to and including its upper end. {1, 2, 3} gives
// 0 … 1, 1 … 3 and 3 … 6; {−1, −2, 3} gives −3 … −2, −2 … 0 and 0 … 3. A value in no range yields
// the last index if it lies above the last range and 0 otherwise, which covers values below every
// range as well as gaps.
TEST(BarHighlighter, TheClosestStackIndex) {
  const auto chart =
      std::make_shared<FakeChart>(QSizeF(100, 100), QRectF(0, 0, 100, 100), 0, 1, 0, 1);
  BarHighlighter highlighter(chart);
  // Takes the ranges from an entry, so the cases also depend on how it lays out negative segments.
  const auto ranges = [](std::vector<double> values) {
    return BarChartDataEntry::createWithX(0, std::move(values))->ranges();
  };
  const struct {
    std::vector<double> values;
    double value;
    qint64 index;
  } cases[] = {
      {{1, 2, 3}, 2, 1},   {{1, 2, 3}, 1, 0},  // the upper end belongs to the range
      {{1, 2, 3}, 0, 0},   {{1, 2, 3}, 9, 2},  // below and above every range
      {{1, 2, 3}, -1, 0},  {{-1, -2, 3}, -2.5, 0}, {{-1, -2, 3}, -1, 1}, {{-1, -2, 3}, 2, 2},
      {{-1, -2, 3}, 5, 2}, {{-1, -2, 3}, -5, 0},   {{-1, -2, 3}, -3, 0},  // the lower end is not
      {{1, 3}, 1.5, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(highlighter.getClosestStackIndexWithRanges(ranges(c.values), c.value), c.index)
        << testing::PrintToString(c.values) << " " << c.value;
  // A gap between ranges (ranges need not touch).
  const std::optional<std::vector<Range>> gapped{{Range(0, 1), Range(2, 3)}};
  EXPECT_EQ(highlighter.getClosestStackIndexWithRanges(gapped, 1.5), 0);
  // Absent and empty ranges both give 0, so a result of 0 does not prove that there is a segment.
  EXPECT_EQ(highlighter.getClosestStackIndexWithRanges(std::nullopt, 1), 0);
  EXPECT_EQ(highlighter.getClosestStackIndexWithRanges(std::vector<Range>{}, 1), 0);
}

// Bar charts in a window, touched through the test driver.
class BarTouchTest : public ::testing::Test {
 protected:
  // The application state outlives a test, so it is reset both before and after, keeping one
  // test's window away from the next.
  void SetUp() override {
    ui::ApplicationTestApi::reset();
    window = ui::Window::create(QRectF(0, 0, 375, 667));
    window->makeKeyAndVisible();
    window->addSubview(chart);
  }
  void TearDown() override { ui::ApplicationTestApi::reset(); }

  // To be called after setData(), because the mapping uses the current axis ranges. The conversion
  // adds the chart's offset in the window, 100 points down; without it a tap would land too high.
  QPointF screenPointOf(double x, double y) const {
    return chart->convertPointTo(chart->pixelForValuesWithX(x, y, AxisDependency::left), nullptr);
  }

  ui::TestDriver driver;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<BarChartView> chart = ui::View::create<BarChartView>(QRectF(0, 100, 300, 300));
};

// The bar is chosen by x and not by its height: 2.1 is closest to 2, whose value is 3, although
// the tap lies just under the axis maximum. A plain bar has no segment, hence the stack index −1.
TEST_F(BarTouchTest, ATapFarAboveABarStillSelectsIt) {
  chart->setData(BarChartData::createWithDataSet(plainBars({1, 2, 3, 4, 5})));
  driver.tap(screenPointOf(2.1, chart->leftAxis()->axisMaximum() - 0.05));
  ASSERT_EQ(chart->highlighted().size(), 1u);
  const auto highlight = chart->highlighted().front();
  EXPECT_EQ(highlight->x(), 2);
  EXPECT_EQ(highlight->y(), 3);
  EXPECT_EQ(highlight->stackIndex(), -1);
  EXPECT_EQ(highlight->dataIndex(), -1);
}

// The segments of {2, 3} cover 0 … 2 and 2 … 5, so a tap at 3.5 falls into index 1.
TEST_F(BarTouchTest, ATapOnAStackSegmentNamesIt) {
  chart->setData(BarChartData::createWithDataSet(stackedBars({{2, 3}, {2, 3}, {1, 1}})));
  driver.tap(screenPointOf(1, 3.5));
  ASSERT_EQ(chart->highlighted().size(), 1u);
  const auto highlight = chart->highlighted().front();
  EXPECT_EQ(highlight->x(), 1);
  EXPECT_EQ(highlight->y(), 5);  // the whole stack's sum
  EXPECT_EQ(highlight->stackIndex(), 1);
  EXPECT_EQ(highlight->dataIndex(), 0);
  // Its pixel is the top of the touched segment.
  const QPointF top = chart->pixelForValuesWithX(1, 5, AxisDependency::left);
  EXPECT_NEAR(highlight->yPx(), top.y(), 1e-9);
}

}  // namespace
}  // namespace kinds_test
}  // namespace chartengine
