#pragma once

namespace chartengine {

class Animator;

// Told by an animator after each step and once when it stops.
class ChartAnimatorDelegate {
 public:
  virtual ~ChartAnimatorDelegate() = default;
  virtual void animatorUpdated(Animator& animator) = 0;
  virtual void animatorStopped(Animator& animator) = 0;
};

}  // namespace chartengine
