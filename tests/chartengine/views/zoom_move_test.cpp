/*
 * Tests a chart's zooming, moving and centring calls and the scale limits set through visible
 * ranges. Most tests use one example chart with round numbers, so the touch matrix and the pixel
 * of a value can be worked out by hand. Where the request matters rather than its effect, a chart
 * that collects its jobs lets a test read their targets or start them by hand. The last test sets
 * offsets from a second thread and runs the event loop until they arrive.
 */
#include <gtest/gtest.h>

#include <limits>
#include <thread>

#include "chart_test_support.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/rendering/YAxis.h"
#include "chartengine/viewport/Animator.h"
#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "chartengine/views/AnimatedMoveViewJob.h"
#include "chartengine/views/AnimatedZoomViewJob.h"
#include "chartengine/views/MoveViewJob.h"
#include "chartengine/views/ZoomViewJob.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/event_loop.h"
#include "platform/ui/layers/layer.h"

namespace chartengine {
namespace {

using chartviews_test::RecordingDelegate;

// Keeps the jobs it is given instead of running them.
class JobRecordingChart : public LineChartView {
 public:
  using LineChartView::LineChartView;
  void addViewportJob(const std::shared_ptr<ViewPortJob>& job) override { jobs.push_back(job); }
  std::vector<std::shared_ptr<ViewPortJob>> jobs;
};

// Content 10, 20, 200, 100 in a chart 250 × 150; x from 0 to 10, the left axis from 0 to 50.
template <class Chart>
std::shared_ptr<Chart> exampleChart() {
  auto chart = ui::View::create<Chart>(QRectF(0, 0, 250, 150));
  // Left, top, right and bottom: 250 − 10 − 40 leaves a width of 200, and 150 − 20 − 30 a height
  // of 100. Unzoomed, an x unit is 20 pixels and a y unit 2, so the value (5, 25) sits at the
  // content's centre, (110, 70).
  chart->setViewPortOffsetsWithLeft(10, 20, 40, 30);
  chart->xAxis()->setAxisMinimum(0);
  chart->xAxis()->setAxisMaximum(10);
  chart->leftAxis()->setAxisMinimum(0);
  chart->leftAxis()->setAxisMaximum(50);
  // Comes last because the mapping from values to pixels is built from the axis ranges and offsets
  // set above.
  chart->prepareValuePxMatrix();
  return chart;
}

ui::AffineTransform matrix(double a, double d, double tx, double ty) {
  return ui::AffineTransform{a, 0, 0, d, tx, ty};
}

// Compares scales and shifts, not the skew terms b and c. Shifts get a wider margin because they
// are larger numbers in pixels.
void expectMatrix(const ui::AffineTransform& got, const ui::AffineTransform& expected) {
  EXPECT_NEAR(got.a, expected.a, 1e-12);
  EXPECT_NEAR(got.d, expected.d, 1e-12);
  EXPECT_NEAR(got.tx, expected.tx, 1e-9);
  EXPECT_NEAR(got.ty, expected.ty, 1e-9);
}

class ZoomMoveTest : public ::testing::Test {
 protected:
  // The chart comes first because the handler below is taken from it during construction.
  std::shared_ptr<LineChartView> chart = exampleChart<LineChartView>();
  std::shared_ptr<ViewPortHandler> handler = chart->viewPortHandler();
};

TEST_F(ZoomMoveTest, ZoomInAndOutKeepTheContentCentreInPlace) {
  chart->zoomIn();
  // The zoom factor is 1.4 about a centre 100 across and 50 up. x shifts by 100 − 1.4 × 100 = −40.
  // y is measured from the content's bottom and is negative upwards, so its shift is −50 + 1.4 ×
  // 50 = 20.
  expectMatrix(handler->touchMatrix(), matrix(1.4, 1.4, -40, 20));
  EXPECT_EQ(chart->pixelForValuesWithX(5, 25, AxisDependency::left), QPointF(110, 70));

  chart->zoomIn();
  EXPECT_NEAR(handler->scaleX(), 1.96, 1e-12);
  EXPECT_EQ(chart->pixelForValuesWithX(5, 25, AxisDependency::left), QPointF(110, 70));
  chart->zoomOut();
  EXPECT_NEAR(handler->scaleX(), 1.372, 1e-12);  // zoom out does not undo zoom in
  const QPointF centre = chart->pixelForValuesWithX(5, 25, AxisDependency::left);
  EXPECT_NEAR(centre.x(), 110, 1e-9);
  EXPECT_NEAR(centre.y(), 70, 1e-9);

  chart->fitScreen();
  // 0.7 would fall below the smallest scale, 1, so the scale stays at 1 and nothing moves.
  chart->zoomOut();
  EXPECT_TRUE(handler->touchMatrix().isIdentity());
}

TEST_F(ZoomMoveTest, ZoomToCenterAndZoomAboutAPoint) {
  // Clears the flag from the setup, so the check below shows that the zoom itself asks for a
  // redraw.
  chart->layer().clearNeedsDisplay();
  chart->zoomToCenterWithScaleX(2, 1);
  expectMatrix(handler->touchMatrix(), matrix(2, 1, -100, 0));
  EXPECT_TRUE(chart->layer().needsDisplay());

  chart->fitScreen();
  chart->zoomWithScaleX(2, 2, 0, 0);
  // Zooming about the zero point adds no shift: the content's bottom-left corner, pixel (10, 120),
  // stays in place.
  expectMatrix(handler->touchMatrix(), matrix(2, 2, 0, 0));
  EXPECT_EQ(chart->pixelForValuesWithX(0, 0, AxisDependency::left), QPointF(10, 120));

  // Relative scales: a second call zooms further; absolute ones (a job) do not.
  chart->zoomWithScaleX(2, 2, 0, 0);
  EXPECT_EQ(handler->scaleX(), 4);
  // With an axis argument the last two numbers are values, not pixels. Called twice from a scale
  // of 4, this form gives 3, not 9 or 36.
  chart->zoomWithScaleX(3, 3, 5.0, 25.0, AxisDependency::left);
  chart->zoomWithScaleX(3, 3, 5.0, 25.0, AxisDependency::left);
  EXPECT_EQ(handler->scaleX(), 3);
  const QPointF centred = chart->pixelForValuesWithX(5, 25, AxisDependency::left);
  EXPECT_NEAR(centred.x(), 110, 1e-9);
  EXPECT_NEAR(centred.y(), 70, 1e-9);
}

TEST_F(ZoomMoveTest, AZoomToAValueCentresItForTheClampedScale) {
  handler->setMaximumScaleX(2);
  // The scale asked for is 5 but the limit is 2. Centring for 5 would put the left edge at 5 − 1 =
  // 4, and at scale 2 the value would then appear at pixel 50 instead of 110.
  chart->zoomWithScaleX(5, 1, 5.0, 25.0, AxisDependency::left);
  EXPECT_EQ(handler->scaleX(), 2);
  EXPECT_NEAR(chart->pixelForValuesWithX(5, 25, AxisDependency::left).x(), 110, 1e-9);
}

TEST_F(ZoomMoveTest, CentringBringsTheValueToTheContentCentre) {
  chart->zoomWithScaleX(2, 2, 0, 0);
  chart->centerViewToXValue(5, 25, AxisDependency::left);
  // At scale 2 an x unit is 40 pixels and a y unit 4. The visible part starts at x 2.5 and y 12.5,
  // hence −2.5 × 40 = −100 and 12.5 × 4 = 50.
  expectMatrix(handler->touchMatrix(), matrix(2, 2, -100, 50));
  EXPECT_EQ(chart->pixelForValuesWithX(5, 25, AxisDependency::left), QPointF(110, 70));
}

TEST(ZoomMoveJobsTest, MovesComputeTheirTargetsAtTheCall) {
  const auto chart = exampleChart<JobRecordingChart>();
  // This form changes the matrix directly and adds no job, so four jobs are expected below.
  chart->zoomWithScaleX(2, 2, 0, 0);
  chart->centerViewToXValue(5, 25, AxisDependency::left);
  chart->moveViewToY(25, AxisDependency::left);
  chart->moveViewToX(4);
  chart->moveViewToXValue(4, 25, AxisDependency::left);
  ASSERT_EQ(chart->jobs.size(), 4u);
  // A target is the value pair for the left and top edges. At scale 2 the chart shows 5 x units
  // and 25 y units, so centring on (5, 25) gives 5 − 2.5 and 25 + 12.5. Moves along one axis leave
  // the other target at 0.
  const std::pair<double, double> targets[] = {{2.5, 37.5}, {0, 37.5}, {4, 0}, {4, 37.5}};
  for (std::size_t i = 0; i < chart->jobs.size(); ++i) {
    const auto job = std::dynamic_pointer_cast<MoveViewJob>(chart->jobs[i]);
    ASSERT_TRUE(job) << i;
    EXPECT_EQ(job->xValue(), targets[i].first) << i;
    EXPECT_EQ(job->yValue(), targets[i].second) << i;
    EXPECT_EQ(job->view(), chart);
  }
  chart->rightAxis()->setAxisMaximum(99);
  chart->moveViewToX(4);
  // A move in x names no axis; it uses the left transformer even when the right axis has a range
  // of its own.
  EXPECT_EQ(chart->jobs.back()->transformer(), chart->leftAxisTransformer());
}

TEST(ZoomMoveJobsTest, AnimatedFormsStartFromTheCurrentCornerAndEaseBySineInOut) {
  rt::ManualClockScope clock;
  const auto chart = exampleChart<JobRecordingChart>();
  chart->moveViewToAnimatedWithXValue(5, 25, AxisDependency::left, 1.0);
  chart->centerViewToAnimatedWithXValue(5, 25, AxisDependency::left, 1.0, nullptr);
  chart->zoomAndCenterViewAnimatedWithScaleX(2, 2, 5, 25, AxisDependency::left, 1.0);
  ASSERT_EQ(chart->jobs.size(), 3u);

  const auto move = std::dynamic_pointer_cast<AnimatedMoveViewJob>(chart->jobs[0]);
  ASSERT_TRUE(move);
  EXPECT_EQ(move->xOrigin(), 0);  // the value pair at the content's top-left corner
  EXPECT_EQ(move->yOrigin(), 50);
  EXPECT_EQ(move->yValue(), 50);  // 25 + half of the visible 50
  // The chart only kept the job, so the test starts it; time then passes through the manual clock.
  move->start();
  EXPECT_EQ(move->phase(), 0);
  clock.advance(0.25);
  // Sine in-out at a quarter of the time: (1 − cos(π/4)) / 2 = 0.1464. A linear phase would be
  // 0.25.
  EXPECT_NEAR(move->phase(), 0.1464, 0.01);
  // Stopped so that the next advance drives just the next job.
  move->stopWithFinish(false);

  const auto centre = std::dynamic_pointer_cast<AnimatedMoveViewJob>(chart->jobs[1]);
  ASSERT_TRUE(centre);
  EXPECT_EQ(centre->xValue(), 0);  // 5 − half of the visible 10
  centre->start();
  clock.advance(0.25);
  EXPECT_NEAR(centre->phase(), 0.25, 0.02);  // no easing: linear
  centre->stopWithFinish(false);

  const auto zoom = std::dynamic_pointer_cast<AnimatedZoomViewJob>(chart->jobs[2]);
  ASSERT_TRUE(zoom);
  // For a zoom job the origin fields hold the scales it starts from; the corner values are in the
  // zoom origin fields.
  EXPECT_EQ(zoom->xOrigin(), 1);  // the current scales
  EXPECT_EQ(zoom->scaleX(), 2);
  EXPECT_EQ(zoom->zoomCenterX(), 5);
  EXPECT_EQ(zoom->zoomOriginY(), 50);
  EXPECT_EQ(zoom->xAxisRange(), 10);
  EXPECT_EQ(zoom->yAxis(), chart->leftAxis());
}

TEST_F(ZoomMoveTest, VisibleRangesBecomeScaleLimits) {
  chart->setVisibleXRangeMaximum(2);
  // Showing at most 2 of the 10 x units means a scale of at least 10 / 2 = 5, and the current
  // scale is raised to it at once.
  EXPECT_EQ(handler->minScaleX(), 5);
  EXPECT_EQ(handler->scaleX(), 5);
  chart->setVisibleXRangeMinimum(0.5);
  // The smallest visible range gives the largest scale: 10 / 0.5 = 20.
  EXPECT_EQ(handler->maxScaleX(), 20);
  chart->setVisibleXRangeWithMinXRange(0.5, 2);
  EXPECT_EQ(handler->minScaleX(), 5);
  EXPECT_EQ(handler->maxScaleX(), 20);

  chart->setVisibleYRangeWithMinYRange(5, 25, AxisDependency::left);
  // The y range is 50: 50 / 25 = 2 is the smallest scale, 50 / 5 = 10 the largest.
  EXPECT_EQ(handler->minScaleY(), 2);
  EXPECT_EQ(handler->maxScaleY(), 10);
  chart->setVisibleYRangeMaximum(25, AxisDependency::left);
  chart->setVisibleYRangeMinimum(5, AxisDependency::left);
  EXPECT_EQ(handler->minScaleY(), 2);
  EXPECT_EQ(handler->maxScaleY(), 10);

  chart->setVisibleXRangeMinimum(0);
  // A range of 0 makes the division infinite, which leaves zooming in without an upper limit.
  EXPECT_EQ(handler->maxScaleX(), std::numeric_limits<double>::infinity());
  chart->setScaleMinima(3, 0.5);
  EXPECT_EQ(handler->minScaleX(), 3);
  // A minimum below 1 is raised to 1, as the content may not become smaller than its area.
  EXPECT_EQ(handler->minScaleY(), 1);
}

TEST(ZoomMoveLimitsTest, BeforeAnyDataTheRangesSetNoLimit) {
  const auto chart = chartviews_test::lineChart();
  const auto handler = chart->viewPortHandler();
  // Clears the flag before the calls, so the last check covers the range and offset setters
  // together: none of them asks for a redraw.
  chart->layer().clearNeedsDisplay();
  chart->setVisibleXRangeMaximum(2);
  chart->setVisibleXRangeMinimum(2);
  EXPECT_EQ(handler->minScaleX(), 1);
  EXPECT_EQ(handler->maxScaleX(), std::numeric_limits<double>::max());
  chart->setViewPortOffsetsWithLeft(1, 1, 1, 1);
  chart->resetViewPortOffsets();
  EXPECT_FALSE(chart->layer().needsDisplay());
}

TEST_F(ZoomMoveTest, QueriesAndNoDelegateCalls) {
  const auto delegate = std::make_shared<RecordingDelegate>();
  chart->setDelegate(delegate);
  chart->zoomIn();
  chart->zoomOut();
  chart->fitScreen();
  chart->centerViewToXValue(5, 25, AxisDependency::left);
  // The delegate hears nothing of zooms and moves made by code.
  EXPECT_TRUE(delegate->calls.empty());

  chart->fitScreen();
  // A half-way animation must not affect the position: with the phase applied, 25 would count as
  // 12.5 and land at y 95 instead of 70.
  chart->chartAnimator()->setPhaseY(0.5);
  EXPECT_EQ(chart->getPosition(*ChartDataEntry::createWithX(5, 25), AxisDependency::left),
            QPointF(110, 70));
  EXPECT_EQ(chart->getAxisRange(AxisDependency::left), 50);
}

TEST(ZoomMoveOffsetsTest, FixedOffsetsFromAnotherThreadArriveThroughTheMainQueue) {
  const auto chart = chartviews_test::lineChart(QRectF(0, 0, 300, 200));
  std::thread worker([&chart] { chart->setViewPortOffsetsWithLeft(20, 10, 30, 40); });
  worker.join();
  // The worker has finished, but its change waits in the main queue, which has not run since; the
  // old offsets still apply.
  EXPECT_NE(chart->contentRect(), QRectF(20, 10, 250, 150));
  ASSERT_TRUE(rt::runUntil([&] { return chart->contentRect() == QRectF(20, 10, 250, 150); }));
  // Computing the offsets again must keep the fixed ones: 300 − 20 − 30 = 250 wide and 200 − 10 −
  // 40 = 150 high.
  chart->calculateOffsets();
  EXPECT_EQ(chart->contentRect(), QRectF(20, 10, 250, 150));
}

}  // namespace
}  // namespace chartengine
