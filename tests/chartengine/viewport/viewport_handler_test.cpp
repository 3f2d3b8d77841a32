/*
 * Checks the handler that holds the chart size, the content rectangle and the touch matrix with
 * the zoom and drag limits. Zoom methods only compute a matrix; it takes effect when passed to
 * refreshWithNewMatrix, which clamps it, stores it, answers the clamped result and marks the given
 * view for redraw. Limit setters clamp the stored matrix at once, so the order in which limits and
 * matrices are set matters in these tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chartengine/viewport/ViewPortHandler.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/views/view.h"

namespace chartengine {
namespace {

// The largest double is what the handler reports when a scale has no upper limit.
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Builds a matrix of scales and translations only, with b and c at 0.
ui::AffineTransform matrix(double a, double d, double tx, double ty) {
  return ui::AffineTransform{a, 0, 0, d, tx, ty};
}

TEST(ViewPortHandlerTest, NewHandlerIsUnzoomedAndSizeless) {
  ViewPortHandler handler;
  EXPECT_TRUE(handler.touchMatrix().isIdentity());
  EXPECT_EQ(handler.scaleX(), 1);
  EXPECT_EQ(handler.scaleY(), 1);
  EXPECT_EQ(handler.minScaleX(), 1);
  EXPECT_EQ(handler.maxScaleX(), kMax);
  EXPECT_EQ(handler.maxScaleY(), kMax);
  EXPECT_EQ(handler.contentRect(), QRectF(0, 0, 0, 0));
  EXPECT_FALSE(handler.hasChartDimens());
  EXPECT_TRUE(handler.isFullyZoomedOut());
  EXPECT_TRUE(handler.hasNoDragOffset());
  // The scale of 1 lies below the unlimited maximum but already sits on the minimum, so only
  // zooming in is possible.
  EXPECT_TRUE(handler.canZoomInMoreX());
  EXPECT_FALSE(handler.canZoomOutMoreX());
}

TEST(ViewPortHandlerTest, OffsetsSurviveAResize) {
  EXPECT_EQ(ViewPortHandler(300, 200).contentRect(), QRectF(0, 0, 300, 200));

  ViewPortHandler handler(300, 200);
  handler.restrainViewPortWithOffsetLeft(10, 20, 30, 40);
  EXPECT_EQ(handler.contentRect(), QRectF(10, 20, 260, 140));
  EXPECT_EQ(handler.offsetRight(), 30);
  EXPECT_EQ(handler.offsetBottom(), 40);
  EXPECT_EQ(handler.contentCenter(), QPointF(140, 90));

  // The handler keeps the four offsets, not the rectangle: 400 - 10 - 30 = 360 wide and 300 - 20 -
  // 40 = 240 high.
  handler.setChartDimensWithWidth(400, 300);
  EXPECT_EQ(handler.contentRect(), QRectF(10, 20, 360, 240));

  // A width of 0 counts as no size; offsets larger than the chart give a negative content.
  handler.setChartDimensWithWidth(0, 100);
  EXPECT_FALSE(handler.hasChartDimens());
  // 0 - 10 - 30 = -40; the width is not cut off at 0, so callers have to expect a negative one.
  EXPECT_LT(handler.contentWidth(), 0);
}

// One x clamp on a content 300 wide; the y values stay at scale 1 and translation 0 throughout.
struct ClampCase {
  const char* name;
  double minScaleX, maxScaleX, dragOffsetX;
  ui::AffineTransform input;
  ui::AffineTransform expected;
};

TEST(ViewPortHandlerTest, ClampKeepsScalesAndTranslationsWithinTheirLimits) {
  // The x translation must lie between -300 * (scale - 1) - drag offset and the drag offset. The
  // scale is clamped first and that result is used: 5 becomes 3, so the limit is -600, not -1200.
  // When the minimum exceeds the maximum, the maximum wins, and a maximum of 0 means none.
  const ClampCase cases[] = {
      {"scale above the maximum", 1, 3, 0, matrix(5, 1, -2000, 0), matrix(3, 1, -600, 0)},
      {"translation past the left edge", 1, 3, 0, matrix(2, 1, 50, 0), matrix(2, 1, 0, 0)},
      {"drag offset widens the range", 1, 3, 20, matrix(3, 1, -2000, 0), matrix(3, 1, -620, 0)},
      {"drag offset on the right", 1, 3, 20, matrix(3, 1, 50, 0), matrix(3, 1, 20, 0)},
      {"minimum above the maximum", 4, 3, 0, matrix(1, 1, 0, 0), matrix(3, 1, 0, 0)},
      {"scale below the minimum", 2, 0, 0, matrix(1, 1, 0, 0), matrix(2, 1, 0, 0)},
  };
  for (const auto& c : cases) {
    // A handler for each case, so that no limit or matrix carries over from the one before.
    ViewPortHandler handler(300, 200);
    handler.setMinMaxScaleXWithMinScaleX(c.minScaleX, c.maxScaleX);
    handler.setDragOffsetX(c.dragOffsetX);
    const ui::AffineTransform result = handler.refreshWithNewMatrix(c.input, nullptr, true);
    EXPECT_EQ(result, c.expected) << c.name;
    EXPECT_EQ(handler.scaleX(), c.expected.a) << c.name;
    EXPECT_EQ(handler.transX(), c.expected.tx) << c.name;
  }

  ViewPortHandler tall(300, 200);
  // The y range has the opposite sign, from 0 to height * (scale - 1): here 200 * 1 = 200, so 250
  // is cut to 200 and -5 is raised to 0.
  EXPECT_EQ(tall.refreshWithNewMatrix(matrix(1, 2, 0, 250), nullptr, true), matrix(1, 2, 0, 200));
  EXPECT_EQ(tall.refreshWithNewMatrix(matrix(1, 2, 0, -5), nullptr, true), matrix(1, 2, 0, 0));
  EXPECT_EQ(tall.transY(), 0);

  // The clamp never touches b and c.
  const ui::AffineTransform skewed{1, 0.5, 0.25, 1, 0, 0};
  const auto kept = tall.refreshWithNewMatrix(skewed, nullptr, true);
  EXPECT_EQ(kept.b, 0.5);
  EXPECT_EQ(kept.c, 0.25);
}

TEST(ViewPortHandlerTest, LimitSettersClampAtOnceAndZeroMeansNoMaximum) {
  ViewPortHandler handler(300, 200);
  handler.refreshWithNewMatrix(matrix(6, 6, 0, 0), nullptr, true);
  // No refresh is needed: the setter itself brings the stored scale down from 6 to 4.
  handler.setMaximumScaleX(4);
  EXPECT_EQ(handler.scaleX(), 4);
  handler.setMinMaxScaleXWithMinScaleX(1, 0);
  // The asked minimum of 0.5 is raised to 1, as a chart may not shrink below its content.
  handler.setMinMaxScaleYWithMinScaleY(0.5, 0);
  EXPECT_EQ(handler.maxScaleX(), kMax);
  EXPECT_EQ(handler.maxScaleY(), kMax);
  EXPECT_EQ(handler.minScaleY(), 1);
  handler.setMinimumScaleY(8);
  EXPECT_EQ(handler.scaleY(), 8);
  // A scale of 8 equals the minimum, yet this is not fully zoomed out, because the minimum itself
  // lies above 1.
  EXPECT_FALSE(handler.isFullyZoomedOutY());
}

TEST(ViewPortHandlerTest, ZoomInAndOutAreNotInverse) {
  ViewPortHandler handler(300, 200);
  handler.refreshWithNewMatrix(matrix(2, 1, 0, 0), nullptr, true);
  // zoomInX only answers a matrix, so its result has to be refreshed in before the next step can
  // build on it.
  handler.refreshWithNewMatrix(handler.zoomInX(100, -50), nullptr, true);
  handler.refreshWithNewMatrix(handler.zoomOutWithX(100, -50), nullptr, true);
  // The two zoom factors multiply to 0.98 rather than 1, so 2 ends at 1.96.
  EXPECT_NEAR(handler.scaleX(), 1.96, 1e-12);

  // Zooming about a point keeps that point of the touch matrix's input in place.
  ViewPortHandler fresh(300, 200);
  // Keeping (100, -50) in place at scale 2 takes translations of -100 and 50.
  const auto zoomed = fresh.zoomWithScaleX(2, 2, 100, -50);
  EXPECT_EQ(zoomed.map(QPointF(100, -50)), QPointF(100, -50));
  // setZoom scales are absolute.
  fresh.refreshWithNewMatrix(matrix(3, 3, -100, 100), nullptr, true);
  // The scale 3 is replaced by 2, not multiplied to 6, and this form leaves the translations
  // alone.
  EXPECT_EQ(fresh.setZoomWithScaleX(2, 2), matrix(2, 2, -100, 100));
  EXPECT_EQ(fresh.setZoomWithScaleX(2, 2, 0, 0).a, 2);
}

TEST(ViewPortHandlerTest, FitScreenResetsTheMinimaButNotTheMatrix) {
  ViewPortHandler handler(300, 200);
  // Raises the stored scale to 2 at once, so the matrix saved next is not the identity and the
  // last check means something.
  handler.setMinimumScaleX(2);
  const auto before = handler.touchMatrix();
  // The identity is only answered, not stored; a caller has to pass it to refreshWithNewMatrix to
  // reset the view.
  EXPECT_TRUE(handler.fitScreen().isIdentity());
  EXPECT_EQ(handler.minScaleX(), 1);
  EXPECT_EQ(handler.touchMatrix(), before);
}

TEST(ViewPortHandlerTest, RefreshAlwaysAsksTheChartToRedraw) {
  auto chart = ui::View::create<ui::View>(QRectF(0, 0, 300, 200));
  // Cleared first, so that a flag seen later can only come from the refresh.
  chart->layer().clearNeedsDisplay();
  ViewPortHandler handler(300, 200);
  // The last argument is false, yet the view is still marked for redraw.
  handler.refreshWithNewMatrix(ui::AffineTransform::identity(), chart.get(), false);
  EXPECT_TRUE(chart->layer().needsDisplay());

  chart->layer().clearNeedsDisplay();
  handler.restrainViewPortWithOffsetLeft(10, 20, 0, 0);
  handler.refreshWithNewMatrix(matrix(2, 1, 0, 0), nullptr, true);
  // Despite the name, the point goes to the content's top left corner: tx = 10 - 60 = -50. That is
  // within the limits only because the scale is already 2.
  handler.centerViewPortWithPt(QPointF(60, 20), chart.get());
  EXPECT_EQ(handler.touchMatrix().tx, -50);
  EXPECT_TRUE(chart->layer().needsDisplay());
}

// Holds a pointer to the tested member function, so one loop can cover all four edges.
struct BoundsCase {
  const char* test;
  bool (ViewPortHandler::*function)(double) const;
  double value;
  bool expected;
};

TEST(ViewPortHandlerTest, BoundsTestsAreLenientEachInItsOwnWay) {
  ViewPortHandler handler(300, 300);
  handler.restrainViewPortWithOffsetLeft(10, 20, 200, 100);  // right edge 100, bottom 200
  // Left allows one pixel of slack (9 + 1 reaches 10). Right cuts to hundredths and then allows
  // one pixel, so 101.009 counts as 101.00. Bottom cuts to hundredths without that pixel, and top
  // is exact. NaN passes everywhere; turning a comparison round can change that, since ordered
  // comparisons with NaN are false.
  const BoundsCase cases[] = {
      {"left", &ViewPortHandler::isInBoundsLeft, 9, true},
      {"left", &ViewPortHandler::isInBoundsLeft, 8.99, false},
      {"right", &ViewPortHandler::isInBoundsRight, 101.009, true},
      {"right", &ViewPortHandler::isInBoundsRight, 101.01, false},
      {"bottom", &ViewPortHandler::isInBoundsBottom, 200.009, true},
      {"bottom", &ViewPortHandler::isInBoundsBottom, 200.01, false},
      {"top", &ViewPortHandler::isInBoundsTop, 20, true},
      {"top", &ViewPortHandler::isInBoundsTop, 19.999, false},
      {"left", &ViewPortHandler::isInBoundsLeft, kNaN, true},
      {"right", &ViewPortHandler::isInBoundsRight, kNaN, true},
      {"top", &ViewPortHandler::isInBoundsTop, kNaN, true},
      {"bottom", &ViewPortHandler::isInBoundsBottom, kNaN, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ((handler.*c.function)(c.value), c.expected) << c.test << " " << c.value;

  // A drag offset that is not a number counts as none, and the check needs both directions to be
  // free of one.
  handler.setDragOffsetX(kNaN);
  EXPECT_TRUE(handler.hasNoDragOffset());
  handler.setDragOffsetY(5);
  EXPECT_FALSE(handler.hasNoDragOffset());
}

}  // namespace
}  // namespace chartengine
