/*
 * Tests the assembled horizontal bar chart view: the collaborators it installs, the room its axes
 * take, the mapping of values to points, and how touches select bars or pan. x runs up the screen
 * and y across it, while the transformer takes the horizontal value first, so several expectations
 * are an exchanged pair. The plain tests call the view's methods directly, without a window;
 * HorizontalTouchTest puts the view in a window and goes through the test driver. Zoom is applied
 * by passing the matrix from setZoomWithScaleX to refreshWithNewMatrix.
 */
#include <gtest/gtest.h>

#include "chartengine/data/Highlight.h"
#include "chartengine/data/IChartHighlighter.h"
#include "chartengine/kinds/bar/HorizontalBarChartRenderer.h"
#include "chartengine/kinds/bar/HorizontalBarChartView.h"
#include "chartengine/kinds/bar/HorizontalBarHighlighter.h"
#include "chartengine/kinds/bar/TransformerHorizontalBarChart.h"
#include "chartengine/kinds/bar/XAxisRendererHorizontalBarChart.h"
#include "chartengine/kinds/bar/YAxisRendererHorizontalBarChart.h"
#include "chartengine/rendering/Legend.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/rendering/YAxis.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "kinds_test_support.h"
#include "platform/ui/testing/application_test_api.h"
#include "platform/ui/testing/test_driver.h"
#include "platform/ui/views/window.h"
#include "recording.h"

namespace chartengine {
namespace kinds_test {
namespace {

std::shared_ptr<HorizontalBarChartView> sidewaysChart(const QRectF& frame = QRectF(0, 0, 300,
                                                                                   300)) {
  return ui::View::create<HorizontalBarChartView>(frame);
}

// Writes down the points it is asked about.
class RecordingHighlighter : public IChartHighlighter {
 public:
  // Returning null reports no hit, so the test is left with just the coordinates passed in.
  std::shared_ptr<Highlight> getHighlightWithX(double x, double y) override {
    asked = QPointF(x, y);
    return nullptr;
  }
  QPointF asked;
};

// dynamic_pointer_cast gives null for any other runtime type, so a collaborator of the upright
// chart left in place fails its line.
TEST(HorizontalBarChartView, InstallsTheSidewaysCollaborators) {
  const auto chart = sidewaysChart();
  EXPECT_TRUE(chart->isHorizontalBarChart());
  EXPECT_TRUE(std::dynamic_pointer_cast<HorizontalBarChartRenderer>(chart->renderer()));
  EXPECT_TRUE(std::dynamic_pointer_cast<HorizontalBarHighlighter>(chart->highlighter()));
  EXPECT_TRUE(std::dynamic_pointer_cast<XAxisRendererHorizontalBarChart>(chart->xAxisRenderer()));
  EXPECT_TRUE(
      std::dynamic_pointer_cast<YAxisRendererHorizontalBarChart>(chart->leftYAxisRenderer()));
  EXPECT_TRUE(
      std::dynamic_pointer_cast<YAxisRendererHorizontalBarChart>(chart->rightYAxisRenderer()));
  EXPECT_TRUE(
      std::dynamic_pointer_cast<TransformerHorizontalBarChart>(chart->leftAxisTransformer()));
  EXPECT_TRUE(
      std::dynamic_pointer_cast<TransformerHorizontalBarChart>(chart->rightAxisTransformer()));
}

// The weak pointer expires at the end of the block only if nothing the view owns, such as a
// renderer, holds a strong reference back to it.
TEST(HorizontalBarChartView, ReleasedWithItsRenderers) {
  std::weak_ptr<HorizontalBarChartView> weak;
  {
    const auto chart = sidewaysChart();
    chart->setData(BarChartData::createWithDataSet(plainBars({1, 2})));
    weak = chart;
  }
  EXPECT_TRUE(weak.expired());
}

// With the legend, both y axes and the minimum offset out of the way, the offsets come from the x
// axis alone. Bottom labels claim the left side and top labels the right; inside labels and a
// disabled axis claim nothing.
TEST(HorizontalBarChartView, TheAxesClaimTheSidesTheyStandOn) {
  const auto chart = sidewaysChart();
  chart->legend()->setEnabled(false);
  chart->leftAxis()->setEnabled(false);
  chart->rightAxis()->setEnabled(false);
  chart->setMinOffset(0);
  const auto x = chart->xAxis();
  const struct {
    bool enabled;
    XAxis::LabelPosition position;
    double left;
    double right;
  } cases[] = {{true, XAxis::LabelPosition::bottom, 30, 0},
               {true, XAxis::LabelPosition::top, 0, 30},
               {true, XAxis::LabelPosition::topAndBottom, 30, 30},
               {true, XAxis::LabelPosition::bottomInside, 0, 0},
               {false, XAxis::LabelPosition::topAndBottom, 0, 0}};
  for (const auto& c : cases) {
    x->setEnabled(c.enabled);
    x->setLabelPosition(c.position);
    // A fixed 30 stands in for a measured width, so the expected offsets do not depend on the
    // font. calculateOffsets reads it, so it is set first.
    x->setLabelRotatedWidth(30);
    chart->calculateOffsets();
    const auto handler = chart->viewPortHandler();
    EXPECT_DOUBLE_EQ(handler->offsetLeft(), c.left) << static_cast<int>(c.position);
    EXPECT_DOUBLE_EQ(handler->offsetRight(), c.right) << static_cast<int>(c.position);
    EXPECT_DOUBLE_EQ(handler->offsetTop(), 0);
    EXPECT_DOUBLE_EQ(handler->offsetBottom(), 0);
  }

  // The y axes claim height: the left one at the top, the right one at the bottom.
  x->setEnabled(false);
  chart->leftAxis()->setEnabled(true);
  chart->rightAxis()->setEnabled(true);
  chart->setMinOffset(10);
  chart->calculateOffsets();
  const auto handler = chart->viewPortHandler();
  EXPECT_DOUBLE_EQ(handler->offsetTop(),
                   std::max(10.0, chart->leftAxis()->getRequiredHeightSpace()));
  EXPECT_DOUBLE_EQ(handler->offsetBottom(),
                   std::max(10.0, chart->rightAxis()->getRequiredHeightSpace()));
  // Shows that the axis height is the larger figure; otherwise the max checks above could pass on
  // minOffset alone.
  EXPECT_GT(chart->leftAxis()->getRequiredHeightSpace(), 10);
  EXPECT_DOUBLE_EQ(handler->offsetLeft(), 10);  // at least minOffset
  EXPECT_DOUBLE_EQ(handler->offsetRight(), 10);
}

TEST(HorizontalBarChartView, GeometryRunsSideways) {
  const auto chart = sidewaysChart();
  const auto set = BarChartDataSet::createWithValues(
      {BarChartDataEntry::createWithX(0, 5), BarChartDataEntry::createWithX(1, -3),
       BarChartDataEntry::createWithX(2, 0)},
      QStringLiteral("b"));
  chart->setData(BarChartData::createWithDataSet(set));
  const auto transformer = chart->getTransformer(AxisDependency::left);
  // Takes x before y and exchanges them for the transformer. It keeps using the transformer
  // fetched above, so the inverted check at the end also needs the chart to update that same
  // object.
  const auto pixel = [&](double x, double y) { return transformer->pixelForValuesWithX(y, x); };
  // Higher x lies higher, larger y further right.
  EXPECT_LT(pixel(2, 0).y(), pixel(0, 0).y());
  EXPECT_GT(pixel(0, 5).x(), pixel(0, 0).x());
  const auto bounds =
      chart->getBarBounds(std::static_pointer_cast<BarChartDataEntry>(set->entryForIndex(1)));
  // The bar reaches 0.425 to either side of x 1, so it is 0.85 thick. The higher x is the top edge
  // and −3 lies left of 0, which makes these points the top left and bottom right corners.
  expectRectNear(bounds, QRectF(pixel(1.425, -3), pixel(0.575, 0)));
  EXPECT_DOUBLE_EQ(
      chart->getBarBounds(std::static_pointer_cast<BarChartDataEntry>(set->entryForIndex(2)))
          .width(),
      0);
  const QPointF position = chart->getPosition(*set->entryForIndex(0), AxisDependency::left);
  EXPECT_EQ(position, pixel(0, 5));

  // The marker stands at the bar's right edge, centred on it.
  Highlight highlight(0.0, 0);
  // The renderer stores the vertical centre as drawX and the right edge as drawY, so this pair
  // means 120 across and 40 down.
  highlight.setDrawWithX(40, 120);
  EXPECT_EQ(chart->getMarkerPositionWithHighlight(highlight), QPointF(120, 40));

  // The inverted left axis grows leftward from the right edge.
  chart->leftAxis()->setAxisMinimum(0);
  // With the minimum fixed at 0, zero is the very end of the axis, so inversion must put it
  // exactly on the content's right edge.
  chart->leftAxis()->setInverted(true);
  chart->notifyDataSetChanged();
  const auto handler = chart->viewPortHandler();
  EXPECT_NEAR(pixel(0, 0).x(), handler->contentRight(), 1e-9);
  EXPECT_LT(pixel(0, 5).x(), pixel(0, 0).x());
}

// A touch 40 across and 120 down arrives as (120, 40), so the highlighter's first argument still
// runs along the chart's x direction.
TEST(HorizontalBarChartView, TouchesReachTheHighlighterExchanged) {
  const auto chart = sidewaysChart();
  chart->setData(BarChartData::createWithDataSet(plainBars({1})));
  const auto recorder = std::make_shared<RecordingHighlighter>();
  chart->setHighlighter(recorder);
  chart->getHighlightByTouchPoint(QPointF(40, 120));
  EXPECT_EQ(recorder->asked, QPointF(120, 40));
}

TEST(HorizontalBarChartView, TheVisibleXRangeFollowsTheVerticalEdges) {
  const auto chart = sidewaysChart();
  chart->setData(BarChartData::createWithDataSet(plainBars({1, 2, 3, 4, 5})));
  EXPECT_DOUBLE_EQ(chart->lowestVisibleX(), chart->xAxis()->axisMinimum());
  EXPECT_DOUBLE_EQ(chart->highestVisibleX(), chart->xAxis()->axisMaximum());
  // Dragged past its ends, the visible range stays within the axis.
  chart->setDragOffsetY(50);
  // The shift of 40 fits within the drag offset of 50, so the content may be pulled past the end
  // of the axis. The visible range must then be clamped to the axis limits.
  chart->viewPortHandler()->refreshWithNewMatrix(ui::AffineTransform::makeTranslation(0, 40),
                                                 nullptr, true);
  EXPECT_GE(chart->lowestVisibleX(), chart->xAxis()->axisMinimum());
  EXPECT_LE(chart->highestVisibleX(), chart->xAxis()->axisMaximum());

  chart->viewPortHandler()->refreshWithNewMatrix(chart->viewPortHandler()->setZoomWithScaleX(1, 2),
                                                 nullptr, true);
  const double range = chart->xAxis()->axisRange();
  EXPECT_NEAR(chart->highestVisibleX() - chart->lowestVisibleX(), range / 2, 1e-9);
}

// Scale limits are the axis range divided by the visible range: showing at most 10 of 100 needs a
// scale of at least 10, and showing at least 2 allows at most 50. The smaller range thus sets the
// larger scale.
TEST(HorizontalBarChartView, AVisibleXRangeLimitsTheVerticalZoom) {
  const auto chart = sidewaysChart();
  std::vector<ChartDataEntryPtr> entries;
  for (int x = 0; x <= 100; x += 10)
    entries.push_back(BarChartDataEntry::createWithX(x, 1));
  chart->setData(BarChartData::createWithDataSet(
      BarChartDataSet::createWithValues(entries, QStringLiteral("b"))));
  // The expected scales are worked out for a range of exactly 100.
  ASSERT_DOUBLE_EQ(chart->xAxis()->axisRange(), 100);
  const auto handler = chart->viewPortHandler();

  chart->setVisibleXRangeWithMinXRange(2, 10);
  EXPECT_DOUBLE_EQ(handler->minScaleY(), 10);
  EXPECT_DOUBLE_EQ(handler->maxScaleY(), 50);
  EXPECT_DOUBLE_EQ(handler->minScaleX(), 1);

  const auto separately = sidewaysChart();
  // The second chart starts without limits of its own and shows that two separate calls amount to
  // the combined one.
  separately->setData(chart->data());
  separately->setVisibleXRangeMaximum(10);
  separately->setVisibleXRangeMinimum(2);
  EXPECT_DOUBLE_EQ(separately->viewPortHandler()->minScaleY(), 10);
  EXPECT_DOUBLE_EQ(separately->viewPortHandler()->maxScaleY(), 50);

  separately->setVisibleXRangeMaximum(500);  // wider than the axis: no limit
  // 100 / 500 = 0.2 would allow zooming out past the whole axis, so the minimum stays at 1.
  EXPECT_DOUBLE_EQ(separately->viewPortHandler()->minScaleY(), 1);

  // A range along y limits the horizontal zoom.
  const double yRange = chart->getAxisRange(AxisDependency::left);
  chart->setVisibleYRangeWithMinYRange(yRange / 8, yRange / 2, AxisDependency::left);
  EXPECT_DOUBLE_EQ(handler->minScaleX(), 2);
  EXPECT_DOUBLE_EQ(handler->maxScaleX(), 8);
}

// A horizontal bar chart in a window, touched through the test driver.
class HorizontalTouchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::ApplicationTestApi::reset();
    window = ui::Window::create(QRectF(0, 0, 375, 667));
    window->makeKeyAndVisible();
    window->addSubview(chart);
  }
  void TearDown() override {
    // Ends any motion a pan left behind before the application state is reset.
    chart->stopDeceleration();
    ui::ApplicationTestApi::reset();
  }
  // The screen point of an entry's x and y.
  QPointF screenPointOf(double x, double y) const {
    // The horizontal value goes first, so y is passed before x. The pixel is in the view's own
    // coordinates, and the view starts 100 points down the window.
    return chart->convertPointTo(chart->pixelForValuesWithX(y, x, AxisDependency::left), nullptr);
  }

  ui::TestDriver driver;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<HorizontalBarChartView> chart = sidewaysChart(QRectF(0, 100, 300, 300));
};

TEST_F(HorizontalTouchTest, ATapOnABarSelectsItAndStacksResolveToTheirSegment) {
  chart->setData(BarChartData::createWithDataSet(stackedBars({{1, 1}, {2, 3}, {1, 4}, {2, 2}})));
  driver.tap(screenPointOf(2, 3));
  ASSERT_EQ(chart->highlighted().size(), 1u);
  const auto highlight = chart->highlighted().front();
  EXPECT_EQ(highlight->x(), 2);
  EXPECT_EQ(highlight->stackIndex(), 1);  // 3 lies in the second segment, 1 … 5

  // Far to the right of the bar, in its row: only the vertical distance counts.
  driver.advance(1);
  // The bar at x 1 ends at 2 + 3 = 5. The selection has to move from x 2 to x 1, so an ignored tap
  // would show up.
  driver.tap(screenPointOf(1, chart->leftAxis()->axisMaximum() - 0.05));
  ASSERT_EQ(chart->highlighted().size(), 1u);
  EXPECT_EQ(chart->highlighted().front()->x(), 1);
}

TEST_F(HorizontalTouchTest, PansRunAlongY) {
  chart->setData(BarChartData::createWithDataSet(plainBars({1, 2, 3, 4, 5, 6, 7, 8})));
  // Without deceleration the chart stops with the drag, so only the 60 points count.
  chart->setDragDecelerationEnabled(false);
  chart->viewPortHandler()->refreshWithNewMatrix(chart->viewPortHandler()->setZoomWithScaleX(1, 3),
                                                 chart.get(), true);
  const double lowest = chart->lowestVisibleX();
  const QPointF centre = chart->convertPointTo(chart->viewPortHandler()->contentCenter(), nullptr);
  // With x from 0 to 7 at scale 3, about 2.3 fills a content at most 300 points tall. A shift of
  // 60 points is then at least 0.46, comfortably over the 0.3 checked below.
  driver.drag(centre, centre + QPointF(0, 60));
  // Zoomed in at the lowest x values: dragging down brings higher ones into view.
  EXPECT_GT(chart->lowestVisibleX(), lowest + 0.3);
  // A drag that pans must not also select the bar under it.
  EXPECT_TRUE(chart->highlighted().empty());
}

}  // namespace
}  // namespace kinds_test
}  // namespace chartengine
