/*
 * Plays touches on pie and radar chart views inside a key window, then checks how far they turned,
 * whether they keep turning and what they highlighted. The fixture puts the chart into a superview
 * that counts touches, so one gesture shows both what the chart did and which touches it let
 * through. Gesture points are given as an angle and a distance from the chart's centre, so show()
 * must run before any of them is worked out. Tests of momentum step time through the driver after
 * a quick drag.
 */
#include <gtest/gtest.h>

#include <QPointF>
#include <cmath>
#include <memory>
#include <vector>

#include "chartengine/data/ChartUtils.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/kinds/pie/PieChartData.h"
#include "chartengine/kinds/pie/PieChartDataSet.h"
#include "chartengine/kinds/pie/PieChartView.h"
#include "chartengine/rendering/Legend.h"
#include "chartengine/rendering/PieChartDataEntry.h"
#include "chartengine/views/ChartViewDelegate.h"
#include "platform/ui/testing/application_test_api.h"
#include "platform/ui/testing/test_driver.h"
#include "platform/ui/views/window.h"
#include "radar_test_support.h"

namespace chartengine {
namespace circular_test {
namespace {

// Counts the touches that reach it from the chart inside it.
class TouchCountingView : public ui::View {
 public:
  using ui::View::View;
  // The overrides do not call the base class, so a counted touch goes no further up from here.
  void touchesBegan(const ui::TouchSet&, const ui::Event&) override { ++began; }
  void touchesMoved(const ui::TouchSet&, const ui::Event&) override { ++moved; }
  void touchesEnded(const ui::TouchSet&, const ui::Event&) override { ++ended; }
  int began = 0;
  int moved = 0;
  int ended = 0;
};

// Both callbacks feed one counter, so a count of 0 proves that neither a selection nor a cleared
// selection was reported.
class CountingDelegate : public ChartViewDelegate {
 public:
  void chartValueSelected(ChartViewBase&, const std::shared_ptr<ChartDataEntry>&,
                          const std::shared_ptr<Highlight>&) override {
    ++calls;
  }
  void chartValueNothingSelected(ChartViewBase&) override { ++calls; }
  int calls = 0;
};

// The values 1, 1 and 2 of a sum of 4 take 90, 90 and 180 degrees. From the starting rotation of
// 270 the slices span 270 to 360, 0 to 90 and 90 to 270.
std::shared_ptr<PieChartView> pieOfThree() {
  auto chart = ui::View::create<PieChartView>(QRectF(0, 100, 300, 300));
  chart->legend()->setEnabled(false);
  chart->setData(PieChartData::createWithDataSet(PieChartDataSet::createWithValues(
      {PieChartDataEntry::createWithValue(1), PieChartDataEntry::createWithValue(1),
       PieChartDataEntry::createWithValue(2)},
      QStringLiteral("pie"))));
  return chart;
}

class CircularInteractionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first, so that the window is made on fresh application state.
    ui::ApplicationTestApi::reset();
    window = ui::Window::create(QRectF(0, 0, 375, 667));
    window->makeKeyAndVisible();
    window->addSubview(superview);
  }
  void TearDown() override { ui::ApplicationTestApi::reset(); }

  void show(const std::shared_ptr<PieRadarChartViewBase>& view) {
    chart = view;
    superview->addSubview(view);
  }
  // A point at an angle and distance from the chart's centre, on the screen.
  QPointF screenPoint(double angle, double distance) const {
    // pointOnCircle takes the distance before the angle, the reverse of this helper's own order.
    const QPointF local = ChartUtils::pointOnCircle(chart->centerOffsets(), distance, angle);
    return chart->convertPointTo(local, nullptr);
  }
  // Straight from the top of the circle to its right, in steps of about 2.8 points.
  void quarterDrag(double duration = 0.3) {
    // Angles grow clockwise from 0 at the right, so 270 is the top. The path is the chord of 80 *
    // sqrt(2), about 113 points, in 40 moves, not an arc.
    driver.drag(screenPoint(270, 80), screenPoint(360, 80), 40, duration);
  }

  ui::TestDriver driver;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<TouchCountingView> superview =
      ui::View::create<TouchCountingView>(QRectF(0, 0, 375, 667));
  std::shared_ptr<PieRadarChartViewBase> chart;
};

TEST_F(CircularInteractionTest, OneFingerTurnsTheChartAndKeepsTheSuperviewsMovesPastEightPoints) {
  show(pieOfThree());
  chart->setDragDecelerationEnabled(false);
  quarterDrag();
  // The rotation goes from 270 up by 90 to 360. The raw angle keeps the 360 while the normalized
  // one wraps to 0.
  EXPECT_NEAR(chart->rotationAngle(), 0, 1e-6) << "the top followed the finger to the right";
  EXPECT_NEAR(chart->rawRotationAngle(), 360, 1e-6);
  EXPECT_EQ(superview->began, 1);
  // Two moves cover about 5.7 points and the third about 8.5, so the chart takes over from the
  // third on and the superview sees neither the rest nor the end.
  EXPECT_EQ(superview->moved, 2) << "the moves within 8 points of the touch-down";
  EXPECT_EQ(superview->ended, 0);
  EXPECT_FALSE(chart->isDecelerating());
}

TEST_F(CircularInteractionTest, AFastReleaseKeepsTurningFrameByFrameUntilItStopsByItself) {
  show(pieOfThree());
  // Half the default duration over the same path doubles the speed of the finger at release.
  quarterDrag(0.15);
  ASSERT_TRUE(chart->isDecelerating());
  double previous = chart->rotationAngle();
  double lastStep = 360;
  int frames = 0;
  // The cap of 1000 frames ends the loop even if the chart never came to rest.
  while (chart->isDecelerating() && frames < 1000) {
    driver.advance(1.0 / 60);
    // Normalizing keeps the step right across the wrap: from 359 to 1 the difference is -358,
    // which becomes 2.
    const double step = ChartUtils::normalizedAngle(chart->rotationAngle() - previous);
    EXPECT_GT(step, 0) << "clockwise, frame " << frames;
    EXPECT_LE(step, lastStep) << "slowing down, frame " << frames;
    previous = chart->rotationAngle();
    lastStep = step;
    ++frames;
  }
  EXPECT_FALSE(chart->isDecelerating());
  EXPECT_GT(frames, 10);
  EXPECT_LT(frames, 300) << "the friction applies per frame";
  driver.advance(1);
  EXPECT_EQ(chart->rotationAngle(), previous);
}

TEST_F(CircularInteractionTest, NoMomentumWithDecelerationOffAndANewTouchStopsIt) {
  show(pieOfThree());
  chart->setDragDecelerationEnabled(false);
  quarterDrag(0.15);
  EXPECT_FALSE(chart->isDecelerating());

  // The same quick drag with deceleration on shows that the setting, not the speed, kept the chart
  // still before.
  chart->setDragDecelerationEnabled(true);
  quarterDrag(0.15);
  ASSERT_TRUE(chart->isDecelerating());
  driver.tap(screenPoint(180, 140));  // outside the circle, inside the view
  EXPECT_FALSE(chart->isDecelerating());
}

TEST_F(CircularInteractionTest, AChartGoingAwayStopsItsMomentum) {
  show(pieOfThree());
  quarterDrag(0.15);
  ASSERT_TRUE(chart->isDecelerating());
  // Removing the view drops the superview's reference and the reset drops the fixture's. If the
  // running momentum held the chart too, the weak pointer would not expire.
  const std::weak_ptr<PieRadarChartViewBase> gone = chart;
  chart->removeFromSuperview();
  chart.reset();
  EXPECT_TRUE(gone.expired());
  // Time moves on after the chart is gone, so a frame callback left behind would run here.
  driver.advance(1);
}

TEST_F(CircularInteractionTest, TwoFingersTurnAQuarterWhateverOneFingerRotationSays) {
  for (bool rotationEnabled : {true, false}) {
    show(pieOfThree());
    chart->setRotationWithTwoFingers(true);
    chart->setRotationEnabled(rotationEnabled);
    // The driver takes the turn in radians and the chart counts in degrees: a quarter takes it
    // from 270 to 360. Each pass shows a new chart, so both start from 270.
    driver.rotate(screenPoint(0, 0), 60, 0, M_PI / 2);
    EXPECT_NEAR(chart->rotationAngle(), 0, 1e-9) << rotationEnabled;
    EXPECT_NEAR(chart->rawRotationAngle(), 360, 1e-9) << rotationEnabled;
    chart->stopDeceleration();
    chart->removeFromSuperview();
  }
}

TEST_F(CircularInteractionTest, WithTwoFingerRotationOneFingerDoesNotTurn) {
  show(pieOfThree());
  chart->setRotationWithTwoFingers(true);
  quarterDrag();
  EXPECT_EQ(chart->rotationAngle(), 270);
  EXPECT_EQ(superview->moved, 40) << "every move goes on";
}

TEST_F(CircularInteractionTest, ATapHighlightsTheSliceUnderItWithoutTheDelegateAndOutsideClears) {
  show(pieOfThree());
  const auto delegate = std::make_shared<CountingDelegate>();
  chart->setDelegate(delegate);
  const QPointF onSecond = screenPoint(45, 60);  // slice 1 spans 0 … 90
  driver.tap(onSecond);
  ASSERT_EQ(chart->highlighted().size(), 1u);
  const auto highlight = chart->highlighted().front();
  EXPECT_EQ(highlight->x(), 1);
  // The highlight stores the touch in the chart's own coordinates, so the screen point is
  // converted back before it is compared.
  const QPointF local = chart->convertPointFrom(onSecond, nullptr);
  EXPECT_NEAR(highlight->xPx(), local.x(), 1e-9);
  EXPECT_NEAR(highlight->yPx(), local.y(), 1e-9);

  driver.advance(1);
  driver.tap(screenPoint(200, 145));  // inside the view, beyond the circle
  EXPECT_TRUE(chart->highlighted().empty());
  EXPECT_EQ(delegate->calls, 0);
}

TEST_F(CircularInteractionTest, ATapOnARadarSpokePicksTheNearerDataSet) {
  auto radar = radarChart({radarValues({2, 2, 2, 2}), radarValues({8, 8, 8, 8})});
  radar->setFrame(QRectF(0, 100, 300, 310));
  show(radar);
  const double factor = radar->factor();
  // The value 7 is 1 away from the second data set's 8 and 5 away from the first one's 2, so index
  // 1 wins. The angle lies a hair clockwise of the first spoke.
  driver.tap(screenPoint(270.001, 7 * factor));
  ASSERT_EQ(radar->highlighted().size(), 1u);
  EXPECT_EQ(radar->highlighted().front()->dataSetIndex(), 1);
  EXPECT_EQ(radar->highlighted().front()->x(), 0);
}

}  // namespace
}  // namespace circular_test
}  // namespace chartengine
