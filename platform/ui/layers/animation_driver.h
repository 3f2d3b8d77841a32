#pragma once

#include <memory>
#include <vector>

#include "platform/ui/layers/layer.h"

namespace rt {
class DisplayLink;
}

namespace ui {

class TimedAnimation;

// Runs every layer animation: one display link on the main run loop, present only while some
// animation has not yet reached its end, computes each animated layer's presentation state
// (its model with its animations applied in the order they were added), starts and stops the
// animations and removes the finished ones. Main thread only.
class AnimationDriver {
 public:
  static AnimationDriver& shared();

  // Brings every animation to the current clock time now; the display link calls it once per
  // frame. Tests call it after advancing a manual clock to read exact presentation values.
  void update();
  // True when no display link runs (no animation is under way; finished animations kept on
  // their layers do not count).
  bool isIdle() const;
  // Animations attached to layers, running or kept after they finished.
  int animationCount() const { return static_cast<int>(entries_.size()); }
  // The state `layer` shows at `time`: its model with its animations applied.
  LayerState presentationAt(const Layer& layer, double time) const;

 private:
  friend class TimedAnimation;

  struct Entry {
    Layer* layer;
    std::weak_ptr<Layer> weakLayer;
    std::shared_ptr<TimedAnimation> animation;
    double begin;
    bool started = false;
    bool ended = false;
  };

  AnimationDriver() = default;
  void attach(Layer& layer, const QString& key, TimedAnimation& animation);
  void detach(Layer& layer, TimedAnimation& animation);
  void refresh(Layer& layer, double time);
  void refreshAll(double time);
  void startLinkIfNeeded();
  void stopLinkIfIdle();
  void watchModelChanges(bool watch);
  const Entry* find(const Layer* layer, const TimedAnimation* animation) const;

  std::vector<Entry> entries_;
  std::shared_ptr<rt::DisplayLink> link_;
  int listener_ = 0;
  bool refreshing_ = false;
};

}  // namespace ui
