/*
 * Checks the easing functions, which take an elapsed time and a duration and answer the share of
 * the animation done. One table drives the main test, looking each function up by option and
 * sampling it at the start, the middle and the end. The other tests cover what the table cannot
 * show: exact end values, curves that leave the range 0 to 1, raw values outside the enum, and the
 * default curve.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "chartengine/viewport/ChartEasing.h"

namespace chartengine {
namespace {

struct EasingCase {
  ChartEasingOption option;
  double atHalf;
};

// The values at half the duration, worked out by hand from each curve.
const EasingCase kCases[] = {
    {ChartEasingOption::linear, 0.5},
    {ChartEasingOption::quadraticIn, 0.25},
    {ChartEasingOption::quadraticOut, 0.75},
    {ChartEasingOption::quadraticInOut, 0.5},
    {ChartEasingOption::cubicIn, 0.125},
    {ChartEasingOption::cubicOut, 0.875},
    {ChartEasingOption::cubicInOut, 0.5},
    {ChartEasingOption::quarticIn, 0.0625},
    {ChartEasingOption::quarticOut, 0.9375},
    {ChartEasingOption::quarticInOut, 0.5},
    {ChartEasingOption::quinticIn, 0.03125},
    {ChartEasingOption::quinticOut, 0.96875},
    {ChartEasingOption::quinticInOut, 0.5},
    {ChartEasingOption::sineIn, 1 - std::sqrt(0.5)},
    {ChartEasingOption::sineOut, std::sqrt(0.5)},
    {ChartEasingOption::sineInOut, 0.5},
    {ChartEasingOption::exponentialIn, 0.03125},
    {ChartEasingOption::exponentialOut, 0.96875},
    {ChartEasingOption::exponentialInOut, 0.5},
    {ChartEasingOption::circularIn, 1 - std::sqrt(0.75)},
    {ChartEasingOption::circularOut, std::sqrt(0.75)},
    {ChartEasingOption::circularInOut, 0.5},
    {ChartEasingOption::elasticIn, -0.015625},
    {ChartEasingOption::elasticOut, 1.015625},
    {ChartEasingOption::elasticInOut, 0.5},
    {ChartEasingOption::overshootIn, 0.25 * (0.5 * 2.70158 - 1.70158)},
    {ChartEasingOption::overshootOut, 1 - 0.25 * (0.5 * 2.70158 - 1.70158)},
    {ChartEasingOption::overshootInOut, 0.5},
    {ChartEasingOption::bounceIn, 0.234375},
    {ChartEasingOption::bounceOut, 0.765625},
    {ChartEasingOption::bounceInOut, 0.5},
};

TEST(EasingTest, EveryFunctionStartsAtZeroPassesItsMidpointAndEndsAtOne) {
  // Raw values run from 0 to 30, so a new option needs a new row here as well as a new count.
  ASSERT_EQ(std::size(kCases), 31u);
  // The second duration catches a curve that forgets to divide by it: the midpoint is then 1.25,
  // not 0.5.
  for (const double duration : {1.0, 2.5}) {
    for (const auto& c : kCases) {
      const auto function = easingFunction(c.option);
      const auto raw = static_cast<qint64>(c.option);
      EXPECT_NEAR(function(0, duration), 0.0, 1e-12) << raw;
      EXPECT_NEAR(function(duration / 2, duration), c.atHalf, 1e-9) << raw;
      EXPECT_NEAR(function(duration, duration), 1.0, 1e-12) << raw;
    }
  }
}

// Compared with EXPECT_EQ, not a tolerance: a plain power of two such as 2^(10(t - 1)) would still
// give about 0.001 at time 0.
TEST(EasingTest, GuardedEndsAreExact) {
  EXPECT_EQ(EasingFunctions::exponentialIn()(0, 1), 0.0);
  EXPECT_EQ(EasingFunctions::exponentialOut()(1, 1), 1.0);
  EXPECT_EQ(EasingFunctions::exponentialInOut()(0, 1), 0.0);
  EXPECT_EQ(EasingFunctions::exponentialInOut()(1, 1), 1.0);
  EXPECT_EQ(EasingFunctions::elasticIn()(0, 1), 0.0);
  EXPECT_EQ(EasingFunctions::elasticIn()(1, 1), 1.0);
  EXPECT_EQ(EasingFunctions::elasticOut()(0, 1), 0.0);
  EXPECT_EQ(EasingFunctions::elasticOut()(1, 1), 1.0);
  EXPECT_EQ(EasingFunctions::elasticInOut()(1, 1), 1.0);
  EXPECT_EQ(EasingFunctions::linear()(1, 1), 1.0);
}

TEST(EasingTest, OvershootLeavesTheUnitRange) {
  // 0.0025 * (0.05 * 2.70158 - 1.70158) is about -0.0039, so code that uses a phase must cope with
  // values just outside 0 to 1.
  EXPECT_LT(EasingFunctions::overshootIn()(0.05, 1), 0.0);
  EXPECT_GT(EasingFunctions::overshootOut()(0.95, 1), 1.0);
}

TEST(EasingTest, OptionsOutsideTheTableAreLinear) {
  for (const qint64 raw : {0, -1, 31}) {
    const auto function = easingFunction(static_cast<ChartEasingOption>(raw));
    EXPECT_DOUBLE_EQ(function(0.3, 1), 0.3) << raw;
  }
  // Sampled at a quarter because at half both bounceInOut and linear give 0.5, which would hide a
  // wrong fallback.
  EXPECT_DOUBLE_EQ(easingFunction(static_cast<ChartEasingOption>(30))(0.25, 1),
                   EasingFunctions::bounceInOut()(0.25, 1));

  // Unlike easingFunction, which falls back to linear, this conversion answers nothing for an
  // unknown raw value.
  EXPECT_FALSE(chartEasingOptionFromRawValue(31));
  EXPECT_FALSE(chartEasingOptionFromRawValue(-1));
  EXPECT_EQ(chartEasingOptionFromRawValue(0), ChartEasingOption::linear);
  EXPECT_EQ(chartEasingOptionFromRawValue(30), ChartEasingOption::bounceInOut);
}

TEST(EasingTest, TheDefaultEasingIsSineInOut) {
  const auto function = easingFunction(kDefaultChartEasingOption);
  // (1 - cos(pi / 4)) / 2 = (1 - 0.7071068) / 2 = 0.1464466.
  EXPECT_NEAR(function(0.25, 1), 0.1464466, 1e-7);
  EXPECT_NEAR(function(0.5, 1), 0.5, 1e-15);
}

}  // namespace
}  // namespace chartengine
