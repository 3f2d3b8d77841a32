#pragma once

#include <functional>

namespace ui {

// Options of view animations. The curve is one of the four Curve* values.
enum class AnimationOptions : unsigned {
  None = 0,
  // Kept for callers; touches reach animating views whether or not it is given.
  AllowUserInteraction = 1u << 1,
  // Start from what is on screen now instead of from the old model value, so that an animation
  // that replaces a running one continues smoothly from where that one was.
  BeginFromCurrentState = 1u << 2,
  Repeat = 1u << 3,  // repeats forever; the completion runs only when it is removed
  Autoreverse = 1u << 4,
  // An animation opened inside another one's block takes that one's duration and curve unless
  // these say otherwise.
  OverrideInheritedDuration = 1u << 5,
  OverrideInheritedCurve = 1u << 6,
  CurveEaseInOut = 0u << 16,
  CurveEaseIn = 1u << 16,
  CurveEaseOut = 2u << 16,
  CurveLinear = 3u << 16,
};

constexpr AnimationOptions operator|(AnimationOptions a, AnimationOptions b) {
  return static_cast<AnimationOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool hasOption(AnimationOptions options, AnimationOptions option) {
  return (static_cast<unsigned>(options) & static_cast<unsigned>(option)) != 0;
}

using AnimationBlock = std::function<void()>;
// `finished` is true when every animation of the block ran to its end (or the block animated
// nothing), false when one was removed or replaced by another animation of its property first.
using AnimationCompletion = std::function<void(bool finished)>;

// The duration of animations for which the caller names none.
inline constexpr double kDefaultAnimationDuration = 0.2;

// Animates the changes that `animations` makes to views: frame, bounds (and so the scroll
// offset), center, transform, alpha and background colour, and any other animatable layer
// property of a view's layer. The views' values change at once; what is on screen (the
// layers' presentation state) moves from the old values to the new ones over `duration`
// seconds after `delay`, showing the old values during the delay. A new animation of a
// property replaces the running one of that property (whose completion then reports false).
// With a duration of 0 or less, or with animations switched off, the changes are made at once.
// The completion always runs on a later pass of the main loop or at the end of the animations,
// never inside this call. The default curve is ease-in-ease-out.
void animate(double duration, const AnimationBlock& animations,
             AnimationCompletion completion = {});
void animate(double duration, double delay, AnimationOptions options,
             const AnimationBlock& animations, AnimationCompletion completion = {});
// The same with a spring curve: `dampingRatio` 1 settles without overshoot, lower values
// overshoot and swing back; `initialVelocity` is in whole changes per second (1 = the full
// distance in one second). The spring comes to rest at the end of the duration.
void animateSpring(double duration, double delay, double dampingRatio, double initialVelocity,
                   AnimationOptions options, const AnimationBlock& animations,
                   AnimationCompletion completion = {});
// Runs `changes` without animating them, also inside another animation's block.
void performWithoutAnimation(const AnimationBlock& changes);

bool areAnimationsEnabled();
void setAnimationsEnabled(bool enabled);

}  // namespace ui
