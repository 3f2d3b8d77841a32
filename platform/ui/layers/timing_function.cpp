#include "platform/ui/layers/timing_function.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

double clampUnit(double t) {
  if (!(t > 0)) return 0;  // also NaN
  return t < 1 ? t : 1;
}

// One coordinate of the Bézier curve with end points 0 and 1 at parameter s.
double bezier(double s, double p1, double p2) {
  const double r = 1 - s;
  return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
}

double bezierSlope(double s, double p1, double p2) {
  const double r = 1 - s;
  return 3 * r * r * p1 + 6 * r * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

}  // namespace

double TimingFunction::valueAt(double t) const {
  t = clampUnit(t);
  if (t == 0 || t == 1) return t;
  const double x1 = clampUnit(c1x_);
  const double x2 = clampUnit(c2x_);
  // Find the curve parameter whose x is t: Newton's method, with bisection where the slope is
  // too flat to trust.
  double s = t;
  for (int i = 0; i < 8; ++i) {
    const double error = bezier(s, x1, x2) - t;
    if (std::abs(error) < 1e-12) return bezier(s, c1y_, c2y_);
    const double slope = bezierSlope(s, x1, x2);
    if (std::abs(slope) < 1e-6) break;
    s -= error / slope;
  }
  double lo = 0, hi = 1;
  s = t;
  for (int i = 0; i < 60; ++i) {
    const double x = bezier(s, x1, x2);
    if (std::abs(x - t) < 1e-12) break;
    (x < t ? lo : hi) = s;
    s = (lo + hi) / 2;
  }
  return bezier(s, c1y_, c2y_);
}

namespace {
// ln(1000): the swing of the spring has decayed to 0.1 % when this much of its decay has run.
constexpr double kSettleDecay = 6.907755278982137;
// (1 + w) e^-w = 0.001 for critical damping.
constexpr double kCriticalSettle = 9.233413476451;
}  // namespace

SpringTiming::SpringTiming(double duration, double dampingRatio, double initialVelocity) {
  zeta_ = std::isfinite(dampingRatio) ? std::clamp(dampingRatio, 0.01, 100.0) : 1.0;
  const double d = std::isfinite(duration) && duration > 0 ? duration : 1.0;
  velocity_ = std::isfinite(initialVelocity) ? initialVelocity * d : 0.0;
  if (std::abs(zeta_ - 1) < 1e-6) {
    zeta_ = 1;
    omega_ = kCriticalSettle;
  } else if (zeta_ < 1) {
    omega_ = kSettleDecay / zeta_;
  } else {
    omega_ = kSettleDecay / (zeta_ - std::sqrt(zeta_ * zeta_ - 1));
  }
}

double SpringTiming::valueAt(double t) const {
  t = clampUnit(t);
  if (t == 0 || t == 1) return t;
  // The displacement from rest x(t), with x(0) = 1 and x'(0) = -velocity.
  double x;
  if (zeta_ == 1) {
    x = std::exp(-omega_ * t) * (1 + (omega_ - velocity_) * t);
  } else if (zeta_ < 1) {
    const double damped = omega_ * std::sqrt(1 - zeta_ * zeta_);
    const double b = (zeta_ * omega_ - velocity_) / damped;
    x = std::exp(-zeta_ * omega_ * t) * (std::cos(damped * t) + b * std::sin(damped * t));
  } else {
    const double root = std::sqrt(zeta_ * zeta_ - 1);
    const double r1 = -omega_ * (zeta_ - root);
    const double r2 = -omega_ * (zeta_ + root);
    const double c2 = (-velocity_ - r1) / (r2 - r1);
    x = (1 - c2) * std::exp(r1 * t) + c2 * std::exp(r2 * t);
  }
  return 1 - x;
}

}  // namespace ui
