/*
 * Checks a radar chart view from the outside: its default styling and helpers, then the geometry
 * that maps angles to spokes and values to distances. The geometry tests set frames, axis ranges
 * or label widths by hand and then read the derived figure, so a failure points at one formula.
 * Tests that need spokes build their chart from plain value lists; the others use a view without
 * data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chartengine/kinds/radar/RadarChartRenderer.h"
#include "chartengine/kinds/radar/RadarHighlighter.h"
#include "chartengine/kinds/radar/XAxisRendererRadarChart.h"
#include "chartengine/kinds/radar/YAxisRendererRadarChart.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "radar_test_support.h"

namespace chartengine {
namespace circular_test {
namespace {

TEST(RadarChartViewTest, Defaults) {
  const auto chart = ui::View::create<RadarChartView>(QRectF(0, 0, 300, 300));
  EXPECT_EQ(chart->webLineWidth(), 1.5);
  EXPECT_EQ(chart->innerWebLineWidth(), 0.75);
  EXPECT_EQ(*chart->webColor(), QColor(122, 122, 122));
  EXPECT_EQ(*chart->innerWebColor(), QColor(122, 122, 122));
  EXPECT_NE(chart->webColor(), chart->innerWebColor()) << "two colour objects";
  EXPECT_DOUBLE_EQ(chart->webAlpha(), 150.0 / 255.0);
  EXPECT_TRUE(chart->drawWeb());
  EXPECT_EQ(chart->skipWebLineCount(), 0);
  chart->setSkipWebLineCount(-3);
  EXPECT_EQ(chart->skipWebLineCount(), 0);
  EXPECT_TRUE(chart->yAxis());
  EXPECT_EQ(chart->yAxis()->axisDependency(), AxisDependency::left);
  EXPECT_TRUE(std::dynamic_pointer_cast<RadarChartRenderer>(chart->renderer()));
  EXPECT_TRUE(std::dynamic_pointer_cast<RadarHighlighter>(chart->highlighter()));
  EXPECT_TRUE(chart->yAxisRenderer());
  EXPECT_TRUE(chart->xAxisRenderer());

  // With no entries there is no finite slice, yet asking for an index must still give an answer.
  EXPECT_EQ(chart->sliceAngle(), std::numeric_limits<double>::infinity()) << "without data";
  EXPECT_EQ(chart->indexForAngle(100), 0);
}

TEST(RadarChartViewTest, TheSpokeUnderAnAngleCoversHalfASliceEitherSide) {
  const auto chart = radarChart({radarValues({1, 2, 3, 4, 5})});
  // Five spokes, 360 / 5 = 72, with spoke 0 at 270 degrees. 305 is 35 past it, inside the half
  // slice of 36; 307 is 37 past and goes to spoke 1. 90 lies 180 past, exactly between spokes 2
  // and 3, and the tie goes to 3.
  EXPECT_EQ(chart->sliceAngle(), 72);
  const struct {
    double angle;
    qint64 index;
  } cases[] = {{270, 0}, {305, 0}, {307, 1}, {269, 0}, {210, 4}, {90, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(chart->indexForAngle(c.angle), c.index) << c.angle;
}

TEST(RadarChartViewTest, TheRadiusIsHalfTheShorterSideAndTheFactorSpreadsTheRangeOverIt) {
  const auto chart = ui::View::create<RadarChartView>(QRectF(0, 0, 300, 210));
  chart->legend()->setEnabled(false);
  chart->xAxis()->setEnabled(false);
  chart->calculateOffsets();
  // Even without labels and legend the base offset of 10 comes off the bottom, so the height falls
  // from 210 to 200 and the radius is 200 / 2.
  ASSERT_EQ(chart->viewPortHandler()->contentRect(), QRectF(0, 0, 300, 200));
  EXPECT_EQ(chart->radius(), 100);
  chart->yAxis()->setAxisRange(50);
  EXPECT_EQ(chart->factor(), 2);
  chart->yAxis()->setAxisRange(0);
  EXPECT_EQ(chart->factor(), 0) << "no range to spread";
}

TEST(RadarChartViewTest, OffsetsMakeRoomForTheCategoryLabelsAndTheLegend) {
  const auto chart = ui::View::create<RadarChartView>(QRectF(0, 0, 300, 300));
  chart->xAxis()->setEnabled(false);
  EXPECT_EQ(chart->requiredBaseOffset(), 10);
  chart->xAxis()->setEnabled(true);
  chart->xAxis()->setDrawLabelsEnabled(false);
  EXPECT_EQ(chart->requiredBaseOffset(), 10);
  chart->xAxis()->setDrawLabelsEnabled(true);
  chart->xAxis()->setLabelRotatedWidth(37);
  // The label width replaces the fallback of 10 only while the axis is enabled and draws its
  // labels.
  EXPECT_EQ(chart->requiredBaseOffset(), 37);

  chart->legend()->setFont(chartSystemFont(12));
  // Four times the legend's font size: 4 × 12.
  EXPECT_NEAR(chart->requiredLegendOffset(), 48, 1e-9);

  chart->legend()->setEnabled(false);
  chart->calculateOffsets();
  EXPECT_EQ(chart->viewPortHandler()->offsetLeft(), 37) << "never nearer than a label's width";
  EXPECT_EQ(chart->viewPortHandler()->offsetBottom(), 37);
}

TEST(RadarChartViewTest, DataSetsOfDifferentLengthsShareTheLongestOnesSpokes) {
  const auto chart =
      radarChart({radarValues({10, 20, 30, 40}), radarValues({5, 15, 25, 35, 45, 55})});
  EXPECT_EQ(chart->sliceAngle(), 60);
  EXPECT_EQ(chart->xAxis()->axisMinimum(), 0);
  // The maximum is the number of spokes, not the last index, which is 5.
  EXPECT_EQ(chart->xAxis()->axisMaximum(), 6);
  // The radial axis ends on its outermost label, so the web's radius is the view's.
  EXPECT_EQ(chart->chartYMin(), 0);
  EXPECT_EQ(chart->chartYMax(), 100);
  EXPECT_EQ(chart->yRange(), 100);
  EXPECT_DOUBLE_EQ(chart->yRange() * chart->factor(), chart->radius());
}

}  // namespace
}  // namespace circular_test
}  // namespace chartengine
