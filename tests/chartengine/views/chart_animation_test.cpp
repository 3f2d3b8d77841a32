/*
 * Steps a chart animation by hand on a manual clock, checking that a step marks the chart for
 * redraw and that the animation still finishes after the chart is gone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "chart_test_support.h"
#include "chartengine/viewport/Animator.h"
#include "chartengine/viewport/ChartAnimatorDelegate.h"
#include "platform/runtime/clock.h"
#include "platform/ui/layers/layer.h"

namespace chartengine {
namespace {

TEST(ChartAnimationTest, TheChartRedrawsOnEveryStepAndIsNeverToldAfterItsRelease) {
  rt::ManualClockScope clock;
  auto chart = chartviews_test::lineChart();
  // A second owner, so the animator survives the reset; its delegate link to the chart is weak.
  const auto animator = chart->chartAnimator();
  EXPECT_EQ(animator->delegate().lock(), std::dynamic_pointer_cast<ChartAnimatorDelegate>(chart));

  chart->animateWithXAxisDuration(1.0);
  chart->layer().clearNeedsDisplay();
  clock.advance(0.1);
  EXPECT_TRUE(chart->layer().needsDisplay());

  // The running animator outlives the chart it belongs to, and leaves it alone.
  chart.reset();
  clock.advance(1.0);
  EXPECT_FALSE(animator->isRunning());
  EXPECT_EQ(animator->phaseX(), 1.0);
}

}  // namespace
}  // namespace chartengine
