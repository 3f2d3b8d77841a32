#pragma once

#include <memory>

#include "chartengine/viewport/ChartEasing.h"
#include "chartengine/views/ViewPortJob.h"

namespace rt {
class DisplayLink;
}

namespace chartengine {

// A viewport change carried out step by step over a duration, one step per display frame. While
// it runs, its display link keeps it alive; when it is released it stops without finishing.
class AnimatedViewPortJob : public ViewPortJob,
                            public std::enable_shared_from_this<AnimatedViewPortJob> {
 public:
  AnimatedViewPortJob(std::weak_ptr<ViewPortHandler> viewPortHandler, double xValue, double yValue,
                      std::weak_ptr<Transformer> transformer, std::weak_ptr<ChartViewBase> view,
                      double xOrigin, double yOrigin, double duration,
                      ChartEasingFunctionBlock easing);
  ~AnimatedViewPortJob() override;

  virtual double phase() const { return phase_; }
  virtual void setPhase(double phase) { phase_ = phase; }
  virtual double xOrigin() const { return xOrigin_; }
  virtual void setXOrigin(double value) { xOrigin_ = value; }
  virtual double yOrigin() const { return yOrigin_; }
  virtual void setYOrigin(double value) { yOrigin_ = value; }
  bool isRunning() const { return displayLink_ != nullptr; }

  // Starts the animation.
  void doJob() override;
  // Starts the animation; a job that already runs starts again from now. A duration that is not
  // positive finishes at once.
  virtual void start();
  // Ends a running animation; with `finish` it completes it (phase 1, the last update and
  // animationEnd).
  virtual void stopWithFinish(bool finish);
  // One display frame.
  virtual void animationLoop();
  // Applies the current phase to the viewport; nothing here.
  virtual void animationUpdate() {}
  // Called once after a finished animation; nothing here.
  virtual void animationEnd() {}

 private:
  void updatePhase(double currentTime);

  double phase_ = 1.0;
  double xOrigin_;
  double yOrigin_;
  double startTime_ = 0;
  std::shared_ptr<rt::DisplayLink> displayLink_;
  double duration_;
  double endTime_ = 0;
  ChartEasingFunctionBlock easing_;
};

}  // namespace chartengine
