/*
 * Checks the chart view as a whole: how it reserves room around the content, how data reaches the
 * axes, and how zoom, resizing and flags act on the handler and the recognisers. Many tests start
 * from a chart stripped of legend, axes and labels, then switch on one part and read the resulting
 * insets from the view port handler. Changes to layout settings are followed by calculateOffsets
 * before the insets are read. Where pixels are compared, the chart is 300 by 200 with a floor of
 * 10 on each side, so the content is 280 by 180.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chart_test_support.h"
#include "chartengine/data/CandleChartData.h"
#include "chartengine/data/CandleChartDataEntry.h"
#include "chartengine/data/CandleChartDataSet.h"
#include "chartengine/rendering/CandleStickChartRenderer.h"
#include "chartengine/rendering/Legend.h"
#include "chartengine/rendering/LegendRenderer.h"
#include "chartengine/rendering/LineChartRenderer.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/rendering/XAxisRenderer.h"
#include "chartengine/rendering/YAxis.h"
#include "chartengine/rendering/YAxisRenderer.h"
#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "chartengine/views/CandleStickChartView.h"
#include "platform/ui/gestures/pan_gesture_recognizer.h"
#include "platform/ui/gestures/pinch_gesture_recognizer.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"

namespace chartengine {
namespace {

using chartviews_test::lineChart;
using chartviews_test::lineData;
using chartviews_test::lineSet;
using chartviews_test::rampData;

// A 300 × 200 line chart whose legend, y axes and x labels take no room.
std::shared_ptr<LineChartView> bareChart() {
  auto chart = lineChart(QRectF(0, 0, 300, 200));
  chart->legend()->setEnabled(false);
  chart->leftAxis()->setEnabled(false);
  chart->rightAxis()->setEnabled(false);
  chart->xAxis()->setDrawLabelsEnabled(false);
  return chart;
}

struct Insets {
  double left, top, right, bottom;
};

Insets insetsOf(const LineChartView& chart) {
  // Read from the handler, which holds the offsets that the layout really ended with, rather than
  // from the chart's own settings.
  const auto handler = chart.viewPortHandler();
  return {handler->offsetLeft(), handler->offsetTop(), handler->offsetRight(),
          handler->offsetBottom()};
}

// The name is printed with a failure, as many calls with different settings share these four
// checks.
void expectInsets(const LineChartView& chart, Insets expected, const char* name) {
  const Insets got = insetsOf(chart);
  EXPECT_DOUBLE_EQ(got.left, expected.left) << name;
  EXPECT_DOUBLE_EQ(got.top, expected.top) << name;
  EXPECT_DOUBLE_EQ(got.right, expected.right) << name;
  EXPECT_DOUBLE_EQ(got.bottom, expected.bottom) << name;
}

TEST(BarLineChartTest, ANewViewHasTheDefaultsAndItsRecognisers) {
  const auto chart = lineChart();
  EXPECT_EQ(chart->maxVisibleCount(), 100);
  EXPECT_EQ(chart->minOffset(), 10);
  EXPECT_EQ(chart->borderLineWidth(), 1);
  EXPECT_EQ(*chart->gridBackgroundColor(), QColor(240, 240, 240));
  EXPECT_EQ(*chart->borderColor(), QColor(Qt::black));
  EXPECT_FALSE(chart->isDrawGridBackgroundEnabled());
  EXPECT_FALSE(chart->isDrawBordersEnabled());
  EXPECT_FALSE(chart->keepPositionOnRotation());
  EXPECT_TRUE(chart->isHighlightPerDragEnabled());
  EXPECT_TRUE(chart->isDragEnabled());
  EXPECT_TRUE(chart->isScaleXEnabled());
  EXPECT_TRUE(chart->isScaleYEnabled());
  EXPECT_TRUE(chart->isDoubleTapToZoomEnabled());
  EXPECT_FALSE(chart->isPinchZoomEnabled());
  EXPECT_FALSE(chart->isAutoScaleMinMaxEnabled());

  ASSERT_EQ(chart->gestureRecognizers().size(), 4u);
  // This includes the pinch recogniser although pinch zoom is off, because scaling in x and y is
  // on.
  for (const auto& recognizer : chart->gestureRecognizers())
    EXPECT_TRUE(recognizer->isEnabled());
  EXPECT_EQ(chart->doubleTapGestureRecognizer()->numberOfTapsRequired(), 2);
  // The delegate is a weak pointer to the chart itself; the cast is needed to compare it as the
  // same interface type.
  EXPECT_EQ(chart->panGestureRecognizer()->delegate().lock(),
            std::dynamic_pointer_cast<ui::GestureRecognizerDelegate>(chart));
  EXPECT_EQ(chart->pinchGestureRecognizer()->delegate().lock(),
            std::dynamic_pointer_cast<ui::GestureRecognizerDelegate>(chart));
  EXPECT_FALSE(chart->tapGestureRecognizer()->delegate().lock());

  EXPECT_NE(chart->leftAxisTransformer(), chart->rightAxisTransformer());
  // Both y axes have their own transformer, and the x axis borrows the left one, so x positions
  // follow the left side's matrices.
  EXPECT_EQ(chart->xAxisRenderer()->transformer(), chart->leftAxisTransformer());
  EXPECT_EQ(chart->getAxis(AxisDependency::right), chart->rightAxis());
  EXPECT_EQ(chart->getTransformer(AxisDependency::right), chart->rightAxisTransformer());
  EXPECT_EQ(chart->leftAxis()->axisDependency(), AxisDependency::left);
  EXPECT_EQ(chart->rightAxis()->axisDependency(), AxisDependency::right);
}

TEST(BarLineChartTest, MinOffsetIsAFloorNotAnAddition) {
  auto chart = bareChart();
  chart->calculateOffsets();
  expectInsets(*chart, {10, 10, 10, 10}, "nothing takes room");
  // Each side is the larger of the room needed and the minimum: 4 stays at 10, and 25 gives 25,
  // not 35.
  chart->setExtraLeftOffset(4);
  chart->calculateOffsets();
  expectInsets(*chart, {10, 10, 10, 10}, "extra offset below the floor");
  chart->setExtraLeftOffset(25);
  chart->calculateOffsets();
  expectInsets(*chart, {25, 10, 10, 10}, "extra offset above the floor");
}

TEST(BarLineChartTest, AxisLabelsTakeTheirRoom) {
  auto chart = bareChart();
  chart->leftAxis()->setEnabled(true);
  // Fixes the width at a number that does not depend on the font, well above the floor of 10.
  chart->leftAxis()->setMinWidth(42);
  chart->calculateOffsets();
  expectInsets(*chart, {42, 10, 10, 10}, "left axis 42 wide");
  // The axis is still enabled, but labels drawn over the content need no room, so the left side
  // falls back to the floor.
  chart->leftAxis()->setLabelPosition(YAxis::LabelPosition::insideChart);
  chart->calculateOffsets();
  expectInsets(*chart, {10, 10, 10, 10}, "labels inside the chart");

  const auto x = chart->xAxis();
  x->setDrawLabelsEnabled(true);
  x->setLabelRotatedHeight(12);
  x->setYOffset(5);
  // Labels outside the content reserve their height plus the y offset, 12 + 5 = 17, on each side
  // they are drawn on; topAndBottom reserves it twice and the inside positions not at all.
  const std::pair<XAxis::LabelPosition, Insets> cases[] = {
      {XAxis::LabelPosition::bottom, {10, 10, 10, 17}},
      {XAxis::LabelPosition::top, {10, 17, 10, 10}},
      {XAxis::LabelPosition::topAndBottom, {10, 17, 10, 17}},
      {XAxis::LabelPosition::topInside, {10, 10, 10, 10}},
      {XAxis::LabelPosition::bottomInside, {10, 10, 10, 10}},
  };
  for (const auto& [position, insets] : cases) {
    x->setLabelPosition(position);
    chart->calculateOffsets();
    expectInsets(*chart, insets, "x labels");
  }
}

TEST(BarLineChartTest, TheLegendTakesItsShareBesideTheContent) {
  auto chart = bareChart();
  const auto legend = chart->legend();
  legend->setEnabled(true);
  legend->setOrientation(Legend::Orientation::vertical);
  legend->setHorizontalAlignment(Legend::HorizontalAlignment::right);
  legend->setNeededWidth(120);
  // The share caps the width: 300 * 0.25 = 75 is less than the needed 120, and the x offset of 5
  // brings the right side to 80.
  legend->setMaxSizePercent(0.25);
  legend->setXOffset(5);
  chart->calculateOffsets();
  expectInsets(*chart, {10, 10, 80, 10}, "vertical legend on the right");

  legend->setDrawInside(true);
  chart->calculateOffsets();
  expectInsets(*chart, {10, 10, 10, 10}, "legend drawn inside");
  legend->setDrawInside(false);
  legend->setEnabled(false);
  chart->calculateOffsets();
  expectInsets(*chart, {10, 10, 10, 10}, "legend disabled");
  legend->setEnabled(true);
  legend->setOrientation(Legend::Orientation::horizontal);
  // A horizontal legend takes room only at the top or bottom, so in the middle it reserves
  // nothing.
  legend->setVerticalAlignment(Legend::VerticalAlignment::center);
  chart->calculateOffsets();
  expectInsets(*chart, {10, 10, 10, 10}, "horizontal legend in the middle");

  // A bottom legend over bottom x labels reserves the label height twice.
  legend->setVerticalAlignment(Legend::VerticalAlignment::bottom);
  legend->setNeededHeight(20);
  legend->setYOffset(3);
  const auto x = chart->xAxis();
  x->setDrawLabelsEnabled(true);
  x->setLabelPosition(XAxis::LabelPosition::bottom);
  x->setLabelRotatedHeight(12);
  chart->setExtraBottomOffset(2);
  chart->calculateOffsets();
  // Legend 20 plus its y offset 3, the label height 12 twice, the x axis's own y offset 4 and the
  // extra 2 make 53. The share does not cap the legend here, as 200 * 0.25 = 50 is more than 20.
  expectInsets(*chart, {10, 10, 10, 20 + 3 + 12 + 12 + 4 + 2}, "bottom legend");
}

TEST(BarLineChartTest, FixedOffsetsAreKeptWhileTheMatricesFollowTheAxes) {
  auto chart = bareChart();
  // The content becomes 300 - 20 - 30 = 250 wide and 200 - 10 - 40 = 150 high, and the floor of 10
  // no longer decides anything.
  chart->setViewPortOffsetsWithLeft(20, 10, 30, 40);
  EXPECT_EQ(chart->contentRect(), QRectF(20, 10, 250, 150));
  chart->xAxis()->calculateWithMin(0, 10);
  // With fixed offsets this leaves the rectangle alone but still has to prepare the matrices
  // again, or the new axis range would not reach the conversion: x 10 now lies on the right edge,
  // 20 + 250 = 270.
  chart->calculateOffsets();
  EXPECT_EQ(chart->contentRect(), QRectF(20, 10, 250, 150));
  EXPECT_EQ(chart->pixelForValuesWithX(10, 0, AxisDependency::left).x(), 270);
  // Gives the layout back to the chart and recalculates at once, without a further call.
  chart->resetViewPortOffsets();
  EXPECT_EQ(chart->contentRect(), QRectF(10, 10, 280, 180));
}

TEST(BarLineChartTest, DataFlowWithoutDataWidensEveryAxisAroundZero) {
  auto chart = lineChart();
  // With no data the range is 0 to 0, which would have no scale, so each axis is widened by 1 on
  // both sides.
  chart->notifyDataSetChanged();
  EXPECT_EQ(chart->xAxis()->axisMinimum(), -1);
  EXPECT_EQ(chart->xAxis()->axisMaximum(), 1);
  EXPECT_EQ(chart->leftAxis()->axisMinimum(), -1);
  EXPECT_EQ(chart->rightAxis()->axisMaximum(), 1);

  // Setting data updates the axes by itself. The x axis takes the extremes as they are, while y
  // gets a thousandth of its range, 50 * 0.001 = 0.05, on each side.
  chart->setData(lineData({{0, 0}, {10, 50}}));
  EXPECT_EQ(chart->xAxis()->axisMinimum(), 0);
  EXPECT_EQ(chart->xAxis()->axisMaximum(), 10);
  EXPECT_NEAR(chart->leftAxis()->axisMinimum(), -0.05, 1e-12);
  EXPECT_NEAR(chart->leftAxis()->axisMaximum(), 50.05, 1e-12);
  // The right side without data sets answers the left side's extremes.
  EXPECT_NEAR(chart->rightAxis()->axisMaximum(), 50.05, 1e-12);
}

TEST(BarLineChartTest, YExtremesSpanBothAxes) {
  auto chart = lineChart();
  // Limits set by hand make the axes known without any data.
  chart->leftAxis()->setAxisMinimum(0);
  chart->leftAxis()->setAxisMaximum(10);
  chart->rightAxis()->setAxisMinimum(-5);
  chart->rightAxis()->setAxisMaximum(5);
  chart->notifyDataSetChanged();
  // The chart's maximum comes from the left axis and its minimum from the right one, so reading a
  // single axis would fail one of these checks.
  EXPECT_EQ(chart->chartYMax(), 10);
  EXPECT_EQ(chart->chartYMin(), -5);
  EXPECT_EQ(chart->getAxisRange(AxisDependency::left), 10);
  EXPECT_EQ(chart->getAxisRange(static_cast<AxisDependency>(7)), 10);
}

TEST(BarLineChartTest, TheVisibleXRangeFollowsTheZoomWithinTheAxis) {
  auto chart = bareChart();
  chart->setData(lineData({{0, 0}, {100, 10}}));
  EXPECT_NEAR(chart->lowestVisibleX(), 0, 1e-9);
  EXPECT_NEAR(chart->highestVisibleX(), 100, 1e-9);

  // Twice the scale shows half of the 100 values, and centring leaves 25 hidden on each side.
  chart->zoomToCenterWithScaleX(2, 1);
  EXPECT_NEAR(chart->lowestVisibleX(), 25, 1e-9);
  EXPECT_NEAR(chart->highestVisibleX(), 75, 1e-9);
  EXPECT_NEAR(chart->visibleXRange(), 50, 1e-9);

  chart->fitScreen();
  // Without this offset the clamp would pull the translation of 40 back to 0, because an unzoomed
  // chart has no room to move.
  chart->setDragOffsetX(50);
  chart->viewPortHandler()->refreshWithNewMatrix(ui::AffineTransform::makeTranslation(40, 0),
                                                 chart.get(), true);
  EXPECT_EQ(chart->lowestVisibleX(), 0);  // space before the first value is not answered
  // The content is 280 pixels wide and moved 40 to the right, so 240 of them still show values, up
  // to about 85.7.
  EXPECT_NEAR(chart->highestVisibleX(), 240.0 / 280.0 * 100, 1e-9);
}

TEST(BarLineChartTest, AResizeKeepsTheMatrixOrThePositionAsAsked) {
  auto chart = bareChart();
  chart->setData(rampData(11));
  chart->zoomWithScaleX(4, 1, 0, 0);
  // Moves the zoomed chart left by 500 pixels; at scale 4 the limit is 280 * 3 = 840, so the clamp
  // leaves the shift alone.
  chart->viewPortHandler()->refreshWithNewMatrix(
      chart->viewPortHandler()->touchMatrix().concat(ui::AffineTransform::makeTranslation(-500, 0)),
      chart.get(), true);
  const double matrixX = chart->viewPortHandler()->touchMatrix().tx;

  chart->setFrame(QRectF(0, 0, 400, 200));
  EXPECT_EQ(chart->viewPortHandler()->chartWidth(), 400);
  // By default the matrix stays as it was in pixels. As the content is now wider, a different
  // value lies at its left edge.
  EXPECT_EQ(chart->viewPortHandler()->touchMatrix().tx, matrixX);

  chart->setKeepPositionOnRotation(true);
  // Taken as a value, not a pixel, since the value in the content's corner is what must survive
  // the next resize.
  const QPointF corner = chart->valueForTouchPointWithPt(
      chart->viewPortHandler()->contentRect().topLeft(), AxisDependency::left);
  chart->setFrame(QRectF(0, 0, 250, 200));
  const QPointF after = chart->valueForTouchPointWithPt(
      chart->viewPortHandler()->contentRect().topLeft(), AxisDependency::left);
  EXPECT_NEAR(after.x(), corner.x(), 1e-9);
  EXPECT_NEAR(after.y(), corner.y(), 1e-9);
}

TEST(BarLineChartTest, FlagSettersSwitchOnlyTheirRecognisers) {
  auto chart = lineChart();
  const auto pinch = chart->pinchGestureRecognizer();
  chart->setPinchZoomEnabled(true);
  // The pinch recogniser stays on while at least one of pinch zoom, x scaling and y scaling is on,
  // so turning scaling off alone is not enough.
  chart->setScaleEnabled(false);
  EXPECT_TRUE(pinch->isEnabled());
  chart->setPinchZoomEnabled(false);
  EXPECT_FALSE(pinch->isEnabled());
  // One direction of scaling is enough to bring the recogniser back.
  chart->setScaleYEnabled(true);
  EXPECT_TRUE(pinch->isEnabled());

  // The same value changes nothing, even after the recogniser was switched from outside.
  chart->setScaleEnabled(true);
  pinch->setEnabled(false);
  chart->setScaleEnabled(true);
  EXPECT_FALSE(pinch->isEnabled());

  chart->setDoubleTapToZoomEnabled(false);
  EXPECT_FALSE(chart->doubleTapGestureRecognizer()->isEnabled());
  // Switched on behind the chart's back: setting the flag to the false it already has returns
  // early and does not switch it off again.
  chart->doubleTapGestureRecognizer()->setEnabled(true);
  chart->setDoubleTapToZoomEnabled(false);
  EXPECT_TRUE(chart->doubleTapGestureRecognizer()->isEnabled());

  chart->setDragEnabled(false);
  // Turning dragging off does not touch the recogniser; the pan is refused later, when the chart
  // is asked whether it should begin.
  EXPECT_TRUE(chart->panGestureRecognizer()->isEnabled());
  // Data is needed here so that an empty chart cannot be the reason for the refusal.
  chart->setData(lineData({{0, 1}, {1, 2}}));
  EXPECT_FALSE(chart->gestureRecognizerShouldBegin(*chart->panGestureRecognizer()));
}

TEST(BarLineChartTest, AxisWidthLimitsAndInversion) {
  auto chart = lineChart();
  chart->setYAxisMaxWidth(AxisDependency::left, 4);
  EXPECT_EQ(chart->getYAxisWidth(AxisDependency::left), 4);
  // The maximum of 4 is still set, so this shows that the minimum wins when the two conflict.
  chart->setYAxisMinWidth(AxisDependency::left, 30);
  EXPECT_EQ(chart->getYAxisWidth(AxisDependency::left), 30);
  // A maximum of 0 means no limit; otherwise the width below would be cut to 0.
  chart->setYAxisMaxWidth(AxisDependency::left, 0);
  chart->setYAxisMinWidth(AxisDependency::left, 0);
  EXPECT_EQ(chart->getYAxisWidth(AxisDependency::left), 10);  // "" plus twice the x offset
  EXPECT_EQ(chart->getYAxisMaxWidth(AxisDependency::left), 0);

  EXPECT_FALSE(chart->isAnyAxisInverted());
  chart->rightAxis()->setInverted(true);
  // One inverted axis is enough for the whole chart, whereas isInverted looks at the asked side
  // alone.
  EXPECT_TRUE(chart->isAnyAxisInverted());
  EXPECT_TRUE(chart->isInverted(AxisDependency::right));
  EXPECT_FALSE(chart->isInverted(AxisDependency::left));
}

TEST(ChartKindsTest, EachKindInstallsItsRendererAndTypesItsData) {
  auto line = lineChart();
  auto candle = ui::View::create<CandleStickChartView>(QRectF(0, 0, 300, 200));
  EXPECT_TRUE(std::dynamic_pointer_cast<LineChartRenderer>(line->renderer()));
  EXPECT_TRUE(std::dynamic_pointer_cast<CandleStickChartRenderer>(candle->renderer()));
  EXPECT_FALSE(line->lineData());
  EXPECT_FALSE(candle->candleData());

  auto candles = CandleChartData::createWithDataSet(CandleChartDataSet::createWithValues(
      {CandleChartDataEntry::createWithX(0, 5, 1, 2, 4)}, QStringLiteral("candles")));
  // The chart accepts data of another kind and keeps it: data() answers it, and only the typed
  // accessor comes back empty. Code using lineData() therefore has to expect null even when data
  // is set.
  line->setData(candles);
  EXPECT_EQ(line->data(), candles);
  EXPECT_FALSE(line->lineData());
  candle->setData(candles);
  EXPECT_EQ(candle->candleData(), candles);
  const auto lines = lineData({{0, 1}});
  line->setData(lines);
  EXPECT_EQ(line->lineData(), lines);

  // The renderer holds its chart without owning it.
  const auto renderer = std::dynamic_pointer_cast<LineChartRenderer>(line->renderer());
  // The locked pointer lives only for this statement. Kept in a variable, it would hold the chart
  // alive past the reset below.
  EXPECT_EQ(std::dynamic_pointer_cast<LineChartView>(renderer->dataProvider()), line);
  // Drops the last owner of the chart while the renderer is still held here, so its link must come
  // back empty rather than dangle.
  line.reset();
  EXPECT_FALSE(renderer->dataProvider());
}

}  // namespace
}  // namespace chartengine
