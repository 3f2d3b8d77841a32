/*
 * Checks the two kinds of timing curve that map a fraction of elapsed time to a fraction of
 * progress. Cubic curves are compared with reference values, with each other and with out-of-range
 * input, and springs are sampled for overshoot, rest and the effect of a starting velocity. Both
 * ends must be hit exactly, while values in between are compared with a tolerance.
 */
#include "platform/ui/layers/timing_function.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using ui::SpringTiming;
using ui::TimingFunction;

TEST(TimingFunctionTest, NamedCurvesAtStartMiddleAndEnd) {
  struct Case {
    const char* name;
    TimingFunction curve;
    double atHalf;
  };
  // Reference values of these Bézier curves, computed independently.
  const Case cases[] = {
      {"linear", TimingFunction::linear(), 0.5},
      {"easeIn", TimingFunction::easeIn(), 0.3153568},
      {"easeOut", TimingFunction::easeOut(), 0.6846432},
      {"easeInEaseOut", TimingFunction::easeInEaseOut(), 0.5},
      {"default", TimingFunction::systemDefault(), 0.8024034},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.curve.valueAt(0), 0);
    EXPECT_EQ(c.curve.valueAt(1), 1);
    EXPECT_NEAR(c.curve.valueAt(0.5), c.atHalf, 1e-6);
  }
  EXPECT_NEAR(TimingFunction::easeInEaseOut().valueAt(0.25), 0.1291619, 1e-6);
}

TEST(TimingFunctionTest, EaseOutMirrorsEaseIn) {
  // At t = 0.5 the two sides are 0.3153568 and 1 − 0.6846432, the same number.
  for (double t = 0; t <= 1; t += 0.05) {
    EXPECT_NEAR(TimingFunction::easeIn().valueAt(t), 1 - TimingFunction::easeOut().valueAt(1 - t),
                1e-9);
  }
}

TEST(TimingFunctionTest, TimesOutsideTheDurationAndNaNAreClamped) {
  const TimingFunction curve = TimingFunction::easeIn();
  EXPECT_EQ(curve.valueAt(-3), 0);
  EXPECT_EQ(curve.valueAt(7), 1);
  EXPECT_EQ(curve.valueAt(std::numeric_limits<double>::quiet_NaN()), 0);
  // Control points that would run back in time still give a curve that moves forward.
  const TimingFunction odd(-1, 0.5, 2, 0.5);
  double last = 0;
  for (double t = 0; t <= 1; t += 0.01) {
    const double v = odd.valueAt(t);
    EXPECT_TRUE(std::isfinite(v));
    // The small slack absorbs rounding between neighbouring samples; a real step backwards still
    // fails.
    EXPECT_GE(v, last - 1e-9);
    last = v;
  }
}

TEST(SpringTimingTest, SettlesAtTheEndWithOrWithoutOvershoot) {
  struct Case {
    double damping;
    bool overshoots;
  };
  // Damping below 1 must carry the spring past its target, while 1 and above must approach it from
  // below.
  for (const Case c : {Case{0.3, true}, Case{0.7, true}, Case{1.0, false}, Case{3.0, false}}) {
    SCOPED_TRACE(c.damping);
    const SpringTiming spring(0.5, c.damping, 0);
    double peak = 0;
    for (int i = 0; i <= 100; ++i)
      peak = std::max(peak, spring.valueAt(i / 100.0));
    EXPECT_EQ(spring.valueAt(1), 1);
    EXPECT_EQ(spring.valueAt(0), 0);
    // The exact 1 at the end must not hide a jump, so the spring has to be within 1 % at 98 % of
    // the time.
    EXPECT_NEAR(spring.valueAt(0.98), 1, 0.01) << "at rest just before the end";
    if (c.overshoots) {
      EXPECT_GT(peak, 1.01);
    } else {
      EXPECT_LE(peak, 1.0 + 1e-9);
    }
  }
}

TEST(SpringTimingTest, InitialVelocityMovesItFasterAtFirst) {
  const SpringTiming still(1, 1, 0);
  const SpringTiming flung(1, 1, 5);
  EXPECT_GT(flung.valueAt(0.05), still.valueAt(0.05));
  // Nonsense parameters give a usable spring, not NaN.
  const SpringTiming broken(std::numeric_limits<double>::quiet_NaN(), -1,
                            std::numeric_limits<double>::infinity());
  for (int i = 0; i <= 10; ++i)
    EXPECT_TRUE(std::isfinite(broken.valueAt(i / 10.0)));
  EXPECT_EQ(broken.valueAt(1), 1);
}

}  // namespace
