/*
 * Tests the jobs that change a chart's viewport, first as a queue and then as animations. A job
 * added to a chart without a size waits in the queue, and the next change of size runs it; with a
 * size it runs inside the call. Animated jobs are driven by display frames, which come from a
 * manual clock here, so nothing moves until a test advances it. The phase of such a job goes from
 * 0 to 1, with an update for each change and one end call on finishing. Small recording jobs and a
 * counting chart make these steps visible.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "chart_test_support.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/rendering/YAxis.h"
#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "chartengine/views/AnimatedMoveViewJob.h"
#include "chartengine/views/AnimatedZoomViewJob.h"
#include "chartengine/views/MoveViewJob.h"
#include "platform/runtime/clock.h"

namespace chartengine {
namespace {

using chartviews_test::lineChart;
using chartviews_test::rampData;

// Writes down when it runs.
class LoggingJob : public ViewPortJob {
 public:
  // The log is borrowed and must outlive the last run of the job, though not the job itself. The
  // zeros and the empty transform are fillers, since this job moves nothing.
  LoggingJob(int number, std::vector<int>* log, std::shared_ptr<ChartViewBase> chart)
      : ViewPortJob(chart->viewPortHandler(), 0, 0, {}, chart), number(number), log(log) {}
  void doJob() override {
    log->push_back(number);
    // Reading the width during the run shows whether the handler already had the new size by then;
    // −1 stands for not run yet.
    sizeWhenRun = viewPortHandler()->chartWidth();
  }
  int number;
  std::vector<int>* log;
  double sizeWhenRun = -1;
};

// Counts its updates and ends, with the phases it saw.
class CountingAnimatedJob : public AnimatedViewPortJob {
 public:
  // Values and origins are zero because only the timing matters here. A null easing gives a linear
  // phase.
  CountingAnimatedJob(std::shared_ptr<LineChartView> chart, double duration,
                      ChartEasingFunctionBlock easing)
      : AnimatedViewPortJob(chart->viewPortHandler(), 0, 0, chart->leftAxisTransformer(), chart, 0,
                            0, duration, std::move(easing)) {}
  void animationUpdate() override { phases.push_back(phase()); }
  void animationEnd() override { ++ends; }
  std::vector<double> phases;
  int ends = 0;
};

// A chart whose data-flow runs are counted.
class CountingChart : public LineChartView {
 public:
  using LineChartView::LineChartView;
  // Counts first and then runs the real step, so the chart behaves as usual.
  void notifyDataSetChanged() override {
    ++notified;
    LineChartView::notifyDataSetChanged();
  }
  int notified = 0;
};

TEST(ViewPortJobQueueTest, JobsWaitForTheFirstSizeAndRunInOrder) {
  const auto chart = ui::View::create<CountingChart>(QRectF());
  std::vector<int> log;
  const auto first = std::make_shared<LoggingJob>(1, &log, chart);
  chart->addViewportJob(first);
  chart->addViewportJob(std::make_shared<LoggingJob>(2, &log, chart));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(chart->viewportJobs().size(), 2u);

  // Going from no size to 300 × 200 runs the queue inside this call, in the order of adding.
  chart->setFrame(QRectF(0, 0, 300, 200));
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
  // 300 rather than 0: the handler takes the new size before the jobs run, so they can compute
  // with it.
  EXPECT_EQ(first->sizeWhenRun, 300);
  EXPECT_TRUE(chart->viewportJobs().empty());
  EXPECT_EQ(chart->notified, 1);

  // With a size, a job runs inside the call and is never queued.
  chart->addViewportJob(std::make_shared<LoggingJob>(3, &log, chart));
  EXPECT_EQ(log.back(), 3);
  EXPECT_TRUE(chart->viewportJobs().empty());

  // The same size again, or another key path, runs nothing.
  chart->setBounds(QRectF(0, 0, 300, 200));
  chart->observeValueForKeyPath(QStringLiteral("center"));
  chart->observeValueForKeyPath(std::nullopt);
  EXPECT_EQ(chart->notified, 1);
}

TEST(ViewPortJobQueueTest, ASizeWithAZeroSideStillRunsTheQueue) {
  const auto chart = ui::View::create<CountingChart>(QRectF());
  std::vector<int> log;
  chart->addViewportJob(std::make_shared<LoggingJob>(1, &log, chart));
  // Two different rules meet here. Any change of size, even to 0 × 100, runs what is queued, but a
  // newly added job runs at once only when neither side is zero.
  chart->setFrame(QRectF(0, 0, 0, 100));
  EXPECT_EQ(log, std::vector<int>{1});
  EXPECT_EQ(chart->notified, 1);
  chart->addViewportJob(std::make_shared<LoggingJob>(2, &log, chart));
  EXPECT_EQ(chart->viewportJobs().size(), 1u);  // a zero width is still no size
}

TEST(ViewPortJobQueueTest, RemovingFindsTheFirstSameJob) {
  const auto chart = ui::View::create<CountingChart>(QRectF());
  std::vector<int> log;
  const auto job = std::make_shared<LoggingJob>(1, &log, chart);
  // Same contents as the first job but another object: removal goes by identity, so this one must
  // stay.
  const auto other = std::make_shared<LoggingJob>(1, &log, chart);
  // Removing a job that is not queued does nothing.
  chart->removeViewportJob(job);
  chart->addViewportJob(job);
  chart->addViewportJob(other);
  chart->addViewportJob(job);
  // Takes out one occurrence, the earliest: job, other, job becomes other, job.
  chart->removeViewportJob(job);
  ASSERT_EQ(chart->viewportJobs().size(), 2u);
  EXPECT_EQ(chart->viewportJobs()[0], other);
  EXPECT_EQ(chart->viewportJobs()[1], job);
  chart->clearAllViewportJobs();
  chart->setFrame(QRectF(0, 0, 10, 10));
  EXPECT_TRUE(log.empty());
}

TEST(ViewPortJobQueueTest, AMoveRequestedBeforeLayoutLandsAfterIt) {
  const auto chart = lineChart(QRectF());
  chart->setData(rampData(101));
  // Showing at most 10 x units forces a zoom and leaves room to scroll; with the full range in
  // view, 50 could not be the left edge.
  chart->setVisibleXRangeMaximum(10);
  chart->moveViewToX(50);
  chart->setFrame(QRectF(0, 0, 300, 200));
  EXPECT_NEAR(chart->lowestVisibleX(), 50, 1e-6);
}

class AnimatedJobTest : public ::testing::Test {
 protected:
  // Declared before the chart, so manual time is in place before the chart is made and lasts until
  // it is gone.
  rt::ManualClockScope clock;
  std::shared_ptr<LineChartView> chart = lineChart();
};

TEST_F(AnimatedJobTest, APhaseRunsFromZeroToExactlyOne) {
  const auto job = std::make_shared<CountingAnimatedJob>(chart, 1.0, nullptr);
  job->start();
  EXPECT_EQ(job->phase(), 0);
  EXPECT_TRUE(job->phases.empty());  // the first change comes with the first frame
  clock.advance(0.5);
  // The margin covers about one frame: at 60 frames a second a frame is 1/60, or 0.017, of this
  // one-second run.
  EXPECT_NEAR(job->phases.back(), 0.5, 0.02);
  // 1.1 seconds have now passed for a duration of 1; the phase is capped, not 1.1.
  clock.advance(0.6);
  EXPECT_FALSE(job->isRunning());
  EXPECT_EQ(job->phases.back(), 1.0);
  EXPECT_EQ(job->ends, 1);
  // The last frame already reached 1: no extra update.
  EXPECT_NE(job->phases[job->phases.size() - 2], 1.0);
}

TEST_F(AnimatedJobTest, AnEasingThatMissesOneIsCorrectedAtTheEnd) {
  const auto job = std::make_shared<CountingAnimatedJob>(
      chart, 0.5, [](double elapsed, double duration) { return 0.9 * elapsed / duration; });
  job->start();
  clock.advance(1.0);
  ASSERT_GE(job->phases.size(), 2u);
  // At the full duration the easing gives 0.9 × 0.5 / 0.5 = 0.9. The job then sets the phase to 1
  // and sends one more update before it ends, so an animation lands on its target whatever the
  // easing returns.
  EXPECT_DOUBLE_EQ(job->phases[job->phases.size() - 2], 0.9);
  EXPECT_EQ(job->phases.back(), 1.0);
  EXPECT_EQ(job->ends, 1);
}

TEST_F(AnimatedJobTest, StoppingWithoutFinishLeavesThePhase) {
  const auto job = std::make_shared<CountingAnimatedJob>(chart, 1.0, nullptr);
  job->stopWithFinish(true);  // not running: nothing
  EXPECT_EQ(job->ends, 0);
  job->start();
  clock.advance(0.3);
  const auto updates = job->phases.size();
  // Stopping without finishing drops the display link and leaves the phase near 0.3, with no last
  // update and no end call. The second that follows would otherwise have completed the run.
  job->stopWithFinish(false);
  clock.advance(1.0);
  EXPECT_EQ(job->phases.size(), updates);
  EXPECT_EQ(job->ends, 0);
  EXPECT_LT(job->phase(), 0.5);
}

TEST_F(AnimatedJobTest, StartingARunningJobAgainReplacesItsLink) {
  const auto job = std::make_shared<CountingAnimatedJob>(chart, 1.0, nullptr);
  job->start();
  clock.advance(0.5);
  job->start();
  job->phases.clear();
  clock.advance(0.5);
  // One link only: one update per frame, about 30 in half a second.
  EXPECT_LE(job->phases.size(), 31u);
  // The second start also restarts the time: the phase is 0.5 again, not 1, after a second in
  // total.
  EXPECT_NEAR(job->phases.back(), 0.5, 0.02);
  clock.advance(0.6);
  EXPECT_EQ(job->ends, 1);
}

TEST_F(AnimatedJobTest, AZeroDurationFinishesAtOnceWithoutANotANumber) {
  // Dividing by a zero duration could give 0/0. NaN is tried as well because comparisons such as
  // duration <= 0 are false for it. In each case the job goes straight to phase 1 with one update
  // and one end.
  for (const double duration : {0.0, -1.0, std::nan("")}) {
    const auto job = std::make_shared<CountingAnimatedJob>(chart, duration, nullptr);
    job->start();
    EXPECT_FALSE(job->isRunning()) << duration;
    EXPECT_EQ(job->phases, std::vector<double>{1.0}) << duration;
    EXPECT_EQ(job->ends, 1) << duration;
  }
}

TEST_F(AnimatedJobTest, AJobOfAReleasedChartChangesNothingAndStillStops) {
  chart->setData(rampData(11));
  // Held separately, so the matrix can still be read once the chart is gone.
  const auto handler = chart->viewPortHandler();
  std::weak_ptr<AnimatedMoveViewJob> weakJob;
  {
    auto job = std::make_shared<AnimatedMoveViewJob>(handler, 5, 5, chart->leftAxisTransformer(),
                                                     chart, 0, 10, 1.0, nullptr);
    weakJob = job;
    job->start();
  }
  ASSERT_FALSE(weakJob.expired());  // the display link keeps it alive
  // The job must not own the chart. This drops the fixture's reference, and later frames then find
  // no chart to move.
  chart.reset();
  const auto matrix = handler->touchMatrix();
  // Runs past the one-second duration: the job finishes, and its link lets go of the last
  // reference to it.
  clock.advance(1.2);
  EXPECT_EQ(handler->touchMatrix(), matrix);
  EXPECT_TRUE(weakJob.expired());
}

TEST_F(AnimatedJobTest, AnAnimatedZoomEndsAtItsScalesCentredOnItsValue) {
  chart->setData(rampData(11));
  chart->zoomAndCenterViewAnimatedWithScaleX(2, 1, 5, 5, AxisDependency::left, 0.5);
  clock.advance(0.6);
  EXPECT_EQ(chart->viewPortHandler()->scaleX(), 2);
  // At scale 2 half of the x range of 10 is visible, so 5 in the middle gives 5 − 2.5 and 5 + 2.5.
  EXPECT_NEAR(chart->lowestVisibleX(), 2.5, 1e-6);
  EXPECT_NEAR(chart->highestVisibleX(), 7.5, 1e-6);

  // Without a y axis the visible y span counts as 0: the value ends at the content's top.
  const auto handler = chart->viewPortHandler();
  // The numbers after the x range are the target scales, the current scales, the value to centre
  // and the corner values the move starts from.
  const auto job = std::make_shared<AnimatedZoomViewJob>(
      handler, chart->leftAxisTransformer(), chart, nullptr, chart->xAxis()->axisRange(), 2, 2,
      handler->scaleX(), handler->scaleY(), 5, 5, 0, 10, 0.2, nullptr);
  job->start();
  clock.advance(0.3);
  const QPointF pixel = chart->pixelForValuesWithX(5, 5, AxisDependency::left);
  // The top edge is the value plus half the visible span; half of 0 leaves 5 itself at the top.
  EXPECT_NEAR(pixel.y(), handler->contentTop(), 1e-6);
}

}  // namespace
}  // namespace chartengine
