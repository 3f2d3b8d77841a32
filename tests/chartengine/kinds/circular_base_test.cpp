/*
 * Tests the part shared by circular charts: rotation, angles about the centre, layout offsets and
 * spinning, plus the functions that turn touch samples into an angular velocity. A small subclass
 * supplies fixed answers for what the base leaves to its subclasses, so the expected offsets can
 * be worked out by hand. Layout tests set their options first and then call calculateOffsets,
 * reading the result from the viewport handler. Spin tests run on a manual clock.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cmath>
#include <string>

#include "chartengine/kinds/circular/AngularVelocity.h"
#include "chartengine/kinds/circular/PieRadarChartViewBase.h"
#include "chartengine/rendering/Legend.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "platform/runtime/clock.h"

namespace chartengine {
namespace {

// A circular chart of fixed sizes, so the base's own arithmetic shows.
class FixedCircularChart : public PieRadarChartViewBase {
 public:
  using PieRadarChartViewBase::PieRadarChartViewBase;
  qint64 indexForAngle(double) const override { return 0; }
  double radius() const override { return fixedRadius; }
  double requiredLegendOffset() const override { return 6; }
  double requiredBaseOffset() const override { return baseOffset; }

  // Open to change by a test, so the circle can be made large enough to meet the legend.
  double fixedRadius = 100;
  double baseOffset = 4;
};

// The legend is off so that it adds no room of its own; a test that needs it turns it on again.
std::shared_ptr<FixedCircularChart> fixedChart() {
  auto chart = ui::View::create<FixedCircularChart>(QRectF(0, 0, 300, 300));
  chart->legend()->setEnabled(false);
  return chart;
}

// The order of the members matters, as both offsetsOf and the expected tables fill them by
// position.
struct Offsets {
  double left, top, right, bottom;
};

Offsets offsetsOf(const PieRadarChartViewBase& chart) {
  const auto handler = chart.viewPortHandler();
  return {handler->offsetLeft(), handler->offsetTop(), handler->offsetRight(),
          handler->offsetBottom()};
}

// The normalised angle lies from 0 up to but not including 360: 725 − 720 gives 5, and 360 gives
// 0. The raw angle is whatever was written, full turns and sign included.
TEST(PieRadarChartViewBaseTest, WritingTheRotationKeepsTheRawAngleAndNormalisesTheOther) {
  const struct {
    double written;
    double rotation;
  } cases[] = {{-90, 270}, {725, 5}, {360, 0}, {0, 0}, {-720, 0}, {359.5, 359.5}};
  const auto chart = fixedChart();
  EXPECT_EQ(chart->rotationAngle(), 270);
  EXPECT_EQ(chart->rawRotationAngle(), 270);
  for (const auto& c : cases) {
    chart->setRotationAngle(c.written);
    EXPECT_EQ(chart->rotationAngle(), c.rotation) << c.written;
    EXPECT_EQ(chart->rawRotationAngle(), c.written);
  }
}

// Angles grow clockwise on the screen, where y points down: below is 90 and above is 270. A point
// exactly to the right gives 360 and not 0, so callers must not assume a result below 360.
TEST(PieRadarChartViewBaseTest, AnglesAndDistancesAboutTheContentCentre) {
  const auto chart = fixedChart();
  chart->viewPortHandler()->restrainViewPortWithOffsetLeft(20, 40, 20, 0);  // centre (150, 170)
  const struct {
    const char* where;
    double x, y;
    double angle;
  } cases[] = {{"right", 250, 170, 360},
               {"below", 150, 270, 90},
               {"left", 50, 170, 180},
               {"above", 150, 70, 270},
               {"below right", 160, 180, 45}};
  for (const auto& c : cases) {
    EXPECT_NEAR(chart->angleForPoint(c.x, c.y), c.angle, 1e-9) << c.where;
    EXPECT_NEAR(chart->distanceToCenter(c.x, c.y), std::hypot(c.x - 150, c.y - 170), 1e-9);
  }
  EXPECT_TRUE(std::isnan(chart->angleForPoint(150, 170))) << "the centre has no angle";

  // The inverse direction: 10 points from (10, 10) at 90 degrees is straight down, at (10, 20).
  const QPointF below = chart->getPosition(QPointF(10, 10), 10, 90);
  EXPECT_NEAR(below.x(), 10, 1e-9);
  EXPECT_NEAR(below.y(), 20, 1e-9);
}

// Each side takes the larger of the minimum and the extra offset; the bottom also competes with
// the base offset of 4. So an extra bottom of 2 still gives 4, while 9 wins over it.
TEST(PieRadarChartViewBaseTest, WithoutALegendTheBaseOffsetOnlyReachesTheBottom) {
  const struct {
    double minOffset;
    double extraLeft, extraTop, extraRight, extraBottom;
    Offsets expected;
  } cases[] = {
      {0, 0, 0, 0, 0, {0, 0, 0, 4}},
      {10, 0, 0, 0, 0, {10, 10, 10, 10}},
      {0, 5, 6, 7, 2, {5, 6, 7, 4}},
      {0, 5, 6, 7, 9, {5, 6, 7, 9}},
  };
  for (const auto& c : cases) {
    const auto chart = fixedChart();
    chart->setMinOffset(c.minOffset);
    chart->setExtraOffsetsWithLeft(c.extraLeft, c.extraTop, c.extraRight, c.extraBottom);
    chart->calculateOffsets();
    const Offsets actual = offsetsOf(*chart);
    EXPECT_EQ(actual.left, c.expected.left);
    EXPECT_EQ(actual.top, c.expected.top);
    EXPECT_EQ(actual.right, c.expected.right);
    EXPECT_EQ(actual.bottom, c.expected.bottom);
  }
}

TEST(PieRadarChartViewBaseTest, ARightAlignedLegendReachingIntoTheCircleMovesItsEdge) {
  const auto chart = fixedChart();
  chart->fixedRadius = 200;
  chart->setExtraRightOffset(3);
  const auto legend = chart->legend();
  legend->setEnabled(true);
  legend->setOrientation(Legend::Orientation::vertical);
  legend->setHorizontalAlignment(Legend::HorizontalAlignment::right);
  legend->setVerticalAlignment(Legend::VerticalAlignment::top);
  legend->setNeededWidth(50);
  legend->setNeededHeight(40);
  legend->setTextHeightMax(10);

  // The legend's corner probe: box 58 wide, 50 high, probed 15 points into the chart.
  const double probeDistance = std::hypot(300 - 58 + 15 - 150.0, 50 + 15 - 150.0);
  // Guards the setup: about 136.7 points from the centre is inside the radius of 200. If the probe
  // lay outside the circle, the legend would not need to push the edge.
  ASSERT_LT(probeDistance, 200);
  chart->calculateOffsets();
  const Offsets offsets = offsetsOf(*chart);
  // The 4 is the base offset and the 3 the extra right offset, giving about 75.4 in all. With the
  // legend on, the base offset reaches the other three sides as well.
  EXPECT_NEAR(offsets.right, 200 - probeDistance + 5 + 4 + 3, 1e-9);
  EXPECT_EQ(offsets.left, 4);
  EXPECT_EQ(offsets.top, 4);
  EXPECT_EQ(offsets.bottom, 4);

  // The first layout moved the content's centre. Clearing the offsets puts it back at (150, 150),
  // so the second layout starts from the same place and only the minimum of 120 differs, which
  // exceeds 75.4.
  chart->viewPortHandler()->restrainViewPortWithOffsetLeft(0, 0, 0, 0);
  chart->setMinOffset(120);
  chart->calculateOffsets();
  EXPECT_EQ(offsetsOf(*chart).right, 120);
}

TEST(PieRadarChartViewBaseTest, ASpinStartedDuringAnotherLandsTheFirstAtItsEnd) {
  // Time moves only through advance, so the angles reached do not depend on how fast the machine
  // runs.
  rt::ManualClockScope clock;
  const auto chart = fixedChart();
  chart->spinWithDuration(1.0, 0, 90);
  clock.advance(0.5);
  EXPECT_NEAR(chart->rotationAngle(), 45, 2) << "linear without an easing";

  chart->spinWithDuration(1.0, 200, 300, ChartEasingOption::linear);
  // The first spin jumps to its end, 90, at once. The new start angle of 200 is not written yet
  // when the call returns.
  EXPECT_EQ(chart->rotationAngle(), 90);
  clock.advance(1.1);
  EXPECT_EQ(chart->rotationAngle(), 300);
  EXPECT_EQ(chart->rawRotationAngle(), 300);

  chart->spinWithDuration(1.0, 300, 380);
  clock.advance(0.25);
  // Stopping also lands on the end angle instead of staying at the quarter reached: 380 raw, 20
  // normalised.
  chart->stopSpinAnimation();
  EXPECT_EQ(chart->rotationAngle(), 20);
  EXPECT_EQ(chart->rawRotationAngle(), 380);
}

TEST(PieRadarChartViewBaseTest, WithoutDataNothingIsVisibleAndTheYRangeIsZero) {
  const auto chart = fixedChart();
  EXPECT_EQ(chart->maxVisibleCount(), 0);
  EXPECT_EQ(chart->chartYMin(), 0);
  EXPECT_EQ(chart->chartYMax(), 0);
}

// Each statement runs in a child process that is expected to abort, so the test itself carries on.
// The text is a regular expression, which is why the parentheses in the second message are
// escaped.
TEST(PieRadarChartViewBaseDeathTest, ABareBaseCannotLayItselfOut) {
  // The default legend lies below the chart: its room is the first thing the base cannot say.
  EXPECT_DEATH(ui::View::create<PieRadarChartViewBase>(QRectF(0, 0, 100, 100))->calculateOffsets(),
               "requiredLegendOffset cannot be called on PieRadarChartViewBase");
  EXPECT_DEATH(ui::View::create<PieRadarChartViewBase>()->indexForAngle(90),
               "indexForAngle\\(\\) cannot be called on PieRadarChartViewBase");
}

// Positive means clockwise. The difference is taken the short way across 360: from 350 to 10 is 20
// degrees in 0.2 s, hence 100. In the last case the ends differ by 25 degrees in 0.4 s, which is
// 62.5, but the latest actual change, 130 to 125, runs backwards and makes it negative; the
// repeated 125 is no change.
TEST(AngularVelocityTest, DegreesPerSecondFromTheOldestToTheNewestSample) {
  const struct {
    const char* name;
    AngularVelocitySamples samples;
    double velocity;
  } cases[] = {
      {"none", {}, 0},
      {"clockwise across 360", {{0, 350}, {0.2, 10}}, 100},
      {"anticlockwise across 360", {{0, 10}, {0.2, 350}}, -100},
      {"anticlockwise", {{0, 90}, {0.5, 60}}, -60},
      {"the same time counts as a tenth of a second", {{1, 40}, {1, 45}}, 50},
      {"the same angle", {{0, 120}, {0.3, 120}}, 0},
      {"the last change decides the direction",
       {{0, 100}, {0.1, 130}, {0.2, 125}, {0.4, 125}},
       -62.5},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(angularVelocityOfSamples(c.samples), c.velocity, 1e-9) << c.name;
}

// Age is measured against the sample being added, and old ones leave from the front.
TEST(AngularVelocityTest, SamplesCoverAboutTheLastSecondAndKeepTheNewestTwo) {
  AngularVelocitySamples samples;
  recordAngularVelocitySample(samples, {0, 10});
  recordAngularVelocitySample(samples, {5, 20});
  EXPECT_EQ(samples.size(), 2u) << "two are kept however old";

  // These times are exact in binary, so 2.25 − 1.25 further down is exactly 1 and really tests the
  // boundary.
  samples = {{0, 10}, {1.25, 20}, {1.375, 30}};
  recordAngularVelocitySample(samples, {1.5, 40});
  ASSERT_EQ(samples.size(), 3u) << "the sample 1.5 s old goes";
  EXPECT_EQ(samples.front().time, 1.25);

  recordAngularVelocitySample(samples, {2.25, 50});
  EXPECT_EQ(samples.front().time, 1.25) << "exactly 1 s old is kept";
}

}  // namespace
}  // namespace chartengine
