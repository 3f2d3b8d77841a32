#pragma once

#include <functional>

#include "platform/ui/layers/layer.h"
#include "platform/ui/layers/timing_function.h"

namespace ui {

// What an animation shows outside its active time: nothing (the layer's own value), its first
// value before it begins, its last value after it ends, or both.
enum class FillMode { Removed, Forwards, Backwards, Both };

// The timing every layer animation shares, on the active clock (rt::mediaTime()). Add an
// animation to a layer with Layer::addAnimation; the animation driver then fills the layer's
// presentation state every display frame while it runs. Configure an animation before adding
// it: the layer keeps the object itself, so an animation added to several layers runs on each
// with the same settings.
//
// Timing: one cycle lasts `duration` (twice that with `autoreverses`, the second half played
// backwards through the same curve); `repeatCount` cycles make up the active time (0 counts as
// one; infinity repeats forever). When the active time is over the animation stops: `didStop`
// runs with finished = true and, with `removedOnCompletion`, it leaves the layer. Removing or
// replacing it earlier runs `didStop` with finished = false, on a later pass of the main loop.
class TimedAnimation : public LayerAnimation {
 public:
  static constexpr double kDefaultDuration = 0.25;

  // Seconds of one cycle; 0 (or anything not positive and finite) means kDefaultDuration.
  double duration() const { return duration_; }
  void setDuration(double seconds) { duration_ = seconds; }
  // On the clock's scale; 0 means "when added to the layer".
  double beginTime() const { return beginTime_; }
  void setBeginTime(double time) { beginTime_ = time; }
  double repeatCount() const { return repeatCount_; }
  void setRepeatCount(double count) { repeatCount_ = count; }
  bool autoreverses() const { return autoreverses_; }
  void setAutoreverses(bool autoreverses) { autoreverses_ = autoreverses; }
  FillMode fillMode() const { return fillMode_; }
  void setFillMode(FillMode mode) { fillMode_ = mode; }
  bool isRemovedOnCompletion() const { return removedOnCompletion_; }
  void setRemovedOnCompletion(bool removed) { removedOnCompletion_ = removed; }
  // Linear unless set.
  const TimingFunction& timingFunction() const { return timing_; }
  void setTimingFunction(const TimingFunction& timing) { timing_ = timing; }

  // Runs at the first display frame at or after the begin time.
  void setDidStart(std::function<void()> didStart) { didStart_ = std::move(didStart); }
  void setDidStop(std::function<void(bool finished)> didStop) { didStop_ = std::move(didStop); }

  // --- Used by the animation driver.
  double effectiveDuration() const;
  // The active time from the begin time: cycles × repeat count (may be infinite).
  double activeDuration() const;
  // The fraction of the change shown `elapsed` seconds after the begin time, or nothing when
  // the animation has no effect then (outside its active time without a fill).
  std::optional<double> fractionAt(double elapsed) const;
  // Writes the animation's value at `fraction` into `state`, which holds the layer's model
  // with the earlier animations of the layer applied.
  virtual void apply(LayerState& state, double fraction) const = 0;
  void notifyStart() const;
  void notifyStop(bool finished) const;

  void didAttach(Layer& layer, const QString& key) override;
  void willDetach(Layer& layer) override;

 protected:
  // The share of the change at the time fraction `t` of one cycle; the timing function's.
  virtual double pace(double t) const { return timing_.valueAt(t); }

 private:
  double duration_ = 0;
  double beginTime_ = 0;
  double repeatCount_ = 0;
  bool autoreverses_ = false;
  FillMode fillMode_ = FillMode::Removed;
  bool removedOnCompletion_ = true;
  TimingFunction timing_;
  std::function<void()> didStart_;
  std::function<void(bool)> didStop_;
};

}  // namespace ui
