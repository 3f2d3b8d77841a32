#pragma once

namespace ui {

// The pace of an animation: a cubic Bézier curve from (0, 0) to (1, 1) through two control
// points, mapping the elapsed fraction of a duration to the fraction of the change shown.
class TimingFunction {
 public:
  // Linear unless control points are given.
  constexpr TimingFunction() = default;
  constexpr TimingFunction(double c1x, double c1y, double c2x, double c2y)
      : c1x_(c1x), c1y_(c1y), c2x_(c2x), c2y_(c2y) {}

  static constexpr TimingFunction linear() { return {0, 0, 1, 1}; }
  static constexpr TimingFunction easeIn() { return {0.42, 0, 1, 1}; }
  static constexpr TimingFunction easeOut() { return {0, 0, 0.58, 1}; }
  static constexpr TimingFunction easeInEaseOut() { return {0.42, 0, 0.58, 1}; }
  // The layer system's "default" curve, a gentle ease.
  static constexpr TimingFunction systemDefault() { return {0.25, 0.1, 0.25, 1}; }

  // The fraction of the change at `t` (clamped to 0...1; NaN counts as 0). Exactly 0 at 0 and
  // exactly 1 at 1.
  double valueAt(double t) const;

  friend bool operator==(const TimingFunction&, const TimingFunction&) = default;

 private:
  // Control points outside 0...1 in x would make the curve go back in time; they are clamped
  // when the curve is evaluated.
  double c1x_ = 0, c1y_ = 0, c2x_ = 1, c2y_ = 1;
};

// A damped spring that starts at 0 with an initial velocity and comes to rest at 1 by the end of
// the animation's duration (its remaining swing is below 0.1 % then; the last frame snaps to 1).
// `dampingRatio` 1 is critical damping (no overshoot); smaller values oscillate. The velocity is
// in whole changes per second, like the view-animation call that takes it.
class SpringTiming {
 public:
  SpringTiming(double duration, double dampingRatio, double initialVelocity);

  // The fraction of the change at the elapsed fraction `t` of the duration.
  double valueAt(double t) const;
  double dampingRatio() const { return zeta_; }

 private:
  double zeta_;
  double omega_;     // natural frequency, per unit of normalised time
  double velocity_;  // initial velocity, per unit of normalised time
};

}  // namespace ui
