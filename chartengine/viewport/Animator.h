#pragma once

#include <functional>
#include <memory>

#include "chartengine/viewport/ChartEasing.h"

namespace rt {
class DisplayLink;
}

namespace chartengine {

class ChartAnimatorDelegate;

// Drives a chart's build-up animation: phaseX and phaseY run from 0 to 1 over their durations,
// shaped by an easing function, one step per display frame. While it runs, the display link
// keeps the animator alive; the delegate is held weakly, so a released chart is never told.
class Animator : public std::enable_shared_from_this<Animator> {
 public:
  using Block = std::function<void()>;

  static std::shared_ptr<Animator> create();
  virtual ~Animator();
  Animator(const Animator&) = delete;
  Animator& operator=(const Animator&) = delete;

  virtual std::weak_ptr<ChartAnimatorDelegate> delegate() const { return delegate_; }
  virtual void setDelegate(std::weak_ptr<ChartAnimatorDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  // Called after each step, after the delegate.
  virtual Block updateBlock() const { return updateBlock_; }
  virtual void setUpdateBlock(Block block) { updateBlock_ = std::move(block); }
  // Called at the stop, after the delegate.
  virtual Block stopBlock() const { return stopBlock_; }
  virtual void setStopBlock(Block block) { stopBlock_ = std::move(block); }
  virtual double phaseX() const { return phaseX_; }
  virtual void setPhaseX(double phase) { phaseX_ = phase; }
  virtual double phaseY() const { return phaseY_; }
  virtual void setPhaseY(double phase) { phaseY_ = phase; }
  // True while a display link drives the animator.
  bool isRunning() const { return displayLink_ != nullptr; }

  // Ends a running animation: both phases become 1 (with one more update when they were not),
  // then the stop is reported. Nothing happens when nothing runs.
  virtual void stop();
  // One step; the display link's callback.
  virtual void animationLoop();

  // Both axes: a running animation is stopped first. A duration that is not positive leaves
  // that axis alone. A null easing function animates linearly.
  virtual void animateWithXAxisDuration(double xAxisDuration, double yAxisDuration,
                                        ChartEasingFunctionBlock easingX,
                                        ChartEasingFunctionBlock easingY);
  virtual void animateWithXAxisDuration(double xAxisDuration, double yAxisDuration,
                                        ChartEasingOption easingOptionX,
                                        ChartEasingOption easingOptionY);
  virtual void animateWithXAxisDuration(double xAxisDuration, double yAxisDuration,
                                        ChartEasingFunctionBlock easing);
  virtual void animateWithXAxisDuration(double xAxisDuration, double yAxisDuration,
                                        ChartEasingOption easingOption);
  virtual void animateWithXAxisDuration(double xAxisDuration, double yAxisDuration);
  // One axis: an animation of the other axis goes on, on the same display link.
  virtual void animateWithXAxisDuration(double xAxisDuration, ChartEasingFunctionBlock easing);
  virtual void animateWithXAxisDuration(double xAxisDuration, ChartEasingOption easingOption);
  virtual void animateWithXAxisDuration(double xAxisDuration);
  virtual void animateWithYAxisDuration(double yAxisDuration, ChartEasingFunctionBlock easing);
  virtual void animateWithYAxisDuration(double yAxisDuration, ChartEasingOption easingOption);
  virtual void animateWithYAxisDuration(double yAxisDuration);

 protected:
  Animator() = default;

 private:
  void updatePhases(double currentTime);
  void startDisplayLink();
  void notifyUpdated();

  std::weak_ptr<ChartAnimatorDelegate> delegate_;
  Block updateBlock_;
  Block stopBlock_;
  double phaseX_ = 1.0;
  double phaseY_ = 1.0;
  double startTimeX_ = 0;
  double startTimeY_ = 0;
  std::shared_ptr<rt::DisplayLink> displayLink_;
  double durationX_ = 0;
  double durationY_ = 0;
  double endTimeX_ = 0;
  double endTimeY_ = 0;
  double endTime_ = 0;
  bool enabledX_ = false;
  bool enabledY_ = false;
  ChartEasingFunctionBlock easingX_;
  ChartEasingFunctionBlock easingY_;
};

using ChartAnimator = Animator;

}  // namespace chartengine
