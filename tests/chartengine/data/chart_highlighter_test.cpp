/*
 * Checks how ChartHighlighter turns a touch in pixels into the entry to highlight, together with
 * the small value types Highlight and ChartRange. FakeChart supplies linear conversions between
 * values and pixels, so the place of an entry and its distance from a touch can be worked out by
 * hand. The usual path is to put data sets into the fake chart, call getHighlightWithX with a
 * pixel position, and read the data set index or axis of the result. The last tests build
 * Highlight and ChartRange objects directly and need no chart.
 */
#include <gtest/gtest.h>

#include <limits>

#include "chartengine/data/ChartData.h"
#include "chartengine/data/ChartDataSet.h"
#include "chartengine/data/ChartHighlighter.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/data/LineChartDataProvider.h"
#include "chartengine/data/Range.h"
#include "test_helpers.h"

namespace chartengine {
namespace {

using chartdata_test::points;

// A chart whose left axis maps (x, y) to (10x, 1000 - 10y) and whose right axis to
// (10x, 1000 - 5y).
class FakeChart : public LineChartDataProvider {
 public:
  double chartXMin() const override { return 0; }
  double chartXMax() const override { return 100; }
  double chartYMin() const override { return 0; }
  double chartYMax() const override { return 100; }
  double maxHighlightDistance() const override { return maxDistance; }
  double xRange() const override { return 100; }
  QPointF centerOffsets() const override { return QPointF(); }
  std::shared_ptr<ChartData> data() const override { return chartData; }
  qint64 maxVisibleCount() const override { return 100; }
  std::shared_ptr<Transformer> getTransformer(AxisDependency) const override { return nullptr; }
  bool isInverted(AxisDependency) const override { return false; }
  double lowestVisibleX() const override { return 0; }
  double highestVisibleX() const override { return 100; }
  // Inverts pixelForValuesWithX for the same axis: pixel (60, 850) gives (6, 15) on the left axis
  // and (6, 30) on the right.
  QPointF valueForTouchPointWithPt(QPointF point, AxisDependency axis) const override {
    return QPointF(point.x() / 10, (1000 - point.y()) / scaleOf(axis));
  }
  QPointF pixelForValuesWithX(double x, double y, AxisDependency axis) const override {
    return QPointF(x * 10, 1000 - y * scaleOf(axis));
  }
  std::shared_ptr<LineChartData> lineData() const override { return nullptr; }
  std::shared_ptr<YAxis> getAxis(AxisDependency) const override { return nullptr; }

  // Stays null until a test assigns it, which is the state NoHighlightWithoutDataOrChart starts
  // from.
  std::shared_ptr<ChartData> chartData;
  // The nearest-entry test measures against these 500 pixels, so another default would shift its
  // boundary touches.
  double maxDistance = 500;

 private:
  static double scaleOf(AxisDependency axis) { return axis == AxisDependency::left ? 10 : 5; }
};

// A chart without x/y axes: it cannot convert touches.
class PlainChart : public ChartDataProvider {
 public:
  double chartXMin() const override { return 0; }
  double chartXMax() const override { return 0; }
  double chartYMin() const override { return 0; }
  double chartYMax() const override { return 0; }
  double maxHighlightDistance() const override { return 500; }
  double xRange() const override { return 0; }
  QPointF centerOffsets() const override { return QPointF(); }
  std::shared_ptr<ChartData> data() const override { return nullptr; }
  qint64 maxVisibleCount() const override { return 0; }
};

// Builds a data set from (x, y) pairs and ties it to one axis, which decides the scale FakeChart
// places its entries with.
std::shared_ptr<ChartDataSet> setOn(AxisDependency axis,
                                    const std::vector<std::pair<double, double>>& xy) {
  auto set = ChartDataSet::createWithValues(points(xy));
  set->setAxisDependency(axis);
  return set;
}

// The fixture holds the owning pointer to the chart, since the highlighter does not keep it alive.
// The chart must also be declared first: members are initialised in declaration order, and the
// highlighter is built from it.
struct HighlighterFixture : testing::Test {
  std::shared_ptr<FakeChart> chart = std::make_shared<FakeChart>();
  ChartHighlighter highlighter{chart};
};

TEST_F(HighlighterFixture, SelectsTheNearestEntryOnlyWithinTheMaximumDistance) {
  chart->chartData = ChartData::createWithDataSet(setOn(AxisDependency::left, {{0, 0}, {10, 0}}));
  // The entry (10, 0) lies at (100, 1000).
  const auto near = highlighter.getHighlightWithX(100, 500.1);
  // The touch is 1000 - 500.1 = 499.9 pixels from the entry, just inside the limit of 500.
  ASSERT_TRUE(near);
  EXPECT_EQ(near->x(), 10);
  EXPECT_EQ(near->y(), 0);
  EXPECT_EQ(near->xPx(), 100);
  EXPECT_EQ(near->yPx(), 1000);
  EXPECT_EQ(near->dataSetIndex(), 0);
  // -1 marks an index that does not apply: no part of a combined chart and no stack.
  EXPECT_EQ(near->dataIndex(), -1);
  EXPECT_EQ(near->stackIndex(), -1);
  EXPECT_FALSE(near->isStacked());
  EXPECT_EQ(near->drawX(), 0);
  EXPECT_EQ(near->drawY(), 0);

  // At y 500 the distance is exactly 500 and at y 400 it is 600, so both touches find nothing.
  EXPECT_FALSE(highlighter.getHighlightWithX(100, 500)) << "exactly at the distance is too far";
  EXPECT_FALSE(highlighter.getHighlightWithX(100, 400));
}

TEST_F(HighlighterFixture, EqualDistancesGoToTheLowerDataSetIndex) {
  const auto first = setOn(AxisDependency::left, {{5, 10}});
  const auto second = setOn(AxisDependency::left, {{5, 30}});
  // The order given here fixes the data set indexes, so swapping the sets would make the other
  // entry win the tie.
  chart->chartData = ChartData::createWithDataSets({first, second});
  // (50, 900) and (50, 700): a touch at (50, 800) is 100 points from both.
  const auto high = highlighter.getHighlightWithX(50, 800);
  ASSERT_TRUE(high);
  EXPECT_EQ(high->dataSetIndex(), 0);
}

TEST_F(HighlighterFixture, TheSideNearestInHeightWinsEvenOverANearerPoint) {
  struct Case {
    const char* name;
    double touchX, touchY;
    qint64 expectedSet;
  };
  // Left candidate at (50, 900), right candidate at (60, 850) (x 6, y 30 on the right axis).
  chart->chartData = ChartData::createWithDataSets(
      {setOn(AxisDependency::left, {{5, 10}}), setOn(AxisDependency::right, {{6, 30}})});
  // The touch (90, 878) is 22 pixels in height from left and 28 from right, yet about 45.7 against
  // 41.0 in a straight line, so left wins on height alone. The touch (50, 860) is 40 against 10.
  // The touch (50, 875) is 25 from both, and the tie goes right although left is nearer in a
  // straight line (25 against about 26.9).
  const Case cases[] = {
      {"left lies nearer in height, right nearer in a straight line", 90, 878, 0},
      {"right lies nearer in height", 50, 860, 1},
      {"equal heights choose the right side", 50, 875, 1},
  };
  for (const Case& c : cases) {
    const auto high = highlighter.getHighlightWithX(c.touchX, c.touchY);
    ASSERT_TRUE(high) << c.name;
    EXPECT_EQ(high->dataSetIndex(), c.expectedSet) << c.name;
  }
}

TEST_F(HighlighterFixture, OnlyRightCandidatesMakeTheLeftDistanceTheLargestDouble) {
  chart->chartData = ChartData::createWithDataSet(setOn(AxisDependency::right, {{5, 10}}));
  const auto candidates = highlighter.getHighlightsWithXValue(5, 0, 0);
  // With no left candidate there is no distance to take a minimum of. The largest double stands
  // for that, so a real distance on the right is smaller and the right side is chosen.
  EXPECT_EQ(highlighter.getMinimumDistance(candidates, 0, AxisDependency::left),
            std::numeric_limits<double>::max());
  const auto high = highlighter.getHighlightWithX(50, 950);
  ASSERT_TRUE(high);
  EXPECT_EQ(high->axis(), AxisDependency::right);
}

TEST_F(HighlighterFixture, DisabledSetsGiveNoCandidateHiddenOnesDo) {
  const auto disabled = setOn(AxisDependency::left, {{5, 10}});
  disabled->setHighlightEnabled(false);
  const auto hidden = setOn(AxisDependency::left, {{5, 20}});
  hidden->setVisible(false);
  chart->chartData = ChartData::createWithDataSets({disabled, hidden});
  const auto candidates = highlighter.getHighlightsWithXValue(5, 0, 0);
  ASSERT_EQ(candidates.size(), 1u);
  // The index is the set's position in the chart data, not in the candidate list: the hidden set
  // is candidate 0 but data set 1.
  EXPECT_EQ(candidates[0]->dataSetIndex(), 1);
}

TEST_F(HighlighterFixture, WithoutClosestSideBothSidesCompete) {
  chart->chartData = ChartData::createWithDataSets(
      {setOn(AxisDependency::left, {{5, 10}}), setOn(AxisDependency::right, {{6, 30}})});
  const auto candidates = highlighter.getHighlightsWithXValue(5, 0, 0);
  // With nullopt as the side, both candidates are compared. The right one at (60, 850) is about
  // 1.4 pixels from (61, 851), the left one at (50, 900) about 50.
  const auto any = highlighter.closestHighlightByPixel(candidates, 61, 851, std::nullopt, 500);
  ASSERT_TRUE(any);
  EXPECT_EQ(any->axis(), AxisDependency::right);
  // A limit of 1 pixel is below that 1.4, so no candidate is left.
  EXPECT_FALSE(highlighter.closestHighlightByPixel(candidates, 61, 851, std::nullopt, 1));
}

TEST(ChartHighlighterTest, NoHighlightWithoutDataOrChart) {
  auto chart = std::make_shared<FakeChart>();
  ChartHighlighter highlighter(chart);
  // The chart exists but its data is null, and the lookup has to end without a highlight.
  EXPECT_FALSE(highlighter.getHighlightWithX(10, 10));
  EXPECT_FALSE(highlighter.data());

  chart->chartData = ChartData::createWithDataSet(setOn(AxisDependency::left, {{1, 1}}));
  // (1, 1) lies at (10, 990) on the left axis, so the touch hits it exactly. The same touch
  // failing further down is then due to the lost chart.
  EXPECT_TRUE(highlighter.getHighlightWithX(10, 990));
  // Drops the last owning pointer, which destroys the chart.
  chart.reset();
  EXPECT_FALSE(highlighter.chart()) << "the chart is not owned";
  EXPECT_FALSE(highlighter.getHighlightWithX(10, 990));
  EXPECT_EQ(highlighter.getValsForTouchWithX(10, 990), QPointF(0, 0));

  auto plain = std::make_shared<PlainChart>();
  // PlainChart implements ChartDataProvider only and has no conversion methods. Touch values fall
  // back to (0, 0), and no highlight is built even from a set with an entry at the requested x of
  // 1.
  ChartHighlighter onPlainChart(plain);
  EXPECT_EQ(onPlainChart.getValsForTouchWithX(10, 990), QPointF(0, 0));
  EXPECT_FALSE(onPlainChart.buildHighlightWithDataSet(setOn(AxisDependency::left, {{1, 1}}), 0, 1,
                                                      ChartDataSetRounding::closest));
}

TEST(HighlightTest, EqualityIgnoresPositionsAxisAndDrawPoint) {
  const Highlight a(1, 2, 10, 20, 0, AxisDependency::left);
  Highlight b(1, 2, 99, 98, 0, AxisDependency::right);
  b.setDrawWithPt(QPointF(5, 6));
  EXPECT_TRUE(a.isEqual(&b));
  // Moving from -1 to 3 is enough to break equality, so dataIndex takes part in it.
  b.setDataIndex(3);
  EXPECT_FALSE(a.isEqual(&b));
  EXPECT_FALSE(a.isEqual(nullptr));

  const Highlight blank;
  EXPECT_FALSE(blank.isEqual(&blank)) << "a NaN x equals nothing";
  EXPECT_TRUE(blank == blank) << "but the operator knows the same object";

  // The third argument is the stack index: -1 means none, while 0 already counts as stacked.
  EXPECT_FALSE(Highlight(1, 0, -1).isStacked());
  EXPECT_TRUE(Highlight(1, 0, 0).isStacked());
  // The form with one more index leaves dataIndex at 0, the shorter one at -1.
  EXPECT_EQ(Highlight(1, 2, 3, 4, 0, 2, AxisDependency::left).dataIndex(), 0);
  EXPECT_EQ(Highlight(1, 2, 3, 4, 0, AxisDependency::left).dataIndex(), -1);
}

TEST(HighlightTest, Description) {
  // No y is given, so it stays NaN and prints as nan; the 2 is the data set index.
  EXPECT_EQ(Highlight(1.5, 2).description(),
            QStringLiteral("Highlight, x: 1.5, y: nan, dataIndex (combined charts): -1, "
                           "dataSetIndex: 2, stackIndex (only stacked barentry): -1"));
}

TEST(RangeTest, HalfOpenComparisons) {
  struct Case {
    double from, to, value;
    bool contains, larger, smaller;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The lower bound is excluded and the upper one included, so 1 in 1..3 is neither contained nor
  // larger nor smaller, while 3 is contained. The reversed range 5..1 does not contain 3, which is
  // both larger than its end 1 and smaller than its start 5. NaN fails all three comparisons.
  const Case cases[] = {
      {1, 3, 1, false, false, false},  {1, 3, 2, true, false, false},
      {1, 3, 3, true, false, false},   {1, 3, 3.5, false, true, false},
      {1, 3, 0.5, false, false, true}, {5, 1, 3, false, true, true},
      {2, 2, 2, false, false, false},  {1, 3, nan, false, false, false},
  };
  for (const Case& c : cases) {
    const ChartRange range(c.from, c.to);
    EXPECT_EQ(range.contains(c.value), c.contains) << c.from << ".." << c.to << " " << c.value;
    EXPECT_EQ(range.isLarger(c.value), c.larger) << c.from << ".." << c.to << " " << c.value;
    EXPECT_EQ(range.isSmaller(c.value), c.smaller) << c.from << ".." << c.to << " " << c.value;
  }
}

}  // namespace
}  // namespace chartengine
