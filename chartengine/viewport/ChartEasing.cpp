/*
 * Computes the built-in easing curves and finds them by option number. Each curve takes elapsed
 * time and duration in the same unit and keeps no state, so one shared function object can serve
 * many animations. easingFunction() maps an option to its curve and returns a copy of the function
 * object, which an Animator then calls for an enabled axis at each step. The bounce curves build
 * on one another: the in form mirrors the out form, and the in-out form joins the two at half
 * time.
 */
#include "chartengine/viewport/ChartEasing.h"

#include <cmath>

namespace chartengine {
namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
// The overshoot amount, that amount plus 1, and both scaled for the in-out form.
constexpr double kOvershoot = 1.70158;
constexpr double kOvershootPlusOne = 2.70158;
// This is 1.70158 × 1.525. The next constant adds 1 after that scaling, so both halves of
// overshootInOut meet at 0.5 at half time.
constexpr double kOvershootInOut = 2.5949095;
constexpr double kOvershootInOutPlusOne = 3.5949095;
// The elastic period as a share of the duration; the in-out one is the double product 0.3 × 1.5.
constexpr double kElasticPeriod = 0.3;
// The in-out form feeds the sine twice the elapsed time, so a wave takes half of this share: with
// a duration of 2 the period is 0.9 and one wave lasts 0.45. In elasticIn and elasticOut it lasts
// 0.6.
constexpr double kElasticInOutPeriod = 0.44999999999999996;
constexpr double kBounce = 7.5625;

// Joins four parabolas where their value is 1, at 4/11, 8/11 and 10/11 of the duration; their
// lowest points rise from 0 to 0.75, 0.9375 and 0.984375. The factor fits these widths: (4/11)² ×
// 7.5625 = 1, and on the second arc (2/11)² × 7.5625 + 0.75 = 1. Changing one number alone makes
// the curve jump.
double bounceOutPhase(double elapsed, double duration) {
  const double p = elapsed / duration;
  if (p < 0.36363636363636365) return p * (p * kBounce);
  if (p < 0.7272727272727273) {
    // This arc is centred on 6/11, so progress 0.5 gives w of about −0.0455 and a result of about
    // 0.7656.
    const double w = p - 0.5454545454545454;
    return w * (w * kBounce) + 0.75;
  }
  if (p < 0.9090909090909091) {
    const double w = p - 0.8181818181818182;
    return w * (w * kBounce) + 0.9375;
  }
  // At the full duration w is 1/22, which gives 0.015625 + 0.984375 = 1.
  const double w = p - 0.9545454545454546;
  return w * (w * kBounce) + 0.984375;
}

// Each shared function is made on first use; a function-local static is made once, whatever
// the thread.
#define QV_EASING(name, ...)                                                             \
  const ChartEasingFunctionBlock& EasingFunctions::name() {                              \
    static const ChartEasingFunctionBlock function = [](double t, double d) __VA_ARGS__; \
    return function;                                                                     \
  }

}  // namespace

QV_EASING(linear, { return t / d; })

QV_EASING(quadraticIn, {
  const double p = t / d;
  return p * p;
})

QV_EASING(quadraticOut, {
  const double p = t / d;
  return -(p * (p - 2));
})

QV_EASING(quadraticInOut, {
  const double u = t / (d * 0.5);
  if (u < 1) return u * (u * 0.5);
  return ((u - 1) * (u - 3) - 1) * (-0.5);
})

QV_EASING(cubicIn, {
  const double p = t / d;
  return p * (p * p);
})

QV_EASING(cubicOut, {
  const double q = t / d - 1;
  return q * (q * q) + 1;
})

QV_EASING(cubicInOut, {
  const double u = t / (d * 0.5);
  if (u < 1) return u * (u * (u * 0.5));
  const double w = u - 2;
  return (w * (w * w) + 2) * 0.5;
})

QV_EASING(quarticIn, {
  const double p = t / d;
  return p * (p * (p * p));
})

QV_EASING(quarticOut, {
  const double q = t / d - 1;
  return -(q * (q * (q * q)) - 1);
})

QV_EASING(quarticInOut, {
  const double u = t / (d * 0.5);
  if (u < 1) return u * (u * (u * (u * 0.5)));
  const double w = u - 2;
  return (w * (w * (w * w)) - 2) * (-0.5);
})

QV_EASING(quinticIn, {
  const double p = t / d;
  return p * (p * (p * (p * p)));
})

QV_EASING(quinticOut, {
  const double q = t / d - 1;
  return q * (q * (q * (q * q))) + 1;
})

QV_EASING(quinticInOut, {
  const double u = t / (d * 0.5);
  if (u < 1) return u * (u * (u * (u * (u * 0.5))));
  const double w = u - 2;
  return (w * (w * (w * (w * w))) + 2) * 0.5;
})

QV_EASING(sineIn, { return 1 - std::cos(t / d * kHalfPi); })

QV_EASING(sineOut, { return std::sin(t / d * kHalfPi); })

QV_EASING(sineInOut, { return (std::cos(t / d * kPi) - 1) * (-0.5); })

QV_EASING(exponentialIn, {
  if (t == 0) return 0.0;
  return std::exp2((t / d - 1) * 10);
})

QV_EASING(exponentialOut, {
  if (t == d) return 1.0;
  return 1 - std::exp2((t * (-10)) / d);
})

QV_EASING(exponentialInOut, {
  if (t == 0) return 0.0;
  if (t == d) return 1.0;
  const double u = t / (d * 0.5);
  const double w = u - 1;
  if (u < 1) return std::exp2(w * 10) * 0.5;
  return (2 - std::exp2(w * (-10))) * 0.5;
})

QV_EASING(circularIn, {
  const double p = t / d;
  return -(std::sqrt(1 - p * p) - 1);
})

QV_EASING(circularOut, {
  const double q = t / d - 1;
  return std::sqrt(1 - q * q);
})

QV_EASING(circularInOut, {
  const double u = t / (d * 0.5);
  if (u < 1) return (std::sqrt(1 - u * u) - 1) * (-0.5);
  const double w = u - 2;
  return (std::sqrt(1 - w * w) + 1) * 0.5;
})

QV_EASING(elasticIn, {
  if (t == 0) return 0.0;
  const double p = t / d;
  if (p == 1) return 1.0;
  const double period = d * kElasticPeriod;
  const double s = (period / kTwoPi) * (-kHalfPi);
  const double q = p - 1;
  return -(std::exp2(q * 10) * std::sin((q * d + s) * kTwoPi / period));
})

QV_EASING(elasticOut, {
  if (t == 0) return 0.0;
  const double p = t / d;
  if (p == 1) return 1.0;
  const double period = d * kElasticPeriod;
  const double s = (period / kTwoPi) * (-kHalfPi);
  return std::exp2(p * (-10)) * std::sin((p * d + s) * kTwoPi / period) + 1;
})

QV_EASING(elasticInOut, {
  if (t == 0) return 0.0;
  const double u = t / (d * 0.5);
  if (u == 2) return 1.0;
  const double period = d * kElasticInOutPeriod;
  const double s = (period / kTwoPi) * kHalfPi;
  const double w = u - 1;
  if (u < 1) return (std::exp2(w * 10) * std::sin((w * d - s) * kTwoPi / period)) * (-0.5);
  return std::exp2(w * (-10)) * std::sin((w * d - s) * kTwoPi / period) * 0.5 + 1;
})

QV_EASING(overshootIn, {
  const double p = t / d;
  return (p * p) * (p * kOvershootPlusOne - kOvershoot);
})

QV_EASING(overshootOut, {
  const double q = t / d - 1;
  return (q * q) * (q * kOvershootPlusOne + kOvershoot) + 1;
})

QV_EASING(overshootInOut, {
  const double u = t / (d * 0.5);
  if (u < 1) return ((u * u) * (u * kOvershootInOutPlusOne - kOvershootInOut)) * 0.5;
  const double w = u - 2;
  return ((w * w) * (w * kOvershootInOutPlusOne + kOvershootInOut) + 2) * 0.5;
})

QV_EASING(bounceIn, { return 1 - EasingFunctions::bounceOut()(d - t, d); })

QV_EASING(bounceOut, { return bounceOutPhase(t, d); })

QV_EASING(bounceInOut, {
  if (t < d * 0.5) return EasingFunctions::bounceIn()(t + t, d) * 0.5;
  return EasingFunctions::bounceOut()(t + t - d, d) * 0.5 + 0.5;
})

#undef QV_EASING

std::optional<ChartEasingOption> chartEasingOptionFromRawValue(qint64 rawValue) {
  // The options run from 0 to 30 without gaps, so this range test is enough for the cast. A new
  // option at the end must raise the bound.
  if (rawValue < 0 || rawValue > 30) return std::nullopt;
  return static_cast<ChartEasingOption>(rawValue);
}

ChartEasingFunctionBlock easingFunction(ChartEasingOption option) {
  using Option = ChartEasingOption;
  switch (option) {
    case Option::linear:
      // Leaves the switch for the return below it, where a value cast from outside the enum also
      // ends up. With no default label, a compiler can warn about an option that has no case.
      break;
    case Option::quadraticIn:
      return EasingFunctions::quadraticIn();
    case Option::quadraticOut:
      return EasingFunctions::quadraticOut();
    case Option::quadraticInOut:
      return EasingFunctions::quadraticInOut();
    case Option::cubicIn:
      return EasingFunctions::cubicIn();
    case Option::cubicOut:
      return EasingFunctions::cubicOut();
    case Option::cubicInOut:
      return EasingFunctions::cubicInOut();
    case Option::quarticIn:
      return EasingFunctions::quarticIn();
    case Option::quarticOut:
      return EasingFunctions::quarticOut();
    case Option::quarticInOut:
      return EasingFunctions::quarticInOut();
    case Option::quinticIn:
      return EasingFunctions::quinticIn();
    case Option::quinticOut:
      return EasingFunctions::quinticOut();
    case Option::quinticInOut:
      return EasingFunctions::quinticInOut();
    case Option::sineIn:
      return EasingFunctions::sineIn();
    case Option::sineOut:
      return EasingFunctions::sineOut();
    case Option::sineInOut:
      return EasingFunctions::sineInOut();
    case Option::exponentialIn:
      return EasingFunctions::exponentialIn();
    case Option::exponentialOut:
      return EasingFunctions::exponentialOut();
    case Option::exponentialInOut:
      return EasingFunctions::exponentialInOut();
    case Option::circularIn:
      return EasingFunctions::circularIn();
    case Option::circularOut:
      return EasingFunctions::circularOut();
    case Option::circularInOut:
      return EasingFunctions::circularInOut();
    case Option::elasticIn:
      return EasingFunctions::elasticIn();
    case Option::elasticOut:
      return EasingFunctions::elasticOut();
    case Option::elasticInOut:
      return EasingFunctions::elasticInOut();
    case Option::overshootIn:
      return EasingFunctions::overshootIn();
    case Option::overshootOut:
      return EasingFunctions::overshootOut();
    case Option::overshootInOut:
      return EasingFunctions::overshootInOut();
    case Option::bounceIn:
      return EasingFunctions::bounceIn();
    case Option::bounceOut:
      return EasingFunctions::bounceOut();
    case Option::bounceInOut:
      return EasingFunctions::bounceInOut();
  }
  return EasingFunctions::linear();
}

}  // namespace chartengine
