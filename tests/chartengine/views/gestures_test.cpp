/*
 * Drives a chart in a window with simulated taps, drags and pinches, and checks its zoom, scroll
 * position, highlights and delegate calls. Tests name points by chart values and convert them to
 * window coordinates, since zooming and scrolling move those values. Time passes when the driver
 * advances it, which decides whether two taps form a double tap and how far a fling runs. The last
 * group puts the chart into a scroll view and checks which of the two takes a drag.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "chart_test_support.h"
#include "chartengine/data/ChartData.h"
#include "chartengine/rendering/YAxis.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/gestures/pan_gesture_recognizer.h"
#include "platform/ui/testing/application_test_api.h"
#include "platform/ui/testing/test_driver.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/window.h"

namespace chartengine {
namespace {

using chartviews_test::lineChart;
using chartviews_test::lineData;
using chartviews_test::rampData;
using chartviews_test::RecordingDelegate;

class GestureTest : public ::testing::Test {
 protected:
  // The application state is shared between tests, so it is reset before the window is made and
  // again in TearDown.
  void SetUp() override {
    ui::ApplicationTestApi::reset();
    window = ui::Window::create(QRectF(0, 0, 375, 667));
    window->makeKeyAndVisible();
    chart->setData(rampData(11));
    chart->setDelegate(delegate);
    window->addSubview(chart);
  }
  void TearDown() override {
    // A fling may still be running when a test ends; it is stopped before the application state is
    // reset.
    chart->stopDeceleration();
    ui::ApplicationTestApi::reset();
  }

  // The screen point of a value of the left axis.
  QPointF screenPointOf(double x, double y) const {
    // The chart sits at y = 100 in the window, so its own point (10, 20) is touched at (10, 120).
    // Inside a scroll view the offset counts too, so compute the point again after each scroll or
    // zoom.
    return chart->convertPointTo(chart->pixelForValuesWithX(x, y, AxisDependency::left), nullptr);
  }
  QPointF screenCentre() const {
    return chart->convertPointTo(chart->viewPortHandler()->contentCenter(), nullptr);
  }
  ui::AffineTransform touchMatrix() const { return chart->viewPortHandler()->touchMatrix(); }

  ui::TestDriver driver;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<LineChartView> chart = lineChart(QRectF(0, 100, 300, 200));
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(GestureTest, ATapHighlightsAndASecondTapOnTheSameValueClears) {
  driver.tap(screenPointOf(5, 5));
  ASSERT_EQ(chart->highlighted().size(), 1u);
  EXPECT_EQ(chart->highlighted().front()->x(), 5);
  // A tap also stores its highlight as the last one, and a second tap on the same value is
  // recognised by it. That is the difference from highlighting by value in code, which leaves the
  // last highlight unset.
  EXPECT_EQ(chart->lastHighlighted(), chart->highlighted().front());
  EXPECT_EQ(delegate->calls.back(), "selected 5");

  driver.advance(1.0);  // not a double tap
  driver.tap(screenPointOf(5, 5));
  EXPECT_TRUE(chart->highlighted().empty());
  EXPECT_FALSE(chart->lastHighlighted());
  EXPECT_EQ(delegate->calls.back(), "nothing");

  driver.advance(1.0);
  driver.tap(screenPointOf(8, 8));
  EXPECT_EQ(delegate->calls.back(), "selected 8");

  driver.advance(1.0);
  // At the default distance of 500 a tap nearly anywhere in this chart finds a value. With 5, the
  // point (2, 9) misses, because the entry at x = 2 has y = 2.
  chart->setMaxHighlightDistance(5);
  driver.tap(screenPointOf(2, 9));  // far from every value
  EXPECT_TRUE(chart->highlighted().empty());
  // The miss drops the selection at x = 8 and reports it once as "nothing".
  EXPECT_EQ(delegate->calls.back(), "nothing");

  driver.advance(1.0);
  chart->setHighlightPerTapEnabled(false);
  delegate->calls.clear();
  driver.tap(screenPointOf(3, 3));
  // With the switch off, a tap does not even report "nothing".
  EXPECT_TRUE(delegate->calls.empty());
}

TEST_F(GestureTest, ADoubleTapZoomsAboutTheFinger) {
  const QPointF finger = screenPointOf(3, 7);
  driver.doubleTap(finger);
  EXPECT_NEAR(chart->scaleX(), 1.4, 1e-12);
  EXPECT_NEAR(chart->scaleY(), 1.4, 1e-12);
  // The value under the finger must stay where it was. The same value is converted again after the
  // zoom and compared with the touched point.
  QPointF after = screenPointOf(3, 7);
  EXPECT_NEAR(after.x(), finger.x(), 1e-6);
  EXPECT_NEAR(after.y(), finger.y(), 1e-6);

  // Again on the zoomed chart, with y scaling off.
  driver.advance(1.0);
  chart->setScaleYEnabled(false);
  const QPointF second = screenPointOf(4, 6);
  driver.doubleTap(second);
  // The factor multiplies the current scale: 1.4 × 1.4 = 1.96. The y scale stays at 1.4 because
  // its scaling is now off.
  EXPECT_NEAR(chart->scaleX(), 1.96, 1e-12);
  EXPECT_NEAR(chart->scaleY(), 1.4, 1e-12);
  after = screenPointOf(4, 6);
  EXPECT_NEAR(after.x(), second.x(), 1e-6);
  EXPECT_NEAR(after.y(), second.y(), 1e-6);
}

TEST_F(GestureTest, DataWithoutEntriesIgnoresADoubleTap) {
  // The chart has data with one set but no entries, so a plain null check on the data would not
  // stop the zoom.
  chart->setData(LineChartData::createWithDataSet(chartviews_test::lineSet({})));
  driver.doubleTap(screenCentre());
  EXPECT_EQ(chart->scaleX(), 1);
}

TEST_F(GestureTest, APinchScalesTheAxisTheFingersSpreadAlong) {
  driver.pinch(screenCentre(), 40, 80);
  // The fingers go from 40 to 80 points apart, so the scale doubles. They spread along x, which
  // leaves y at 1.
  EXPECT_NEAR(chart->scaleX(), 2, 0.05);
  EXPECT_EQ(chart->scaleY(), 1);
  EXPECT_GT(delegate->count("scaled"), 0);

  // Fingers spread along `direction` (a unit vector), from 40 to 80 points apart.
  const auto pinchAlong = [this](QPointF direction) {
    // Starts from an unzoomed chart, since scales multiply and an earlier pinch would change the
    // expected factor.
    chart->fitScreen();
    const QPointF c = screenCentre();
    const auto fingers = [&](ui::TouchPhase phase, double half) {
      window->handleTouches({{1, phase, c - direction * half}, {2, phase, c + direction * half}});
    };
    fingers(ui::TouchPhase::Began, 20);
    // Ten steps widen each half from 20 to 40 points, so the distance grows from 40 to 80 around a
    // fixed centre.
    for (int step = 1; step <= 10; ++step) {
      driver.advance(0.02);
      fingers(ui::TouchPhase::Moved, 20 + step * 2);
    }
    fingers(ui::TouchPhase::Ended, 40);
  };
  pinchAlong(QPointF(0, 1));
  EXPECT_EQ(chart->scaleX(), 1);
  EXPECT_NEAR(chart->scaleY(), 2, 0.05);
  pinchAlong(QPointF(std::sqrt(0.5), std::sqrt(0.5)));  // an exact diagonal counts as y
  EXPECT_EQ(chart->scaleX(), 1);
  EXPECT_GT(chart->scaleY(), 1.5);

  // Pinch zoom scales both, whatever the spread.
  chart->fitScreen();
  chart->setPinchZoomEnabled(true);
  driver.pinch(screenCentre(), 40, 80);
  EXPECT_NEAR(chart->scaleX(), 2, 0.05);
  EXPECT_NEAR(chart->scaleY(), 2, 0.05);
}

TEST_F(GestureTest, APanScrollsAZoomedChart) {
  // Otherwise the chart could move on after the release, and the exact comparison below would not
  // hold.
  chart->setDragDecelerationEnabled(false);
  // Zooming about a point near the middle leaves hidden content on both sides, so a drag of 100
  // points meets no edge.
  chart->zoomWithScaleX(4, 1, 150, 0);
  const double before = touchMatrix().tx;
  driver.drag(screenCentre(), screenCentre() - QPointF(100, 0));
  // The chart follows the finger point for point: 100 to the left lowers tx by 100.
  EXPECT_NEAR(touchMatrix().tx, before - 100, 1e-6);
  EXPECT_FALSE(chart->isDecelerating());
  EXPECT_GT(delegate->count("translated"), 0);
}

TEST_F(GestureTest, AReleasedDragDeceleratesUntilItStops) {
  chart->zoomWithScaleX(8, 1, 140, 0);
  driver.drag(screenCentre(), screenCentre() - QPointF(60, 0), 6, 0.2);
  ASSERT_TRUE(chart->isDecelerating());
  const double released = touchMatrix().tx;
  driver.advance(0.1);
  const double early = touchMatrix().tx;
  // Nobody touches the chart any more; tx keeps falling because the fling goes on in the direction
  // of the drag.
  EXPECT_LT(early, released);
  driver.advance(0.1);
  const double later = touchMatrix().tx;
  EXPECT_LT(early - later, released - early);  // slower in every tenth of a second
  EXPECT_GT(early - later, 0);
  driver.advance(5.0);
  EXPECT_FALSE(chart->isDecelerating());

  // A fling against the edge stops in the first frame that cannot move.
  chart->fitScreen();
  chart->zoomWithScaleX(8, 1, 0, 0);  // at the left edge
  // Dragging right at the left edge cannot move the chart, so its deceleration has no distance to
  // cover.
  driver.drag(screenCentre(), screenCentre() + QPointF(60, 0), 6, 0.2);
  driver.advance(1.0 / 30);
  EXPECT_FALSE(chart->isDecelerating());
}

TEST_F(GestureTest, ACancelledPanDoesNotDecelerateAndANewGestureStopsOne) {
  chart->zoomWithScaleX(8, 1, 140, 0);
  const QPointF c = screenCentre();
  // Raw touches are needed because the test has to end with Cancelled. The finger covers 5 × 12 =
  // 60 points in 0.1 seconds, fast enough for a fling if it were lifted normally.
  window->handleTouches({{1, ui::TouchPhase::Began, c}});
  for (int step = 1; step <= 5; ++step) {
    driver.advance(0.02);
    window->handleTouches({{1, ui::TouchPhase::Moved, c - QPointF(step * 12, 0)}});
  }
  window->handleTouches({{1, ui::TouchPhase::Cancelled, c - QPointF(60, 0)}});
  EXPECT_FALSE(chart->isDecelerating());

  driver.drag(c, c - QPointF(60, 0), 6, 0.2);
  ASSERT_TRUE(chart->isDecelerating());
  // A pinch is a different gesture from the pan that started the fling, and its touches must still
  // stop it.
  driver.pinch(c, 40, 60);
  EXPECT_FALSE(chart->isDecelerating());
}

TEST_F(GestureTest, OnAnUnscrollableChartADragMovesTheHighlight) {
  driver.drag(screenPointOf(2, 2), screenPointOf(7, 7), 10, 0.3);
  EXPECT_EQ(chart->lastHighlighted()->x(), 7);
  EXPECT_EQ(touchMatrix(), ui::AffineTransform::identity());
  // A lower bound, because the number of selections depends on where the steps of the drag fall
  // between x = 2 and x = 7.
  EXPECT_GE(delegate->count("selected"), 4);

  chart->setMaxHighlightDistance(5);
  delegate->calls.clear();
  driver.drag(screenPointOf(3, 3), screenPointOf(3, 3) + QPointF(0, -60), 10, 0.3);
  // Several moves of this drag are out of reach of any value, but the loss of the selection is
  // reported a single time.
  EXPECT_EQ(delegate->count("nothing"), 1);

  chart->setHighlightPerDragEnabled(false);
  delegate->calls.clear();
  driver.drag(screenPointOf(2, 2), screenPointOf(7, 7), 10, 0.3);
  EXPECT_EQ(delegate->count("selected"), 0);
}

TEST_F(GestureTest, OnAnInvertedAxisAVerticalDragIsFlipped) {
  chart->setDragDecelerationEnabled(false);
  chart->leftAxis()->setInverted(true);
  // The flag is changed on the axis itself, so the chart has to be told before zooming and
  // dragging rely on it.
  chart->notifyDataSetChanged();
  chart->zoomWithScaleX(4, 4, 140, 80);
  const double before = touchMatrix().ty;
  driver.drag(screenCentre(), screenCentre() + QPointF(2, 40));
  // The finger moves 40 down and ty drops by 40, the opposite of an ordinary axis.
  EXPECT_NEAR(touchMatrix().ty, before - 40, 1e-6);
  // The recorded text splits into the word, dX and dY. The delegate must get the flipped, negative
  // dY as well, not the finger's movement.
  const QStringList last = delegate->calls.back().split(' ');
  ASSERT_EQ(last.size(), 3);
  EXPECT_EQ(last[0], "translated");
  EXPECT_LT(last[2].toDouble(), 0);
}

// Repeats the setup instead of calling the one in GestureTest, which would add the chart straight
// to the window. The content is 2000 high in a 667 high view, so there are 1333 points to scroll,
// far more than a drag here needs.
class ScrollViewGestureTest : public GestureTest {
 protected:
  void SetUp() override {
    ui::ApplicationTestApi::reset();
    window = ui::Window::create(QRectF(0, 0, 375, 667));
    window->makeKeyAndVisible();
    scrollView->setContentSize(QSizeF(375, 2000));
    window->addSubview(scrollView);
    chart->setData(rampData(11));
    chart->setDelegate(delegate);
    chart->setDragDecelerationEnabled(false);
    scrollView->addSubview(chart);
  }

  std::shared_ptr<ui::ScrollView> scrollView =
      ui::View::create<ui::ScrollView>(QRectF(0, 0, 375, 667));
};

TEST_F(ScrollViewGestureTest, TheScrollViewScrollsOnlyWhenTheChartCannot) {
  // A chart zoomed on both axes takes the drag; the scroll view stays where it is.
  chart->zoomWithScaleX(4, 4, 140, 90);
  const auto before = touchMatrix();
  driver.drag(screenCentre(), screenCentre() - QPointF(0, 80));
  EXPECT_NE(touchMatrix().ty, before.ty);
  EXPECT_EQ(scrollView->contentOffset(), QPointF(0, 0));
  // The scroll view must be able to scroll again once the drag is over, whichever view took it.
  EXPECT_TRUE(scrollView->isScrollEnabled());

  // A chart at its limit in the drag direction leaves the drag to the scroll view.
  chart->fitScreen();
  chart->zoomWithScaleX(4, 1, 0, 0);  // at the left edge, y unzoomed
  const auto atEdge = touchMatrix();
  // The drag goes 40 right, which the left edge blocks, and 100 up, which the chart cannot follow
  // while y is unzoomed.
  driver.drag(screenCentre(), screenCentre() + QPointF(40, -100));
  EXPECT_EQ(touchMatrix(), atEdge);
  EXPECT_NEAR(scrollView->contentOffset().y(), 100, 1e-6);
  EXPECT_TRUE(scrollView->isScrollEnabled());

  // An unzoomed chart highlights under the finger while the scroll view scrolls.
  chart->fitScreen();
  // The previous drag left the scroll view at 100; starting from 0 makes the next offset equal to
  // the drag distance.
  scrollView->setContentOffset(QPointF(0, 0));
  driver.drag(screenPointOf(5, 5), screenPointOf(5, 5) - QPointF(0, 60));
  EXPECT_NEAR(scrollView->contentOffset().y(), 60, 1e-6);
  EXPECT_TRUE(chart->lastHighlighted());
}

// A horizontal bar chart's pans run along y.
class SidewaysChart : public LineChartView {
 public:
  using LineChartView::LineChartView;
  // Changes nothing but the answer to this question, so a difference from the plain chart in the
  // test below comes from the pan's direction.
  bool isHorizontalBarChart() const override { return true; }
};

TEST_F(ScrollViewGestureTest, AHorizontalBarChartJudgesItsLimitAlongY) {
  // At the left edge in x and unzoomed in y, a vertical drag: an ordinary chart keeps it (its
  // main direction, x, did not move), a horizontal bar chart finds itself at its limit.
  chart->zoomWithScaleX(4, 1, 0, 0);
  driver.drag(screenCentre(), screenCentre() - QPointF(0, 80));
  EXPECT_EQ(scrollView->contentOffset().y(), 0);

  // Placed at y = 400, below the first chart, which ends at 300, and still inside the visible 667
  // points.
  const auto sideways = ui::View::create<SidewaysChart>(QRectF(0, 400, 300, 200));
  sideways->setData(rampData(11));
  sideways->setDragDecelerationEnabled(false);
  scrollView->addSubview(sideways);
  sideways->zoomWithScaleX(4, 1, 0, 0);
  const QPointF centre =
      sideways->convertPointTo(sideways->viewPortHandler()->contentCenter(), nullptr);
  driver.drag(centre, centre - QPointF(0, 80));
  // The same zoom and the same drag as above, but now the scroll view moves by the full 80 points.
  EXPECT_NEAR(scrollView->contentOffset().y(), 80, 1e-6);
}

}  // namespace
}  // namespace chartengine
